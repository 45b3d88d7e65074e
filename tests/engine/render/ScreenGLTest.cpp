// The window's final pass: a rendered picture copied onto a rectangle of the window.
#include "engine/render/Screen.h"
#include "engine/render/detail/GlTextureCache.h"
#include "support/GLTest.h"

#include <gtest/gtest.h>

using engine::image::Bitmap;
using engine::image::Rgba8;

namespace {

class ScreenGLTest : public tidewick::testing::GLTest {
protected:
    engine::render::GlTextureCache textures;
    engine::render::ScreenPass screen;
};

} // namespace

// A picture smaller than its rectangle (a view larger than the GL can draw) is stretched over the whole of it.
TEST_F(ScreenGLTest, APictureSmallerThanItsRectangleIsStretchedOverIt)
{
    constexpr Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255};
    Bitmap picture(2, 1);
    picture.setPixel(0, 0, red);
    picture.setPixel(1, 0, green);
    screen.begin(64, 64);
    screen.copy(textures.textureFor(picture), 0, 0, 64, 64);
    const Bitmap shown = engine::render::readScreen(64, 64);
    for (const int y : {0, 32, 63}) {
        EXPECT_EQ(shown.pixel(0, y), red) << y;
        EXPECT_EQ(shown.pixel(12, y), red) << y;
        EXPECT_EQ(shown.pixel(51, y), green) << y;
        EXPECT_EQ(shown.pixel(63, y), green) << y;
    }
}

// A picture of the rectangle's own size lands on it texel for pixel, its top row at the rectangle's top, and
// nothing around it changes.
TEST_F(ScreenGLTest, APictureOfItsRectanglesSizeIsCopiedTexelForPixelInPlace)
{
    constexpr int kX = 5, kY = 7, kWidth = 8, kHeight = 4;
    Bitmap picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            picture.setPixel(x, y, {std::uint8_t(30 * x + 1), std::uint8_t(60 * y + 2), std::uint8_t(x * y + 3), 255});
    picture.markChanged();
    // Rendered pictures hold their rows bottom-up, as the GL reads them.
    Bitmap upsideDown(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            upsideDown.setPixel(x, y, picture.pixel(x, kHeight - 1 - y));
    upsideDown.markChanged();
    screen.begin(64, 64);
    screen.copy(textures.textureFor(upsideDown), kX, kY, kWidth, kHeight);
    const Bitmap shown = engine::render::readScreen(64, 64);
    constexpr Rgba8 black{0, 0, 0, 255};
    for (int y = kY - 1; y <= kY + kHeight; ++y)
        for (int x = kX - 1; x <= kX + kWidth; ++x) {
            const bool inside = x >= kX && x < kX + kWidth && y >= kY && y < kY + kHeight;
            EXPECT_EQ(shown.pixel(x, y), inside ? picture.pixel(x - kX, y - kY) : black) << x << ", " << y;
        }
}
