// Which lights the lit program writes as headlights: a spot carried by the camera, as the walker carries the torch,
// lands at the eye through its own chain of transforms; a spot beside the eye, a point light at it and a spot
// standing elsewhere do not count.
#include "engine/render/detail/Headlight.h"
#include "engine/ui/Viewport3D.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::render;
using namespace engine::scene;

namespace {

// The walker's rig (a turned dummy far from the origin, a raised dummy in it, the camera tilted in that) and one
// light, carried by the camera or standing in the view.
struct Rig {
    Rig(bool carried, LightType type, glm::vec3 position)
    {
        auto* orientation = view.emplaceChild<Dummy>("orientation");
        orientation->setPosition(glm::vec3(183.7f, -41.3f, 96.1f));
        orientation->setRotationAngleY(37.3f);
        auto* walker = orientation->emplaceChild<Dummy>("walker");
        walker->setPosition(glm::vec3(0, -2.7f, 0));
        walker->setRotationAngleY(211.9f);
        camera = walker->emplaceChild<Camera>("camera");
        camera->setRotationAngleX(-13.1f);
        view.camera = camera;
        Light* light = carried ? camera->emplaceChild<Light>("light") : view.emplaceChild<Light>("light");
        light->lightType = type;
        light->setPosition(position);
    }

    // Whether the frame's light stands at the eye.
    bool lightAtTheEye()
    {
        const CameraMatrices eye = cameraMatrices(camera->absoluteMatrix(), camera->angleOfView, 1.0f);
        DrawList list;
        list.build(view, eye);
        EXPECT_EQ(list.lights().size(), 1u);
        return !list.lights().empty() && standsAtTheEye(list.lights()[0], eye.eye);
    }

    ui::Viewport3D view;
    Camera* camera = nullptr;
};

} // namespace

TEST(HeadlightTest, OnlyASpotCarriedAtTheCamerasOwnPlaceIsAHeadlight)
{
    struct Case {
        const char* what;
        bool carried;
        LightType type;
        glm::vec3 position;
        bool headlight;
    };
    const Case cases[] = {
        {"a spot carried by the camera", true, LightType::Spot, {0, 0, 0}, true},
        {"a spot carried a hundredth of a unit ahead", true, LightType::Spot, {0, 0, 0.01f}, false},
        {"a point light carried by the camera", true, LightType::Point, {0, 0, 0}, false},
        {"a spot standing in the view", false, LightType::Spot, {10, -20, 30}, false},
    };
    for (const Case& c : cases) {
        Rig rig(c.carried, c.type, c.position);
        EXPECT_EQ(rig.lightAtTheEye(), c.headlight) << c.what;
    }
}
