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

    LineIndices(int length, int radius)
        : entering(static_cast<std::size_t>(length)), moving(entering.size()), leaving(entering.size())
    {
        for (int p = 0; p < length; ++p) {
            const auto i = static_cast<std::size_t>(p);
            entering[i] = std::min(p + radius + 2, length - 1);
            moving[i] = std::min(p + 1, length - 1);
            leaving[i] = std::max(p - radius, 0);
        }
    }
};

// The window sums of position 0 for one channel value sequence read through `at(i)` with i clamped.
template <typename At>
void startSums(int length, int radius, At at, int& sum, int& trailing, int& leading)
{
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

void stackBlur(Bitmap& bitmap, int radius)
{
    if (radius < 1 || bitmap.isEmpty()) {
        return;
    }
    const int w = bitmap.width();
    const int h = bitmap.height();
    const auto divisor = static_cast<std::size_t>((radius + 1) * (radius + 1));
    std::vector<std::uint8_t> divide(256 * divisor);
    for (std::size_t i = 0; i < divide.size(); ++i) {
        divide[i] = static_cast<std::uint8_t>(i / divisor);
    }

    std::uint8_t* pixels = bitmap.bits();
    // The horizontal results are whole numbers from 0 to 255, so a byte holds each one exactly and the
    // vertical pass reads a quarter of the memory an int buffer would take.
    std::vector<std::uint8_t> horizontal(bitmap.byteCount());
    const std::size_t lineSize = static_cast<std::size_t>(w) * 4;

    // Raw pointers in locals: every byte store may alias anything, and the compiler would otherwise
    // reload each vector's data pointer after each one.
    const LineIndices across(w, radius);
    const int* acrossMoving = across.moving.data();
    const int* acrossLeaving = across.leaving.data();
    const int* acrossEntering = across.entering.data();
    const std::uint8_t* quotient = divide.data();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * lineSize;
        std::uint8_t* out = horizontal.data() + static_cast<std::size_t>(y) * lineSize;
        int sum[4], trailing[4], leading[4];
        for (int c = 0; c < 4; ++c) {
            startSums(
                w, radius, [&](int x) { return int{row[x * 4 + c]}; }, sum[c], trailing[c], leading[c]);
        }
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* moving = row + acrossMoving[x] * 4;
            const std::uint8_t* leaving = row + acrossLeaving[x] * 4;
            const std::uint8_t* entering = row + acrossEntering[x] * 4;
            for (int c = 0; c < 4; ++c) {
                out[x * 4 + c] = quotient[sum[c]];
                sum[c] += leading[c] - trailing[c];
                trailing[c] += moving[c] - leaving[c];
                leading[c] += entering[c] - moving[c];
            }
        }
    }

    // The vertical pass walks rows and keeps the sums of every column side by side, so memory is read
    // in order rather than a column at a time.
    std::vector<int> sums(lineSize), trailing(lineSize), leading(lineSize);
    for (std::size_t i = 0; i < lineSize; ++i) {
        startSums(
            h, radius, [&](int y) { return int{horizontal[static_cast<std::size_t>(y) * lineSize + i]}; }, sums[i],
            trailing[i], leading[i]);
    }
    const LineIndices down(h, radius);
    const int* downMoving = down.moving.data();
    const int* downLeaving = down.leaving.data();
    const int* downEntering = down.entering.data();
    int* sum = sums.data();
    int* trail = trailing.data();
    int* lead = leading.data();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = pixels + static_cast<std::size_t>(y) * lineSize;
        const std::uint8_t* moving = horizontal.data() + static_cast<std::size_t>(downMoving[y]) * lineSize;
        const std::uint8_t* leaving = horizontal.data() + static_cast<std::size_t>(downLeaving[y]) * lineSize;
        const std::uint8_t* entering = horizontal.data() + static_cast<std::size_t>(downEntering[y]) * lineSize;
        for (std::size_t i = 0; i < lineSize; ++i) {
            out[i] = quotient[sum[i]];
            sum[i] += lead[i] - trail[i];
            trail[i] += moving[i] - leaving[i];
            lead[i] += entering[i] - moving[i];
        }
    }
    bitmap.markChanged();
}

} // namespace engine::image
