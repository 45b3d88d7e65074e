// The CPU mipmap step: sizes down to one pixel, plain averages per channel, odd edges folded in.
#include "engine/image/HalfSize.h"

#include <gtest/gtest.h>

#include <utility>

using engine::image::Bitmap;
using engine::image::halfSize;
using engine::image::Rgba8;

namespace {

Bitmap filled(int width, int height, Rgba8 (*at)(int x, int y))
{
    Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.setPixel(x, y, at(x, y));
    return b;
}

} // namespace

TEST(HalfSizeTest, SizesHalveRoundingDownAndStopAtOnePixel)
{
    const std::pair<std::pair<int, int>, std::pair<int, int>> cases[] = {
        {{1024, 1024}, {512, 512}}, {{338, 225}, {169, 112}}, {{3, 1}, {1, 1}}, {{1, 7}, {1, 3}}, {{1, 1}, {1, 1}},
    };
    for (const auto& [from, to] : cases) {
        const Bitmap half = halfSize(Bitmap(from.first, from.second));
        EXPECT_EQ(half.width(), to.first) << from.first << " x " << from.second;
        EXPECT_EQ(half.height(), to.second) << from.first << " x " << from.second;
    }
    EXPECT_TRUE(halfSize(Bitmap()).isEmpty());
}

TEST(HalfSizeTest, EachPixelAveragesItsBlockPerChannelWithoutPremultiplying)
{
    // Column x and row y give red 10x + 100y, green 0 or 255 in a checkerboard, blue 7, alpha 0 on the left half.
    const Bitmap source = filled(4, 2, [](int x, int y) {
        return Rgba8{std::uint8_t(10 * x + 100 * y), std::uint8_t((x + y) % 2 ? 255 : 0), 7,
                     std::uint8_t(x < 2 ? 0 : 200)};
    });
    const Bitmap half = halfSize(source);
    // Left block: red (0 + 10 + 100 + 110) / 4 = 55; green two 255s of four: 127.5 rounds to 128.
    EXPECT_EQ(half.pixel(0, 0), (Rgba8{55, 128, 7, 0}));
    EXPECT_EQ(half.pixel(1, 0), (Rgba8{75, 128, 7, 200}));
}

TEST(HalfSizeTest, OddLastColumnAndRowAreFoldedIntoTheirNeighbours)
{
    // 3 x 3 with red 0 everywhere except 90 in the bottom-right corner: one pixel averages all nine.
    const Bitmap corner = filled(3, 3, [](int x, int y) {
        return Rgba8{std::uint8_t(x == 2 && y == 2 ? 90 : 0), 0, 0, 255};
    });
    EXPECT_EQ(halfSize(corner).pixel(0, 0), (Rgba8{10, 0, 0, 255}));
    // 5 x 1: the first pixel averages columns 0-1, the second columns 2-4.
    const Bitmap row = filled(5, 1, [](int x, int) { return Rgba8{std::uint8_t(30 * x), 0, 0, 255}; });
    const Bitmap half = halfSize(row);
    EXPECT_EQ(half.pixel(0, 0).r, 15);
    EXPECT_EQ(half.pixel(1, 0).r, 90);
}
