// The view and projection built from the world's camera rules: what lands where on the screen.
#include "engine/render/detail/CameraMatrices.h"
#include "engine/scene/Objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

using namespace engine;
using namespace engine::render;

namespace {

struct Projected {
    glm::vec3 ndc;
    float w;
};

Projected project(const CameraMatrices& m, glm::vec3 world)
{
    const glm::vec4 clip = m.viewProjection * glm::vec4(world, 1.0f);
    return {glm::vec3(clip) / clip.w, clip.w};
}

// Twice the signed area of a screen triangle: positive when counter-clockwise.
float signedArea(glm::vec3 a, glm::vec3 b, glm::vec3 c)
{
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

// The overhead camera of the island: 630 above the ground, turned 270 degrees about X.
CameraMatrices overhead(float aspect = 800.0f / 480.0f)
{
    scene::Dummy world;
    auto* camera = world.emplaceChild<scene::Camera>("Camera3");
    camera->setPosition(glm::vec3(0.0f, -630.0f, -5.0f));
    camera->setRotationAngleX(270);
    return cameraMatrices(camera->absoluteMatrix(), camera->angleOfView, aspect);
}

} // namespace

TEST(CameraMatrices, OverheadCameraSeesWorldXToTheRightAndWorldZUp)
{
    const CameraMatrices m = overhead();
    const Projected below = project(m, {0.0f, 0.0f, -5.0f});
    EXPECT_GT(below.w, 0.0f);
    EXPECT_NEAR(below.ndc.x, 0.0f, 1e-5f);
    EXPECT_NEAR(below.ndc.y, 0.0f, 1e-5f);
    EXPECT_GT(below.ndc.z, -1.0f);
    EXPECT_LT(below.ndc.z, 1.0f);

    const Projected east = project(m, {100.0f, 0.0f, -5.0f});
    EXPECT_GT(east.ndc.x, 0.1f);
    EXPECT_NEAR(east.ndc.y, 0.0f, 1e-5f);

    const Projected north = project(m, {0.0f, 0.0f, 95.0f});
    EXPECT_NEAR(north.ndc.x, 0.0f, 1e-5f);
    EXPECT_GT(north.ndc.y, 0.1f);
}

TEST(CameraMatrices, UnturnedCameraLooksAlongPlusZWithMinusYUp)
{
    const CameraMatrices m = cameraMatrices(glm::mat4(1.0f), 45.0f, 1.0f);
    EXPECT_GT(project(m, {0, 0, 10}).w, 0.0f);
    EXPECT_LT(project(m, {0, 0, -10}).w, 0.0f);
    EXPECT_GT(project(m, {0, -1, 10}).ndc.y, 0.0f);
    EXPECT_GT(project(m, {1, 0, 10}).ndc.x, 0.0f);
    EXPECT_EQ(m.eye, glm::vec3(0.0f));
}

TEST(CameraMatrices, AngleOfViewIsVerticalAndAspectWidensTheHorizontal)
{
    struct Case {
        float angle, aspect;
    };
    for (const Case c : {Case{45, 1}, Case{45, 2}, Case{60, 800.0f / 480.0f}}) {
        const CameraMatrices m = cameraMatrices(glm::mat4(1.0f), c.angle, c.aspect);
        const float half = std::tan(glm::radians(c.angle) / 2) * 10;
        EXPECT_NEAR(project(m, {0, -half, 10}).ndc.y, 1.0f, 1e-4f) << c.angle;
        EXPECT_NEAR(project(m, {half * c.aspect, 0, 10}).ndc.x, 1.0f, 1e-4f) << c.aspect;
    }
}

TEST(CameraMatrices, DepthRangeClipsOnlyNearerThanItsNearPlaneOrFartherThanItsFarPlane)
{
    const CameraMatrices m = cameraMatrices(glm::mat4(1.0f), 45.0f, 1.0f, {1.0f, 3000.0f});
    auto depth = [&](float distance) { return project(m, {0, 0, distance}).ndc.z; };
    EXPECT_LT(depth(0.5f), -1.0f);
    EXPECT_GT(depth(1.5f), -1.0f);
    EXPECT_LT(depth(1400.0f), 1.0f);
    EXPECT_LT(depth(2900.0f), 1.0f);
    EXPECT_GT(depth(3100.0f), 1.0f);
}

TEST(CameraMatrices, TriangleFacingTheEyeIsClockwiseOnScreenFromAnyCamera)
{
    // The renderer culls with clockwise front faces: a triangle whose facing (c - a) x (b - a) points at the
    // eye must come out clockwise, whatever way the camera is turned (the view must not mirror).
    struct Turn {
        float x, y, z;
    };
    for (const Turn t : {Turn{0, 0, 0}, Turn{270, 0, 0}, Turn{30, 200, 10}, Turn{90, 45, 300}}) {
        scene::Camera camera;
        camera.setPosition(glm::vec3(3.0f, -7.0f, 2.0f));
        camera.setRotationAngleX(t.x);
        camera.setRotationAngleY(t.y);
        camera.setRotationAngleZ(t.z);
        const glm::mat4 abs = camera.absoluteMatrix();
        const CameraMatrices m = cameraMatrices(abs, 45.0f, 1.0f);
        const glm::vec3 forward = glm::normalize(glm::vec3(abs * glm::vec4(0, 0, 1, 0)));
        const glm::vec3 right = glm::normalize(glm::vec3(abs * glm::vec4(1, 0, 0, 0)));
        const glm::vec3 up = glm::normalize(glm::vec3(abs * glm::vec4(0, -1, 0, 0)));
        const glm::vec3 centre = m.eye + forward * 10.0f;
        const glm::vec3 a = centre, b = centre + right, c = centre + up;
        // Pick the order whose facing points back at the eye.
        const bool facesEye = glm::dot(glm::cross(c - a, b - a), -forward) > 0;
        const glm::vec3 pb = facesEye ? b : c, pc = facesEye ? c : b;
        EXPECT_LT(signedArea(project(m, a).ndc, project(m, pb).ndc, project(m, pc).ndc), 0.0f)
            << t.x << " " << t.y << " " << t.z;
    }
}
