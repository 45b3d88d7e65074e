// Stack Blur: a triangle-weighted box blur kept as running sums, so its cost does not grow with the radius.
#include "engine/image/Bitmap.h"

#include <algorithm>

namespace engine::image {

namespace {

// Clamped neighbour indices of one line, computed once per pass instead of clamping per pixel: for
// position p, the value entering the leading sum (p + r + 2), the one moving from it to the trailing
// sum (p + 1) and the one leaving the trailing sum (p - r).
struct LineIndices {
    std::vector<int> entering, moving, leaving;

    LineIndices(int length, int radius) : entering(length), moving(length), leaving(length) {
        for (int p = 0; p < length; ++p) {
            entering[p] = std::min(p + radius + 2, length - 1);
            moving[p] = std::min(p + 1, length - 1);
            leaving[p] = std::max(p - radius, 0);
        }
    }
};

// The window sums of position 0 for one channel value sequence read through `at(i)` with i clamped.
template <typename At>
void startSums(int length, int radius, At at, int& sum, int& trailing, int& leading) {
    sum = trailing = leading = 0;
    for (int k = -radius; k <= radius + 1; ++k) {
        const int v = at(std::clamp(k, 0, length - 1));
        if (k <= 0) {
            trailing += v;
            sum += (radius + 1 + k) * v;
        } else {
            leading += v;
            if (k <= radius) {
                sum += (radius + 1 - k) * v;
            }
        }
    }
}

} // namespace

void stackBlur(Bitmap& bitmap, int radius) {
    if (radius < 1 || bitmap.isEmpty()) {
        return;
    }
    const int w = bitmap.width();
    const int h = bitmap.height();
    const int divisor = (radius + 1) * (radius + 1);
    std::vector<std::uint8_t> divide(static_cast<std::size_t>(256) * divisor);
    for (std::size_t i = 0; i < divide.size(); ++i) {
        divide[i] = static_cast<std::uint8_t>(i / divisor);
    }

    std::uint8_t* pixels = bitmap.bits();
    std::vector<int> horizontal(static_cast<std::size_t>(w) * h * 4);

    const LineIndices across(w, radius);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * w * 4;
        int* out = horizontal.data() + static_cast<std::size_t>(y) * w * 4;
        for (int c = 0; c < 4; ++c) {
            int sum, trailing, leading;
            startSums(w, radius, [&](int x) { return int{row[x * 4 + c]}; }, sum, trailing, leading);
            for (int x = 0; x < w; ++x) {
                out[x * 4 + c] = divide[sum];
                sum += leading - trailing;
                const int moving = row[across.moving[x] * 4 + c];
                trailing += moving - row[across.leaving[x] * 4 + c];
                leading += row[across.entering[x] * 4 + c] - moving;
            }
        }
    }

    // The vertical pass walks rows and keeps the sums of every column side by side, so memory is read
    // in order rather than a column at a time.
    const std::size_t lineSize = static_cast<std::size_t>(w) * 4;
    std::vector<int> sums(lineSize), trailing(lineSize), leading(lineSize);
    for (std::size_t i = 0; i < lineSize; ++i) {
        startSums(h, radius, [&](int y) { return horizontal[static_cast<std::size_t>(y) * lineSize + i]; },
                  sums[i], trailing[i], leading[i]);
    }
    const LineIndices down(h, radius);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = pixels + static_cast<std::size_t>(y) * lineSize;
        const int* moving = horizontal.data() + static_cast<std::size_t>(down.moving[y]) * lineSize;
        const int* leaving = horizontal.data() + static_cast<std::size_t>(down.leaving[y]) * lineSize;
        const int* entering = horizontal.data() + static_cast<std::size_t>(down.entering[y]) * lineSize;
        for (std::size_t i = 0; i < lineSize; ++i) {
            out[i] = divide[sums[i]];
            sums[i] += leading[i] - trailing[i];
            trailing[i] += moving[i] - leaving[i];
            leading[i] += entering[i] - moving[i];
        }
    }
    bitmap.markChanged();
}

} // namespace engine::image
