// Which lights can light the side of a flat surface the eye sees: those on that side of its plane, and any too
// near the plane, or seen with an eye too near it, for the side to be sure.
#include "engine/render/detail/LightReach.h"

#include <gtest/gtest.h>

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

TEST(LightReachTest, ASurfaceWithoutANormalKeepsEveryLight)
{
    const std::vector<LightInfo> lights = {sun({0, 1, 0}), sun({0, -1, 0})};
    EXPECT_EQ(lightsReaching(lights, {{0, 0, 0}, {0, 0, 0}, 1}, {0, -5, 0}), (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(lightsReaching({}, surface(-1), {0, -30, 0}).empty());
}
