// The opaque box of a picture: the smallest rectangle of pixels with alpha above 0, whatever their colour.
#include "engine/image/OpaqueBox.h"

#include <gtest/gtest.h>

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

TEST(OpaqueBoxTest, SampledBoxIsEachLevelsOpaqueBoxWidenedByHalfItsTexelClampedToThePicture)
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
        const std::optional<engine::image::TextureBox> box = engine::image::sampledBox(picture, c.levels);
        ASSERT_EQ(box.has_value(), c.box.has_value()) << c.name;
        if (!box)
            continue;
        EXPECT_FLOAT_EQ(box->from.x, c.box->first.x) << c.name;
        EXPECT_FLOAT_EQ(box->from.y, c.box->first.y) << c.name;
        EXPECT_FLOAT_EQ(box->to.x, c.box->second.x) << c.name;
        EXPECT_FLOAT_EQ(box->to.y, c.box->second.y) << c.name;
    }
}
