// A lit program raises to a whole power by multiplications instead of pow(): the picture must be the one that
// pow() draws, for the highlight's shininess and for a spot's exponent alike. A whole exponent nudged by a ten
// thousandth takes pow() and changes the light by far less than a step of colour, so the two pictures may differ
// only by the rounding of a last bit.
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
constexpr float kNudge = 1e-4f;

// The span of the green channel over the picture: the spot and the highlight must shade it, not leave it flat.
int greenSpan(const Bitmap& picture)
{
    int low = 255, high = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            low = std::min<int>(low, picture.pixel(x, y).g);
            high = std::max<int>(high, picture.pixel(x, y).g);
        }
    return high - low;
}

// A finely cut, shiny grey plane 40 units wide, seen from above at a slant, under a low sun at a grazing angle
// (its highlight lies in view) and a spot shining down on it from close by.
class LitPowersGLTest : public tidewick::testing::GLTest {
protected:
    LitPowersGLTest()
    {
        view.color = 0xFF000000;
        auto* camera = view.emplaceChild<Camera>("camera");
        camera->setPosition(glm::vec3(0, -30, -25));
        camera->setRotationAngleX(310);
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
        sun->color = 0xFF806060;
        spot = view.emplaceChild<Light>("spot");
        spot->lightType = LightType::Spot;
        spot->color = 0xFF20FF20;
        spot->spotCutOff = 180;
        spot->setPosition(glm::vec3(0, -6, 0));
        spot->setRotationAngleX(270);
    }

    Bitmap frame(float shininess, float spotExponent)
    {
        material.shininess = shininess;
        spot->spotExponent = spotExponent;
        renderer.render(view, kWidth, kHeight);
        return view.context->copyToBitmap(kWidth, kHeight);
    }

    LightMaterialSource material{"shiny"};
    render::Renderer renderer;
    ui::Viewport3D view;
    Light* spot = nullptr;
};

} // namespace

TEST_F(LitPowersGLTest, WholePowersWrittenOutLightAsPowDoes)
{
    struct Case {
        float shininess, spotExponent;
    };
    const Case cases[] = {{1, 1}, {2, 4}, {3, 5}, {7, 16}, {30, 4}, {64, 2}, {128, 3}};
    for (const Case& c : cases) {
        const Bitmap written = frame(c.shininess, c.spotExponent);
        const Bitmap withPow = frame(c.shininess + kNudge, c.spotExponent + kNudge);
        EXPECT_GT(greenSpan(written), 60) << c.shininess << ", " << c.spotExponent << ": the lights shade the plane";
        EXPECT_LE(largestDifference(written, withPow), 1) << c.shininess << ", " << c.spotExponent;
    }
}
