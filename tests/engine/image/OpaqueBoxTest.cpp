// The opaque box of a picture, the smallest rectangle of pixels with alpha above 0 whatever their colour, and the
// outline of what a texture made from it can show.
#include "engine/image/OpaqueBox.h"

#include "engine/image/HalfSize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using engine::image::Bitmap;
using engine::image::opaqueBox;
using engine::image::PixelBox;
using engine::image::Rgba8;

TEST(OpaqueBoxTest, IsTheSmallestRectangleOfPixelsWithAnyAlpha)
{
    struct Case {
        std::string name;
        int width, height;
        // Pixels set over a fully transparent picture: x, y, alpha.
        std::vector<std::pair<std::pair<int, int>, int>> shown;
        std::optional<PixelBox> box;
    };
    const Case cases[] = {
        {"fully transparent", 5, 4, {}, std::nullopt},
        {"colour without alpha", 5, 4, {{{2, 1}, 0}}, std::nullopt},
        {"one pixel", 5, 4, {{{3, 1}, 1}}, PixelBox{3, 1, 3, 1}},
        {"one faint pixel in each corner",
         5,
         4,
         {{{0, 0}, 1}, {{4, 0}, 1}, {{0, 3}, 1}, {{4, 3}, 1}},
         PixelBox{0, 0, 4, 3}},
        {"box touching the right and bottom edges", 6, 5, {{{5, 2}, 255}, {{3, 4}, 9}}, PixelBox{3, 2, 5, 4}},
        {"box touching the left and top edges", 6, 5, {{{0, 3}, 40}, {{2, 0}, 200}}, PixelBox{0, 0, 2, 3}},
        {"rows apart, columns apart", 7, 7, {{{5, 1}, 3}, {{1, 5}, 3}}, PixelBox{1, 1, 5, 5}},
        {"one row picture", 6, 1, {{{4, 0}, 7}, {{1, 0}, 7}}, PixelBox{1, 0, 4, 0}},
        {"empty picture", 0, 0, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        Bitmap picture(c.width, c.height);
        for (const auto& [at, alpha] : c.shown)
            picture.setPixel(at.first, at.second, Rgba8{255, 255, 255, std::uint8_t(alpha)});
        EXPECT_EQ(opaqueBox(picture), c.box) << c.name;
    }
}

TEST(OpaqueBoxTest, FullyOpaquePictureIsItsOwnBox)
{
    Bitmap picture(9, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x)
            picture.setPixel(x, y, Rgba8{0, 0, 0, 255});
    EXPECT_EQ(opaqueBox(picture), (PixelBox{0, 0, 8, 2}));
}

namespace {

// The smallest and largest texture coordinates of an outline's corners.
std::pair<glm::vec2, glm::vec2> boundsOf(const std::vector<glm::vec2>& outline)
{
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec2 p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi};
}

// Twice the outline's area, positive when its corners turn the way (0, 0), (1, 0), (0, 1) do.
float doubleArea(const std::vector<glm::vec2>& outline)
{
    float sum = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        sum += a.x * b.y - a.y * b.x;
    }
    return sum;
}

// Whether p lies inside the convex outline or on its sides, within `margin` (texture units).
bool holds(const std::vector<glm::vec2>& outline, glm::vec2 p, float margin)
{
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const glm::vec2 side = b - a;
        if (side.x * (p.y - a.y) - side.y * (p.x - a.x) < -margin * glm::length(side))
            return false;
    }
    return true;
}

} // namespace

