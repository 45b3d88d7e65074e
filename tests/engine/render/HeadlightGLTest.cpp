// A spot carried by the camera is written as a headlight, its light taken to come from where the eye looks from:
// the picture must be the one that the same spot draws as any other spot. Carried a ten thousandth of a unit ahead
// of the eye, it takes the general way and lights every pixel the same to far below a step of colour, so the two
// pictures may differ only by the rounding of a last bit.
#include "engine/render/Context3D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ShapeMeshes.h"
#include "support/GLTest.h"
#include "support/PictureDifference.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using namespace engine::scene;
using engine::image::Bitmap;
using tidewick::testing::largestDifference;

namespace {

constexpr int kWidth = 120, kHeight = 90;

// The span of the red channel over the picture: the torch must shade the plane, not leave it flat.
int redSpan(const Bitmap& picture)
{
    int low = 255, high = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            low = std::min<int>(low, picture.pixel(x, y).r);
            high = std::max<int>(high, picture.pixel(x, y).r);
        }
    return high - low;
}

// A finely cut, shiny grey plane 40 units wide seen from above at a slant by a camera that carries a torch, under a
// dim sun. The torch's cone, even at its narrowest here, is wider than the view, so no edge of it shows.
class HeadlightGLTest : public tidewick::testing::GLTest {
protected:
    HeadlightGLTest()
    {
        view.color = 0xFF000000;
        camera = view.emplaceChild<Camera>("camera");
        camera->setPosition(glm::vec3(3, -30, -25));
        camera->setRotationAngleX(310);
        camera->setRotationAngleY(4);
        view.camera = camera;
        material.diffuse = 0xFF808080;
        material.ambient = 0xFF101010;
        material.specular = 0xFFFFFFFF;
        auto* plane = view.emplaceChild<Mesh>("plane");
        plane->data().assign(makePlaneMesh(40, 40));
        plane->setMaterialSource(&material);
        plane->setSize(40, 40, 1);
        plane->setRotationAngleX(90);
        auto* sun = view.emplaceChild<Light>("sun");
        sun->setRotationAngleX(215);
        sun->color = 0xFF203020;
        torch = camera->emplaceChild<Light>("torch");
        torch->lightType = LightType::Spot;
        torch->color = 0xFFFFE0C0;
    }

    Bitmap frame(float shininess, float exponent, float cutOff, float ahead)
    {
        material.shininess = shininess;
        torch->spotExponent = exponent;
        torch->spotCutOff = cutOff;
        torch->setPosition(glm::vec3(0, 0, ahead));
        renderer.render(view, kWidth, kHeight);
        return view.context->copyToBitmap(kWidth, kHeight);
    }

    LightMaterialSource material{"shiny"};
    render::Renderer renderer;
    ui::Viewport3D view;
    Camera* camera = nullptr;
    Light* torch = nullptr;
};

} // namespace

TEST_F(HeadlightGLTest, ATorchAtTheEyeLightsAsTheSameSpotAnywhereElse)
{
    struct Case {
        float shininess, exponent, cutOff;
    };
    // The program's torch first; then other highlights, cones and a fractional exponent (pow() of the uniform).
    const Case cases[] = {{30, 4, 60}, {1, 1, 180}, {64, 16, 40}, {7, 0, 90}, {30, 2.5f, 180}};
    for (const Case& c : cases) {
        const Bitmap headlight = frame(c.shininess, c.exponent, c.cutOff, 0);
        const Bitmap spot = frame(c.shininess, c.exponent, c.cutOff, 1e-4f);
        EXPECT_GT(redSpan(headlight), 60) << c.shininess << ", " << c.exponent << ", " << c.cutOff;
        EXPECT_LE(largestDifference(headlight, spot), 1) << c.shininess << ", " << c.exponent << ", " << c.cutOff;
    }
}
