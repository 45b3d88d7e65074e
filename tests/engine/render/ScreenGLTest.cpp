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
