// The ground drawn through its level of detail against every triangle of it, on Mesa's software GL: the same
// picture region by region from above and from three eyes, and no background showing through at chunk borders;
// multisampled and edge-filtered alike.
#include "engine/render/Renderer.h"
#include "engine/scene/ShapeMeshes.h"
#include "support/GLTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;
using namespace engine::scene;
using engine::image::Bitmap;

namespace {

constexpr int kWidth = 400, kHeight = 240;
constexpr AlphaColor kBackground = 0xFFFF00FF;

MeshData islandMesh()
{
    constexpr int n = 511;
    MeshData mesh = makePlaneMesh(n, n);
    const std::size_t layer = mesh.vertices().size() / 2;
    for (std::size_t k = 0; k < layer; ++k) {
        const float x = mesh.vertices()[k].position.x, y = mesh.vertices()[k].position.y;
        // Smooth where it meets the sea, as the blurred heightmap is.
        const float rise = std::max(0.0f, 1.0f - 4.0f * (x * x + y * y));
        const float dome = rise * rise;
        const float h = 40.0f * dome + 4.0f * dome * std::sin(40.0f * x) * std::cos(33.0f * y);
        mesh.vertices()[k].position.z = h;
        mesh.vertices()[layer + k].position.z = h;
    }
    mesh.calcTangentBinormals();
    return mesh;
}

Bitmap groundTexture()
{
    Bitmap texture(512, 512);
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            texture.setPixel(x, y, {std::uint8_t(x / 2), std::uint8_t(140 + (x / 16 + y / 16) % 2 * 60),
                                    std::uint8_t(y / 2), 255});
    texture.markChanged();
    return texture;
}

struct Eye {
    const char* name;
    glm::vec3 position;
    float turn, pitch;
};

// The island's ground under a sun, seen by both drawers through the same camera, smoothed the way the test's
// parameter forces.
class LodGroundGLTest : public tidewick::testing::GLTest, public ::testing::WithParamInterface<render::Antialiasing> {
protected:
    LodGroundGLTest()
    {
        material.texture = groundTexture();
        material.ambient = 0xFF303030;
        view.color = kBackground;
        auto* ground = view.emplaceChild<Mesh>("ground");
        ground->setRotationAngleX(90);
        ground->data().assign(islandMesh());
        ground->setMaterialSource(&material);
        ground->setSize(512, 512, 50);
        auto* sun = view.emplaceChild<Light>("sun");
        sun->setRotationAngleX(300);
        camera = view.emplaceChild<Camera>("camera");
        view.camera = camera;
    }

    void look(const Eye& eye)
    {
        camera->setPosition(eye.position);
        camera->setRotationAngleY(eye.turn);
        camera->setRotationAngleX(eye.pitch);
    }

    Bitmap frame(render::Renderer& renderer, int samples)
    {
        view.multisample = samples;
        renderer.render(view, kWidth, kHeight);
        return view.context->copyToBitmap(kWidth, kHeight);
    }

    LightMaterialSource material{"ground"};
    ui::Viewport3D view;
    Camera* camera = nullptr;
    render::Renderer full{render::LargeMeshDrawing::Full, GetParam()};
    render::Renderer levelOfDetail{render::LargeMeshDrawing::LevelOfDetail, GetParam()};
};

const Eye kEyes[] = {
    {"overhead", {0, -630, -5}, 0, 270},
    {"low in the south", {-60, -30, -200}, 0, 350},
    {"on the slope looking north", {20, -32, 150}, 180, 345},
    {"at the east shore looking west", {240, -6, 30}, 270, 355},
};

bool isBackground(engine::image::Rgba8 p)
{
    return p.r == 255 && p.g == 0 && p.b == 255;
}

// Mean colour of each of 10 x 6 regions and the share of pixels that differ by more than a faint step: the level
// of detail may move an edge or a highlight by up to a pixel (a band of at most 5% of a 40 x 40 region), never
// shift a region's colour by more than a faint step.
TEST_P(LodGroundGLTest, SamePictureRegionByRegionFromAboveAndFromThreeEyes)
{
    constexpr int kColumns = 10, kRows = 6;
    for (const Eye& eye : kEyes) {
        look(eye);
        const Bitmap reference = frame(full, 4);
        const Bitmap drawn = frame(levelOfDetail, 4);
        int groundPixels = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                groundPixels += !isBackground(reference.pixel(x, y));
        ASSERT_GT(groundPixels, kWidth * kHeight / 4) << eye.name << ": the ground should fill the picture";
        for (int ry = 0; ry < kRows; ++ry)
            for (int rx = 0; rx < kColumns; ++rx) {
                double sum[2][3] = {};
                int differing = 0, count = 0;
                for (int y = ry * kHeight / kRows; y < (ry + 1) * kHeight / kRows; ++y)
                    for (int x = rx * kWidth / kColumns; x < (rx + 1) * kWidth / kColumns; ++x) {
                        const auto a = reference.pixel(x, y), b = drawn.pixel(x, y);
                        const int channels[2][3] = {{a.r, a.g, a.b}, {b.r, b.g, b.b}};
                        int most = 0;
                        for (int c = 0; c < 3; ++c) {
                            sum[0][c] += channels[0][c];
                            sum[1][c] += channels[1][c];
                            most = std::max(most, std::abs(channels[0][c] - channels[1][c]));
                        }
                        differing += most > 24;
                        ++count;
                    }
                for (int c = 0; c < 3; ++c)
                    EXPECT_LE(std::abs(sum[0][c] - sum[1][c]) / count, 4.0)
                        << eye.name << ", region (" << rx << ", " << ry << "), channel " << c;
                EXPECT_LE(differing, count / 20) << eye.name << ", region (" << rx << ", " << ry << ")";
            }
    }
}

// Without multisampling a single missing pixel shows: no background pixel with ground on both sides of it (a
// crack), where every triangle drawn shows ground. The silhouette against the sky may move by under a pixel.
TEST_P(LodGroundGLTest, NoBackgroundShowsThroughTheGround)
{
    for (const Eye& eye : kEyes) {
        look(eye);
        const Bitmap reference = frame(full, 0);
        const Bitmap drawn = frame(levelOfDetail, 0);
        int holes = 0;
        int ground = 0;
        const auto groundAt = [&](int x, int y) { return !isBackground(drawn.pixel(x, y)); };
        for (int y = 1; y + 1 < kHeight; ++y)
            for (int x = 1; x + 1 < kWidth; ++x) {
                ground += groundAt(x, y);
                const bool enclosed = (groundAt(x - 1, y) && groundAt(x + 1, y)) || (groundAt(x, y - 1) && groundAt(x, y + 1));
                holes += !groundAt(x, y) && enclosed && !isBackground(reference.pixel(x, y));
            }
        EXPECT_EQ(holes, 0) << eye.name;
        EXPECT_GT(ground, kWidth * kHeight / 4) << eye.name;
    }
}

INSTANTIATE_TEST_SUITE_P(EachAntialiasing, LodGroundGLTest,
                         ::testing::Values(render::Antialiasing::Multisample, render::Antialiasing::EdgeFilter),
                         [](const ::testing::TestParamInfo<render::Antialiasing>& info) {
                             return info.param == render::Antialiasing::Multisample ? "Multisample" : "EdgeFilter";
                         });

} // namespace
