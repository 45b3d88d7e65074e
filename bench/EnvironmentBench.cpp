// Cost of the living environment per render of the sea: the three passes, and what the user-interface thread
// pays per frame (publishing the previous batch, the cloud pass, starting the next batch). Run from the repo
// root: the form reads ./textures.
#include "app/Principale.h"
#include "engine/render/Context3D.h"
#include "engine/scene/ShapeMeshes.h"
#include "environment/AnimerSurface.h"
#include "environment/EnvironmentPasses.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using Horloge = std::chrono::steady_clock;

class ContexteMuet : public engine::render::Context3D {
public:
    void drawLines(const engine::scene::MeshData&, const engine::scene::MaterialSource*, float) override {}
};

// The sea pass as the background thread runs it: 2601 heights, then normals over 5000 triangles.
void PasseMer(benchmark::State& state)
{
    engine::scene::MeshData mer = engine::scene::makePlaneMesh(50, 50);
    float temps = 0;
    for (auto _ : state) {
        environment::animerMaillage(mer, {0, 0, -22}, {25, 25, 0}, {0.007f, 0.1f, 5}, 50, temps);
        benchmark::DoNotOptimize(mer.vertices().data());
    }
}
BENCHMARK(PasseMer)->Unit(benchmark::kMicrosecond);

void PasseDrapeau(benchmark::State& state)
{
    engine::scene::MeshData drapeau = engine::scene::makePlaneMesh(6, 6);
    float temps = 0;
    for (auto _ : state) {
        environment::animerMaillage(drapeau, {}, {3, 3, 0}, {0.001f, 0.9f, 20}, 6, temps);
        benchmark::DoNotOptimize(drapeau.vertices().data());
    }
}
BENCHMARK(PasseDrapeau)->Unit(benchmark::kMicrosecond);

// The cloud pass with the slider at its maximum and every cloud made: 250 planes drifting.
void PasseNuages250(benchmark::State& state)
{
    const auto forme = std::make_unique<TfPrincipale>("./textures");
    forme->tbNuages->setValue(250);
    for (int k = 0; k < 250; ++k)
        forme->AnimerNuages();
    for (auto _ : state)
        forme->AnimerNuages();
}
BENCHMARK(PasseNuages250)->Unit(benchmark::kMicrosecond);

// Publishing one batch and starting the next, with the background pass already done (the normal case when a
// frame takes longer than a sea pass): the swap and the hand-over only.
void PublicationSeule(benchmark::State& state)
{
    engine::scene::Plane mer, drapeau;
    mer.setSubdivisionsWidth(50);
    mer.setSubdivisionsHeight(50);
    drapeau.setSubdivisionsWidth(6);
    drapeau.setSubdivisionsHeight(6);
    float temps = 0;
    environment::EnvironmentPasses passes(temps, [] {});
    const environment::SurfacePass sMer{&mer, {0, 0, -22}, {25, 25, 0}, {0.007f, 0.1f, 5}, 50};
    const environment::SurfacePass sDrapeau{&drapeau, {}, {3, 3, 0}, {0.001f, 0.9f, 20}, 6};
    passes.render(sMer, sDrapeau);
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto debut = Horloge::now();
        passes.render(sMer, sDrapeau);
        state.SetIterationTime(std::chrono::duration<double>(Horloge::now() - debut).count());
    }
}
BENCHMARK(PublicationSeule)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

// The whole user-interface cost of one render of the sea on the form, 250 clouds drifting, overlay off, at
// 500 frames a second (the background pass has had 2 ms).
void PMerRenderSurLeFilDeLInterface(benchmark::State& state)
{
    const auto forme = std::make_unique<TfPrincipale>("./textures");
    forme->tbNuages->setValue(250);
    ContexteMuet contexte;
    for (int k = 0; k < 252; ++k)
        forme->pMerRender(*forme->pMer, contexte);
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto debut = Horloge::now();
        forme->pMerRender(*forme->pMer, contexte);
        state.SetIterationTime(std::chrono::duration<double>(Horloge::now() - debut).count());
    }
}
BENCHMARK(PMerRenderSurLeFilDeLInterface)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

// Renders back to back with no frame time in between: the render waits for the previous batch, so this is the
// rate at which rendering outruns the background thread, with nothing queued.
void PMerRenderSansPause(benchmark::State& state)
{
    const auto forme = std::make_unique<TfPrincipale>("./textures");
    forme->tbNuages->setValue(250);
    ContexteMuet contexte;
    for (int k = 0; k < 252; ++k)
        forme->pMerRender(*forme->pMer, contexte);
    for (auto _ : state)
        forme->pMerRender(*forme->pMer, contexte);
}
BENCHMARK(PMerRenderSansPause)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
