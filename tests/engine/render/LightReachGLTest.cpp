// A flat mesh is drawn without the lights that cannot reach the side the eye sees: its picture must be the one
// drawn with every light (to the last bit's rounding), whichever side it is seen from and however the lights stand.
#include "engine/render/Context3D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FlatSurface.h"
#include "engine/scene/ShapeMeshes.h"
#include "support/GLTest.h"
#include "support/PictureDifference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;
using namespace engine::scene;
using engine::image::Bitmap;
using engine::image::Rgba8;
using tidewick::testing::largestDifference;

namespace {

constexpr int kWidth = 120, kHeight = 90;
constexpr Rgba8 kBackground{0, 0, 255, 255};

// A picture whose every texel differs from its neighbours, so that any change of lighting shows.
Bitmap checkedPicture()
{
    Bitmap picture(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixel(
                x, y,
                Rgba8{std::uint8_t(40 + 13 * x), std::uint8_t(60 + 11 * y), std::uint8_t((x + y) % 2 ? 220 : 90), 255});
    return picture;
}

// The plane's mesh with one more triangle of no area, its corners a little off the plane: it draws no pixel and
// leaves the size and the stretch as they were, but the mesh is no longer flat, so every light is kept.
MeshData withEveryLight(const MeshData& plane)
{
    std::vector<Vertex> vertices = plane.vertices();
    std::vector<std::uint32_t> indices = plane.indices();
    Vertex off = vertices.front();
    off.position.z = 5e-5f;
    const auto k = std::uint32_t(vertices.size());
    vertices.push_back(off);
    indices.insert(indices.end(), {k, k, k});
    MeshData mesh;
    mesh.assign(std::move(vertices), std::move(indices));
    return mesh;
}

// A shiny, textured plane 40 units wide at height 0, turned 90 degrees about X (its +Z is world up, -Y), under a
// sun, a lamp and a spot, seen by a camera looking at it at a slant.
class LightReachGLTest : public tidewick::testing::GLTest {
protected:
    LightReachGLTest()
    {
        view.color = 0xFF0000FF;
        camera = view.emplaceChild<Camera>("camera");
        view.camera = camera;
        material.texture = checkedPicture();
        material.ambient = 0xFF303030;
        material.specular = 0xFFA0A0A0;
        material.shininess = 12;
        plane = view.emplaceChild<Mesh>("plane");
        plane->setMaterialSource(&material);
        plane->setSize(40, 40, 1);
        sun = view.emplaceChild<Light>("sun");
        lamp = view.emplaceChild<Light>("lamp");
        lamp->lightType = LightType::Point;
        lamp->color = 0xFFFF8040;
        spot = view.emplaceChild<Light>("spot");
        spot->lightType = LightType::Spot;
        spot->color = 0xFF40FF80;
        spot->spotCutOff = 40;
        spot->spotExponent = 2;
    }

    Bitmap frame()
    {
        renderer.render(view, kWidth, kHeight);
        return view.context->copyToBitmap(kWidth, kHeight);
    }

    LightMaterialSource material{"shiny"};
    render::Renderer renderer;
    ui::Viewport3D view;
    Camera* camera = nullptr;
    Mesh* plane = nullptr;
    Light* sun = nullptr;
    Light* lamp = nullptr;
    Light* spot = nullptr;
};

} // namespace

TEST_F(LightReachGLTest, AFlatMeshLooksAsWithEveryLightFromEitherSide)
{
    struct Case {
        const char* what;
        // The plane's turn about X: 90 lies flat, more tilts it.
        float planeTurn;
        // -1 draws it mirrored, through a negative width.
        float mirror;
        bool twoSide;
        // Camera height (negative is up) and its turn about X: 270 looks down, 90 up, each tilted a little.
        float eyeY, eyeTurn;
        // The sun's turn about X (270 shines down, 90 up); the lamp's and the spot's heights, the spot shining
        // down (270) or up (90).
        float sunTurn, lampY, spotY, spotTurn;
    };
    const Case cases[] = {
        {"all above, seen from above", 90, 1, false, -45, 290, 270, -8, -12, 270},
        {"all above, seen from below", 90, 1, true, 45, 70, 270, -8, -12, 270},
        {"all below, seen from above", 90, 1, true, -45, 290, 90, 8, 12, 90},
        {"sun above, lamp and spot below, seen from below", 90, 1, true, 45, 70, 270, 8, 12, 90},
        {"all above, the lower layer seen from below", 90, 1, false, 45, 70, 270, -8, -12, 270},
        {"tilted plane, sun above, lamp below, seen from below", 115, 1, true, 45, 70, 270, 8, -12, 270},
        {"sun grazing the plane, seen from above", 90, 1, true, -45, 290, 180.02f, -8, 12, 90},
        {"mirrored, all above, seen from below", 90, -1, true, 45, 70, 270, -8, -12, 270},
        {"mirrored, tilted, sun above, lamp below, seen from above", 115, -1, false, -45, 290, 270, 8, -12, 270},
        {"spot above shining up, seen from above", 90, 1, false, -45, 290, 270, -8, -12, 90},
        {"spot below shining down, seen from below", 90, 1, true, 45, 70, 90, 8, 12, 270},
        {"spot just above, shining a little down towards the middle", 90, 1, false, -45, 290, 270, -8, -3, 200},
        {"spot just above, shining a little down away from the middle", 90, 1, false, -45, 290, 270, -8, -3, 340},
    };
    const MeshData flat = makePlaneMesh(6, 6);
    const MeshData reference = withEveryLight(flat);
    ASSERT_TRUE(flatSurface(flat));
    ASSERT_FALSE(flatSurface(reference));
    for (const Case& c : cases) {
        plane->setRotationAngleX(c.planeTurn);
        plane->setSize(40 * c.mirror, 40, 1);
        plane->twoSide = c.twoSide;
        camera->setPosition(glm::vec3(0, c.eyeY, -8));
        camera->setRotationAngleX(c.eyeTurn);
        sun->setRotationAngleX(c.sunTurn);
        lamp->setPosition(glm::vec3(6, c.lampY, 4));
        spot->setPosition(glm::vec3(-3, c.spotY, 2));
        spot->setRotationAngleX(c.spotTurn);

        plane->data().assign(flat);
        const Bitmap drawnFlat = frame();
        plane->data().assign(reference);
        const Bitmap drawnWithEveryLight = frame();
        const Rgba8 centre = drawnFlat.pixel(kWidth / 2, kHeight / 2);
        EXPECT_NE(centre, kBackground) << c.what << ": the plane fills the middle of the view";
        // The two programs sum the same terms, but compiled apart they may round a last bit differently.
        EXPECT_LE(largestDifference(drawnFlat, drawnWithEveryLight), 1) << c.what;
    }
}