// Around one texel the outline is the texel's square widened by half a texel of each level that shows it: the
// box cases of the sampled reach, read from the outline's bounds.
TEST(OpaqueBoxTest, SampledOutlineOfOneTexelIsEachLevelsTexelWidenedByHalfItsTexelClampedToThePicture)
{
    struct Case {
        std::string name;
        int size;
        std::pair<int, int> at;
        int alpha, levels;
        std::optional<std::pair<glm::vec2, glm::vec2>> box;
    };
    const Case cases[] = {
        {"fully transparent", 8, {3, 1}, 0, 4, std::nullopt},
        {"one texel, base level only", 8, {3, 1}, 255, 1, {{{2.5f / 8, 0.5f / 8}, {4.5f / 8, 2.5f / 8}}}},
        // The 4 x 4 level's texel (1, 0) averages it: half a texel of that level beyond covers base texels 1 to 5.
        {"one texel, two levels", 8, {3, 1}, 255, 2, {{{1.0f / 8, 0.0f}, {5.0f / 8, 3.0f / 8}}}},
        // Its average rounds to 0 on the next level, which then shows nothing.
        {"one faint texel in a corner", 8, {7, 7}, 1, 3, {{{6.5f / 8, 6.5f / 8}, {1.0f, 1.0f}}}},
        {"down to the last level", 8, {7, 7}, 255, 9, {{{0.0f, 0.0f}, {1.0f, 1.0f}}}},
    };
    for (const Case& c : cases) {
        Bitmap picture(c.size, c.size);
        picture.setPixel(c.at.first, c.at.second, Rgba8{255, 255, 255, std::uint8_t(c.alpha)});
        const std::vector<glm::vec2> outline = engine::image::sampledOutline(picture, c.levels);
        ASSERT_EQ(!outline.empty(), c.box.has_value()) << c.name;
        if (outline.empty())
            continue;
        const auto [lo, hi] = boundsOf(outline);
        EXPECT_FLOAT_EQ(lo.x, c.box->first.x) << c.name;
        EXPECT_FLOAT_EQ(lo.y, c.box->first.y) << c.name;
        EXPECT_FLOAT_EQ(hi.x, c.box->second.x) << c.name;
        EXPECT_FLOAT_EQ(hi.y, c.box->second.y) << c.name;
        EXPECT_GT(doubleArea(outline), 0.0f) << c.name << ": corners turn the plane's way";
    }
}

// Around a round picture, as a cloud's, the outline holds every texel that sampling any of the levels can show
// and leaves out the corners of the box around them.
TEST(OpaqueBoxTest, SampledOutlineHoldsWhatEveryLevelShowsAndCutsTheCornersOfARoundPicture)
{
    constexpr int kSize = 256, kLevels = 4;
    Bitmap picture(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float distance = glm::length(glm::vec2(float(x) - 121.5f, float(y) - 136.0f));
            picture.setPixel(x, y,
                             Rgba8{200, 210, 220, std::uint8_t(std::clamp(8.0f * (88.0f - distance), 0.0f, 255.0f))});
        }
    const std::vector<glm::vec2> outline = engine::image::sampledOutline(picture, kLevels);
    ASSERT_EQ(outline.size(), 8u);
    EXPECT_GT(doubleArea(outline), 0.0f);

    Bitmap level = picture;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int k = 0; k < kLevels; ++k) {
        const float texel = 1.0f / float(level.width());
        for (int y = 0; y < level.height(); ++y)
            for (int x = 0; x < level.width(); ++x) {
                if (level.pixel(x, y).a == 0)
                    continue;
                // Linear filtering shows it within half a texel of its own square.
                for (const glm::vec2 corner :
                     {glm::vec2(-0.5f, -0.5f), glm::vec2(1.5f, -0.5f), glm::vec2(-0.5f, 1.5f), glm::vec2(1.5f, 1.5f)}) {
                    const glm::vec2 p = glm::clamp((glm::vec2(float(x), float(y)) + corner) * texel, 0.0f, 1.0f);
                    EXPECT_TRUE(holds(outline, p, 1e-5f)) << "level " << k << ", texel " << x << ", " << y;
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
            }
        level = engine::image::halfSize(level);
    }
    // The octagon around a disc covers about 0.83 of the box around it: a box for an outline fails.
    const float boxArea = (hi.x - lo.x) * (hi.y - lo.y);
    EXPECT_LT(0.5f * doubleArea(outline), 0.9f * boxArea);
}
