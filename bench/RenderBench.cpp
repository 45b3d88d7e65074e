// Frame time of the plain full draw of a ground the size of the island's (a 512 x 512 grid in two layers,
// 524,288 vertices, 3,133,452 indices) at 800 x 480 with 4x multisampling (the main view's setting; the argument
// is the sample count, 1 shows what multisampling costs), from the overhead camera and from a low camera looking
// across it: the reference that level-of-detail drawing is measured against. Needs a display (make bench runs it
// under Xvfb with Mesa's software renderer).
#include "engine/render/Renderer.h"
#include "engine/scene/ShapeMeshes.h"
#include "support/GLContext.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace engine;
using namespace engine::scene;

constexpr int kWidth = 800, kHeight = 480;

// An island-like relief: a broad dome with ripples, 0 at the rim, both layers alike, face normals as the
// program computes them.
MeshData groundMesh()
{
    constexpr int n = 511;
    MeshData mesh = makePlaneMesh(n, n);
    const std::size_t layer = mesh.vertices().size() / 2;
    for (std::size_t k = 0; k < layer; ++k) {
        const float x = mesh.vertices()[k].position.x, y = mesh.vertices()[k].position.y;
        const float dome = std::max(0.0f, 1.0f - 4.0f * (x * x + y * y));
        const float h = 40.0f * dome + 4.0f * dome * std::sin(40.0f * x) * std::cos(33.0f * y);
        mesh.vertices()[k].position.z = h;
        mesh.vertices()[layer + k].position.z = h;
    }
    mesh.calcTangentBinormals();
    return mesh;
}

image::Bitmap groundTexture()
{
    image::Bitmap texture(1024, 1024);
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            texture.setPixel(x, y, {std::uint8_t(x / 4), std::uint8_t(160 + (x ^ y) % 64), std::uint8_t(y / 4), 255});
    texture.markChanged();
    return texture;
}

// The island's ground under a sun, in a view of the main window's size and settings.
struct GroundScene {
    GroundScene()
    {
        material.texture = groundTexture();
        material.ambient = 0xFF202020;
        material.specular = 0xFF606060;
        view.color = 0xFF5BD2FF;
        auto* world = view.emplaceChild<Dummy>("dmyMonde");
        auto* ground = world->emplaceChild<Mesh>("mSol");
        ground->setRotationAngleX(90);
        ground->data().assign(groundMesh());
        ground->data().setTerrain(true);
        ground->setMaterialSource(&material);
        ground->setSize(512, 512, 50);
        auto* sun = world->emplaceChild<Light>("lSoleil");
        sun->setPosition(glm::vec3(0, -425, 0));
        sun->setRotationAngleX(270);
        overhead = world->emplaceChild<Camera>("Camera3");
        overhead->setPosition(glm::vec3(0, -630, -5));
        overhead->setRotationAngleX(270);
        low = world->emplaceChild<Camera>("low");
        low->setPosition(glm::vec3(-60, -30, -200));
        low->setRotationAngleX(350); // 10 degrees down
    }

    LightMaterialSource material{"textureMesh"};
    ui::Viewport3D view;
    Camera* overhead = nullptr;
    Camera* low = nullptr;
};

void drawGround(benchmark::State& state, bool fromAbove)
{
    tidewick::testing::GLContext context;
    render::Renderer renderer;
    GroundScene scene;
    scene.view.camera = fromAbove ? scene.overhead : scene.low;
    scene.view.multisample = int(state.range(0));
    // The first frame uploads the mesh and the texture; frames after it are the steady state.
    renderer.render(scene.view, kWidth, kHeight);
    glFinish();
    for (auto _ : state) {
        renderer.render(scene.view, kWidth, kHeight);
        glFinish();
    }
}

void GroundFullDrawOverhead(benchmark::State& state)
{
    drawGround(state, true);
}
BENCHMARK(GroundFullDrawOverhead)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void GroundFullDrawLowCamera(benchmark::State& state)
{
    drawGround(state, false);
}
BENCHMARK(GroundFullDrawLowCamera)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

BENCHMARK_MAIN();
