// Stack Blur against a direct weighted sum: same integer results on every channel, edges included.
#include "engine/image/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using engine::image::Bitmap;

// The blur written out term by term: weights r+1-|k|, clamped neighbours, integer division by (r+1)^2
// after each pass.
Bitmap referenceBlur(const Bitmap& in, int r)
{
    // The weights add up to (r + 1)^2, so an even picture keeps its values: for r = 2 they are 1,
    // 2, 3, 2, 1, whose sum is 9.
    const int w = in.width(), h = in.height(), div = (r + 1) * (r + 1);
    const auto at = [w](int x, int y, int c) { return static_cast<std::size_t>((y * w + x) * 4 + c); };
    // Holds sums already divided by div, so the second pass works on truncated values. Dividing
    // once by div * div at the end would round differently and no longer give the bytes the blur
    // is held to.
    std::vector<int> across(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int k = -r; k <= r; ++k) {
                    // Clamping repeats the border pixel rather than dropping its weight: at x = 0
                    // with r = 2, the terms k = -2, -1 and 0 all read column 0, giving it 6 of the
                    // 9 shares.
                    const int sx = std::clamp(x + k, 0, w - 1);
                    sum += (r + 1 - std::abs(k)) * in.bits()[at(sx, y, c)];
                }
                across[at(x, y, c)] = sum / div;
            }
        }
    }
    Bitmap out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int k = -r; k <= r; ++k) {
                    const int sy = std::clamp(y + k, 0, h - 1);
                    sum += (r + 1 - std::abs(k)) * across[at(x, sy, c)];
                }
                // The weighted mean of values from 0 to 255 stays in that range, so the cast loses
                // nothing.
                out.bits()[at(x, y, c)] = static_cast<std::uint8_t>(sum / div);
            }
        }
    }
    return out;
}

Bitmap randomBitmap(int w, int h, unsigned seed)
{
    Bitmap b(w, h);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t i = 0; i < b.byteCount(); ++i) {
        b.bits()[i] = static_cast<std::uint8_t>(byte(rng));
    }
    return b;
}

std::vector<std::uint8_t> bytesOf(const Bitmap& b)
{
    // Two pointers cannot become bytes, so the braces pick the iterator range constructor and copy
    // the whole buffer.
    return {b.bits(), b.bits() + b.byteCount()};
}

struct BlurCase {
    int width, height, radius;
};

class StackBlurMatchesDirectSum : public testing::TestWithParam<BlurCase> {};

TEST_P(StackBlurMatchesDirectSum, OnRandomPixels)
{
    const auto [w, h, r] = GetParam();
    Bitmap picture = randomBitmap(w, h, static_cast<unsigned>(w * 1000 + h * 10 + r));
    // Taken first, because stackBlur writes its result over the picture.
    const Bitmap expected = referenceBlur(picture, r);
    engine::image::stackBlur(picture, r);
    EXPECT_EQ(bytesOf(picture), bytesOf(expected));
}

// Pictures narrower than the window make the clamped edges do most of the work.
INSTANTIATE_TEST_SUITE_P(Sizes, StackBlurMatchesDirectSum,
                         testing::Values(BlurCase{1, 1, 8}, BlurCase{3, 17, 8}, BlurCase{17, 3, 8}, BlurCase{20, 20, 8},
                                         BlurCase{64, 48, 8}, BlurCase{2, 2, 1}, BlurCase{31, 9, 1},
                                         BlurCase{25, 25, 3}, BlurCase{40, 7, 20}),
                         [](const auto& test) {
                             // GoogleTest takes only letters, digits and underscores in such names
                             // and wants each one unique, hence forms like 3x17_r8.
                             return std::to_string(test.param.width) + "x" + std::to_string(test.param.height) + "_r" +
                                    std::to_string(test.param.radius);
                         });

TEST(StackBlur, RadiusBelowOneLeavesThePictureAlone)
{
    for (int radius : {0, -3}) {
        Bitmap picture = randomBitmap(9, 5, 7);
        const auto before = bytesOf(picture);
        const auto version = picture.version();
        engine::image::stackBlur(picture, radius);
        EXPECT_EQ(bytesOf(picture), before) << "radius " << radius;
        EXPECT_EQ(picture.version(), version) << "radius " << radius;
    }
}

TEST(StackBlur, BlursAlphaAndMarksThePictureChanged)
{
    Bitmap picture(9, 9);
    picture.setPixel(4, 4, {0, 0, 0, 255});
    const auto version = picture.version();
    engine::image::stackBlur(picture, 2);
    // Centre weight 3 x 3 out of 9 x 9, spread to the neighbours with decreasing weights.
    EXPECT_EQ(picture.pixel(4, 4).a, 255 * 3 / 9 * 3 / 9);
    // One column off centre: 510 / 9 gives 56 across, then 56 * 3 / 9 gives 18 down. Evaluating
    // from left to right repeats the truncation after each pass.
    EXPECT_EQ(picture.pixel(5, 4).a, 255 * 2 / 9 * 3 / 9);
    // Four pixels from the centre each way, outside the reach of 2.
    EXPECT_EQ(picture.pixel(0, 0).a, 0);
    EXPECT_GT(picture.version(), version);
}

TEST(StackBlur, EmptyPictureIsAccepted)
{
    Bitmap empty;
    engine::image::stackBlur(empty, 8);
    EXPECT_TRUE(empty.isEmpty());
}

} // namespace
