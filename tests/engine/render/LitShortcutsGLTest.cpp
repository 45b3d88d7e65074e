// The lit program's shortcuts must draw the picture of the general way, for a shiny plane under a sun and a spot:
// - a whole power is raised by multiplications instead of pow(), for the highlight's shininess and a spot's
//   exponent alike, whether the spot's cone ends in view or not; a whole exponent nudged by a ten thousandth takes
//   pow();
// - a spot carried by the camera is written as a headlight, its light taken to come from where the eye looks from;
//   carried a ten thousandth of a unit ahead of the eye, it takes the general way.
// - lights of one colour add up their weights and multiply the colour in once; a colour nudged by a step of one
//   channel takes a weight of its own.
// Each nudge changes the light by no more than a step of colour, so the two pictures may differ only by the
// rounding of a last bit (a step with a nudged colour).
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
using engine::image::Rgba8;
using tidewick::testing::largestDifference;

namespace {

constexpr int kWidth = 120, kHeight = 90;
constexpr float kNudge = 1e-4f;

// The span of one colour channel over the picture: the lights must shade the plane, not leave it flat.
int span(const Bitmap& picture, std::uint8_t Rgba8::*channel)
{
    int low = 255, high = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            low = std::min<int>(low, picture.pixel(x, y).*channel);
            high = std::max<int>(high, picture.pixel(x, y).*channel);
        }
    return high - low;
}

// A finely cut, shiny grey plane 40 units wide, seen from above at a slant, under a sun of colour `sunColor` at
// a grazing angle (its highlight lies in view) and the spot each test places.
class ShinyPlaneGLTest : public tidewick::testing::GLTest {
protected:
    explicit ShinyPlaneGLTest(AlphaColor sunColor)
    {
        view.color = 0xFF000000;
        camera = view.emplaceChild<Camera>("camera");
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
        sun->color = sunColor;
    }

    Light* spotIn(Node& parent, AlphaColor color)
    {
        auto* spot = parent.emplaceChild<Light>("spot");
        spot->lightType = LightType::Spot;
        spot->color = color;
        return spot;
    }

    Bitmap frame(float shininess)
    {
        material.shininess = shininess;
        renderer.render(view, kWidth, kHeight);
        return view.context->copyToBitmap(kWidth, kHeight);
    }

    LightMaterialSource material{"shiny"};
    render::Renderer renderer;
    ui::Viewport3D view;
    Camera* camera = nullptr;
};

// A green spot shining down on the plane from close by, lighting all round.
class LitPowersGLTest : public ShinyPlaneGLTest {
protected:
    LitPowersGLTest() : ShinyPlaneGLTest(0xFF806060), spot(spotIn(view, 0xFF20FF20))
    {
        spot->spotCutOff = 180;
        spot->setPosition(glm::vec3(0, -6, 0));
        spot->setRotationAngleX(270);
    }

    Light* spot;
};

// A torch carried by the camera under a dim sun. Its cone, even at its narrowest here, is wider than the view, so
// no edge of it shows.
class HeadlightGLTest : public ShinyPlaneGLTest {
protected:
    HeadlightGLTest() : ShinyPlaneGLTest(0xFF203020), torch(spotIn(*camera, 0xFFFFE0C0)) {}

    Light* torch;
};

// Three spots shining down on the plane from three places under a dim sun: a gold one, a green one, and a third that
// each test colours.
class SharedColourGLTest : public ShinyPlaneGLTest {
protected:
    static constexpr AlphaColor kGold = 0xFFDAA520;

    SharedColourGLTest() : ShinyPlaneGLTest(0xFF202020)
    {
        const glm::vec3 places[] = {{-8, -6, 0}, {0, -6, 6}, {8, -6, 0}};
        for (const glm::vec3 place : places) {
            Light* spot = spotIn(view, kGold);
            spot->setPosition(place);
            spot->setRotationAngleX(270);
            spot->spotCutOff = 180;
            spot->spotExponent = 4;
            spots.push_back(spot);
        }
        spots[1]->color = 0xFF20C040;
    }

    std::vector<Light*> spots;
};

} // namespace

TEST_F(SharedColourGLTest, LightsOfOneColourLightAsLightsOfTheirOwnColoursDo)
{
    struct Case {
        const char* what;
        AlphaColor third, nudged;
    };
    const Case cases[] = {{"the first spot's colour", kGold, kGold + 1},
                          {"the second spot's colour", 0xFF20C040, 0xFF20C041},
                          {"the sun's colour", 0xFF202020, 0xFF202021}};
    for (const Case& c : cases) {
        spots[2]->color = c.third;
        const Bitmap shared = frame(30);
        spots[2]->color = c.nudged;
        const Bitmap apart = frame(30);
        EXPECT_GT(span(shared, &Rgba8::r), 60) << c.what << ": the lights shade";
        EXPECT_LE(largestDifference(shared, apart), 1) << c.what;
    }
}

// Cones wider than a right angle, where the power already gives nothing, and one narrow enough for its edge to show.
TEST_F(LitPowersGLTest, WholePowersWrittenOutLightAsPowDoes)
{
    struct Case {
        float shininess, spotExponent, cutOff;
    };
    const Case cases[] = {{1, 1, 180},  {2, 4, 180},   {3, 5, 180},  {7, 16, 180}, {30, 4, 180},
                          {64, 2, 180}, {128, 3, 180}, {30, 4, 120}, {2, 1, 90},   {30, 4, 40}};
    for (const Case& c : cases) {
        spot->spotCutOff = c.cutOff;
        spot->spotExponent = c.spotExponent;
        const Bitmap written = frame(c.shininess);
        spot->spotExponent = c.spotExponent + kNudge;
        const Bitmap withPow = frame(c.shininess + kNudge);
        EXPECT_GT(span(written, &Rgba8::g), 60) << c.shininess << ", " << c.spotExponent << ": the lights shade";
        EXPECT_LE(largestDifference(written, withPow), 1) << c.shininess << ", " << c.spotExponent << ", " << c.cutOff;
        if (c.cutOff < 90) {
            spot->spotCutOff = 180;
            EXPECT_GT(largestDifference(written, frame(c.shininess)), 8) << c.cutOff << ": the cone's edge should show";
        }
    }
}

TEST_F(HeadlightGLTest, ATorchAtTheEyeLightsAsTheSameSpotAnywhereElse)
{
    struct Case {
        float shininess, exponent, cutOff;
    };
    // The program's torch first; then other highlights, cones and a fractional exponent (pow() of the uniform).
    const Case cases[] = {{30, 4, 60}, {1, 1, 180}, {64, 16, 40}, {7, 0, 90}, {30, 2.5f, 180}};
    for (const Case& c : cases) {
        torch->spotExponent = c.exponent;
        torch->spotCutOff = c.cutOff;
        torch->setPosition(glm::vec3(0));
        const Bitmap headlight = frame(c.shininess);
        torch->setPosition(glm::vec3(0, 0, kNudge));
        const Bitmap spot = frame(c.shininess);
        EXPECT_GT(span(headlight, &Rgba8::r), 60) << c.shininess << ", " << c.exponent << ", " << c.cutOff;
        EXPECT_LE(largestDifference(headlight, spot), 1) << c.shininess << ", " << c.exponent << ", " << c.cutOff;
    }
}
