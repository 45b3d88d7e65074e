// Which lights can light the side of a flat surface the eye sees: those on that side of its plane, and any too
// near the plane, or seen with an eye too near it, for the side to be sure; of those, not the spots whose cone
// points away from every drawn point. A flat mesh is drawn with each kind of light all or none.
#include "engine/render/detail/LightReach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>

#include <vector>

using namespace engine::render;
using engine::scene::LightType;

namespace {

LightInfo sun(glm::vec3 direction)
{
    LightInfo light;
    light.direction = direction;
    return light;
}

LightInfo lamp(LightType type, glm::vec3 position)
{
    LightInfo light;
    light.type = type;
    light.position = position;
    light.direction = {0, 0, -1};
    return light;
}

// A horizontal surface at height 10 (world up is -Y), 50 units across, its normal given upwards or downwards.
WorldSurface surface(float normalY)
{
    return {{5, -10, 3}, {0, normalY, 0}, 50};
}

} // namespace

TEST(LightReachTest, LightsOnTheFarSideOfThePlaneFromTheEyeAreLeftOut)
{
    const std::vector<LightInfo> lights = {
        sun({0, 1, 0}),                                // 0: shining down from above
        sun({0, -1, 0}),                               // 1: shining up from below
        lamp(LightType::Point, {40, -60, 0}),          // 2: above, off to the side
        lamp(LightType::Spot, {-30, 20, 9}),           // 3: below, pointing away (the cone does not matter)
        sun(glm::normalize(glm::vec3(1, 0.0005f, 0))), // 4: grazing, within the margin
        lamp(LightType::Point, {500, -10.01f, 0}),     // 5: far off, nearly in the plane
    };
    struct Case {
        const char* eye;
        glm::vec3 at;
        float normalY;
        std::vector<std::size_t> reaching;
    };
    const Case cases[] = {
        {"above", {0, -30, 0}, -1, {0, 2, 4, 5}},
        {"above, the normal given downwards", {0, -30, 0}, 1, {0, 2, 4, 5}},
        {"below", {7, 15, -4}, -1, {1, 3, 4, 5}},
        {"below, the normal given downwards", {7, 15, -4}, 1, {1, 3, 4, 5}},
        {"far off, two units above", {900, -12, 0}, -1, {0, 2, 4, 5}},
        {"in the plane", {-80, -10, 0}, -1, {0, 1, 2, 3, 4, 5}},
        {"nearly in the plane, far off", {3000, -10.2f, 0}, -1, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lightsReaching(lights, surface(c.normalY), c.at), c.reaching) << c.eye;
}

TEST(LightReachTest, SpotsPointingAwayFromEveryDrawnPointAreLeftOut)
{
    // Seen from below, where every lamp below stands: only the cone decides. A lamp ten units under the
    // surface's point, its axis tilted from straight down (+Y) by `tilt` degrees.
    const glm::vec3 eye{7, 15, -4};
    const auto spot = [](float tilt, float cutOff, float exponent) {
        LightInfo light = lamp(LightType::Spot, {5, 0, 3});
        light.direction = {std::sin(glm::radians(tilt)), std::cos(glm::radians(tilt)), 0};
        light.spotCutOff = cutOff;
        light.spotExponent = exponent;
        return light;
    };
    struct Case {
        const char* what;
        LightInfo light;
        bool reaches;
    };
    // The surface reaches 50 units from its point: tilted by atan(10 / 50), 11.3 degrees, its axis meets the
    // farthest drawn point.
    const Case cases[] = {
        {"shining straight down, narrowed by an exponent", spot(0, 180, 4), false},
        {"shining straight down, cut off at a right angle", spot(0, 90, 0), false},
        {"shining straight down, lighting all round", spot(0, 180, 0), true},
        {"shining straight down, cut off just beyond a right angle", spot(0, 90.5f, 0), true},
        {"tilted short of the far edge", spot(10, 180, 4), false},
        {"tilted beyond the far edge", spot(12, 180, 4), true},
        {"shining up at it", spot(180, 30, 4), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lightsReaching({c.light}, surface(-1), eye).size(), c.reaches ? 1u : 0u) << c.what;

    // Without a plane the drawn part is the ball around the point: a lamp shining down 60 units under it lights
    // none of it, 40 units under it the ball's lowest points.
    const WorldSurface ball{{5, -10, 3}, {0, 0, 0}, 50};
    LightInfo deep = spot(0, 180, 4);
    deep.position.y = 50;
    EXPECT_TRUE(lightsReaching({deep}, ball, eye).empty());
    deep.position.y = 30;
    EXPECT_EQ(lightsReaching({deep}, ball, eye).size(), 1u);
}

TEST(LightReachTest, ASurfaceWithoutANormalKeepsEveryLight)
{
    const std::vector<LightInfo> lights = {sun({0, 1, 0}), sun({0, -1, 0})};
    EXPECT_EQ(lightsReaching(lights, {{0, 0, 0}, {0, 0, 0}, 1}, {0, -5, 0}), (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(lightsReaching({}, surface(-1), {0, -30, 0}).empty());
}

TEST(LightReachTest, AKindOfLightComesAllOrNone)
{
    using shaders::WrittenLight;
    const WrittenLight sunKind{LightType::Directional, shaders::kUniformPower, false};
    const WrittenLight lampKind{LightType::Spot, 4, false};
    const WrittenLight torchKind{LightType::Spot, 4, true};
    const WrittenLight wideLampKind{LightType::Spot, shaders::kUniformPower, false};
    const std::vector<WrittenLight> written = {sunKind, lampKind, lampKind, wideLampKind, lampKind, torchKind};
    const struct {
        std::vector<std::size_t> reaching, drawn;
    } cases[] = {
        {{}, {}},   {{2}, {1, 2, 4}},          {{0, 5}, {0, 5}},
        {{3}, {3}}, {{1, 4, 5}, {1, 2, 4, 5}}, {{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withWholeKinds(c.reaching, written), c.drawn) << ::testing::PrintToString(c.reaching);
}
