// Box-filtered halving of a bitmap.
#include "engine/image/HalfSize.h"

#include <algorithm>
#include <cstddef>

namespace engine::image {

namespace {

// The source columns (or rows) that destination column `k` of `count` averages: 2k and 2k + 1, and 2k + 2 as
// well for the last one when the source has an odd length above 1.
struct Span {
    int first = 0, count = 1;
};

Span spanOf(int k, int sourceLength, int count)
{
    if (sourceLength == 1)
        return {0, 1};
    const bool oddTail = k == count - 1 && sourceLength % 2 == 1;
    return {2 * k, oddTail ? 3 : 2};
}

} // namespace

Bitmap halfSize(const Bitmap& source)
{
    if (source.isEmpty())
        return Bitmap();
    const int width = std::max(1, source.width() / 2), height = std::max(1, source.height() / 2);
    Bitmap half(width, height);
    const std::size_t sourceRow = std::size_t(source.width()) * 4;
    std::uint8_t* out = half.bits();
    for (int y = 0; y < height; ++y) {
        const Span rows = spanOf(y, source.height(), height);
        for (int x = 0; x < width; ++x) {
            const Span columns = spanOf(x, source.width(), width);
            const int n = rows.count * columns.count;
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int j = 0; j < rows.count; ++j) {
                    const std::uint8_t* p = source.bits() + std::size_t(rows.first + j) * sourceRow +
                                            std::size_t(columns.first) * 4 + std::size_t(c);
                    for (int i = 0; i < columns.count; ++i)
                        sum += p[std::size_t(i) * 4];
                }
                *out++ = std::uint8_t((sum + n / 2) / n);
            }
        }
    }
    half.markChanged();
    return half;
}

} // namespace engine::image
