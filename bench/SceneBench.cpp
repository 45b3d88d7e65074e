// Frame time of the island's whole scene as the program draws it (main view and minimap at design size, 4x
// multisampling, or one sample and the edge filter), from the walker's eye and from the overhead camera, beside
// the brute-force draw of the full two-layer ground alone from the same eye, measured in one run so that their
// ratio holds on any machine; the same frame with the ground at the one-pixel level of detail beside the
// program's three-pixel morphing one; the parts of the frame (ground, sea, sky, clouds, minimap) by taking them out
// one at a time, the edge filter's pass alone, and the eye's frame by day and by night. Run from the repo root (the
// form reads ./textures) under scripts/with-xvfb.sh.
#include "app/Principale.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/CameraMatrices.h"
#include "engine/render/detail/EdgeFilter.h"
#include "engine/render/detail/GlObjects.h"
#include "engine/render/detail/TerrainLod.h"
#include "engine/ui/DockLayout.h"
#include "support/GLContext.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace {

using engine::render::Antialiasing;
using engine::render::Renderer;
using engine::render::TerrainDrawing;

int pixels(float v)
{
    return int(std::lround(v));
}

// The form after its first tick (minimap taken, walker's camera on, sky shown) with 30 clouds drifting, and a
// second view holding only a copy of its ground under one sun, seen through the same camera.
struct Island {
    Island()
    {
        forme->tbNuages->setValue(30);
        engine::ui::dockLayout(*forme);
        frame(renderer);
        // Its first frame builds its own copies of the ground and its level of detail.
        frame(filtered);
        forme->animationClock.reset(0);
        for (int k = 1; k <= 40; ++k)
            forme->animationClock.advance(0.01 * k);
        for (int k = 0; k < 40; ++k)
            forme->AnimerNuages();

        auto* sol = groundView.emplaceChild<engine::scene::Mesh>("sol");
        sol->setRotationAngleX(90);
        sol->data().assign(forme->mSol->data());
        sol->setMaterialSource(forme->textureMesh);
        sol->setSize(512, 512, 50);
        auto* soleil = groundView.emplaceChild<engine::scene::Light>("soleil");
        soleil->setRotationAngleX(270);
        groundView.color = forme->viewport->color;
        groundView.multisample = forme->viewport->multisample;
        // Its level of detail built and its programs compiled before any timing.
        frame(onePixelGround);
    }

    // One frame of the program's views: the main view, then the minimap; `samples` is what both views ask for.
    void frame(Renderer& r, int samples = 4)
    {
        step();
        forme->viewport->multisample = samples;
        forme->viewportCarte->multisample = samples;
        for (engine::ui::Viewport3D* v : {forme->viewport, forme->viewportCarte})
            if (v->visible)
                r.render(*v, pixels(v->bounds.width), pixels(v->bounds.height));
        glFinish();
    }

    void groundFrame(Renderer& r, engine::scene::Camera* camera)
    {
        step();
        groundView.camera = camera;
        r.render(groundView, pixels(forme->viewport->bounds.width), pixels(forme->viewport->bounds.height));
        glFinish();
    }

    // The walker and the overhead camera move a hair between frames, there and back, as on a walk: no view keeps
    // its last picture and the ground chooses its levels anew, as they do for an eye on the move.
    void step()
    {
        hair = -hair;
        engine::scene::Object3D* const moved[] = {forme->dmyJoueur, forme->dmyPositionJoueurCarte, forme->Camera3};
        for (engine::scene::Object3D* o : moved)
            o->setPositionX(o->position().x + hair);
    }

    // How the ground's level of detail sees the ground through `camera` in the main view.
    engine::render::TerrainLodView groundSeenBy(engine::scene::Camera* camera, bool cullHidden) const
    {
        const float width = forme->viewport->bounds.width, height = forme->viewport->bounds.height;
        const engine::render::CameraMatrices m = engine::render::cameraMatrices(
            camera->absoluteMatrix(), camera->angleOfView, width / height, camera->depth);
        const engine::scene::Mesh& sol = *forme->mSol;
        const engine::scene::Stretch s = engine::scene::stretchOnto(sol.data().boundingBox(), {512, 512, 50});
        engine::render::TerrainLodView v;
        v.model = glm::scale(glm::translate(sol.absoluteMatrix(), s.offset), s.scale);
        v.viewProjection = m.viewProjection;
        v.eye = m.eye;
        v.pixelsPerRadian = 0.5f * float(pixels(height)) * m.projection[1][1];
        v.pixelTolerance = engine::render::TerrainLod::kMorphingPixelTolerance;
        v.morphing = true;
        v.cullHidden = cullHidden;
        return v;
    }

    tidewick::testing::GLContext context;
    // Both ways of smoothing forced, so that a run compares them on any GL; the program's morphing ground but
    // where named.
    Renderer renderer{TerrainDrawing::MorphingLevelOfDetail, Antialiasing::Multisample};
    Renderer filtered{TerrainDrawing::MorphingLevelOfDetail, Antialiasing::EdgeFilter};
    Renderer onePixelGround{TerrainDrawing::LevelOfDetail, Antialiasing::Multisample};
    Renderer bruteForce{TerrainDrawing::Full, Antialiasing::Multisample};
    Renderer withHiddenChunks{TerrainDrawing::MorphingLevelOfDetailWithHiddenChunks, Antialiasing::Multisample};
    std::unique_ptr<TfPrincipale> forme = std::make_unique<TfPrincipale>("./textures");
    engine::ui::Viewport3D groundView;
    float hair = 1e-3f;
};

// Frames are timed by the wall clock; the CPU column is the whole process's CPU time, the renderer's threads
// included, which moves less than the wall time when other work shares the machine.
void frameTiming(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(2);
}

Island& island()
{
    static Island instance;
    return instance;
}

// The whole scene's frame through one camera, drawn one way: a renderer and the samples its views ask for.
struct SceneFrame {
    const char* name;
    bool overhead;
    Renderer Island::*renderer;
    int samples;
};

// Registered in this order, under these names, which the summary reads.
const SceneFrame kSceneFrames[] = {
    {"EyeWholeScene", false, &Island::renderer, 4},
    {"EyeWholeSceneEdgeFilter", false, &Island::filtered, 4},
    {"EyeWholeSceneOneSample", false, &Island::renderer, 1},
    // The reference level of detail (a pixel, switching at once) against the program's (three pixels, morphing).
    {"EyeWholeSceneOnePixelGround", false, &Island::onePixelGround, 4},
    // The ground's chunks that the ground itself hides drawn too.
    {"EyeWholeSceneWithHiddenChunks", false, &Island::withHiddenChunks, 4},
    {"EyeWholeSceneBruteForceGround", false, &Island::bruteForce, 4},
    {"OverheadWholeScene", true, &Island::renderer, 4},
    {"OverheadWholeSceneEdgeFilter", true, &Island::filtered, 4},
};

void WholeScene(benchmark::State& state, const SceneFrame& frame)
{
    Island& i = island();
    i.forme->viewport->camera = frame.overhead ? i.forme->Camera3 : i.forme->Camera1;
    for (auto _ : state)
        i.frame(i.*frame.renderer, frame.samples);
    i.forme->viewport->camera = i.forme->Camera1;
}

// The filter's pass alone over the eye's one-sample picture, at the main view's size.
void EdgeFilterPass(benchmark::State& state)
{
    Island& i = island();
    TfPrincipale& f = *i.forme;
    f.viewport->camera = f.Camera1;
    f.viewport->multisample = 1;
    const int width = pixels(f.viewport->bounds.width), height = pixels(f.viewport->bounds.height);
    const unsigned picture = i.renderer.render(*f.viewport, width, height);
    const engine::render::EdgeFilter filter;
    const auto filteredColour = engine::render::gl::Texture::create();
    glBindTexture(GL_TEXTURE_2D, filteredColour.name());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    const auto marks = engine::render::gl::Renderbuffer::create();
    glBindRenderbuffer(GL_RENDERBUFFER, marks.name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    const auto target = engine::render::gl::Framebuffer::create();
    glBindFramebuffer(GL_FRAMEBUFFER, target.name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, filteredColour.name(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, marks.name());
    // The first draw compiles the programs' code for this state, once per run.
    filter.apply(picture, target.name(), {0, 0, width, height});
    glFinish();
    for (auto _ : state) {
        filter.apply(picture, target.name(), {0, 0, width, height});
        glFinish();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    f.viewport->multisample = 4;
}
BENCHMARK(EdgeFilterPass)->Apply(frameTiming);

void EyeGroundAloneBruteForce(benchmark::State& state)
{
    Island& i = island();
    for (auto _ : state)
        i.groundFrame(i.bruteForce, i.forme->Camera1);
}
BENCHMARK(EyeGroundAloneBruteForce)->Apply(frameTiming);

void EyeGroundAloneLevelOfDetail(benchmark::State& state)
{
    Island& i = island();
    for (auto _ : state)
        i.groundFrame(i.renderer, i.forme->Camera1);
}
BENCHMARK(EyeGroundAloneLevelOfDetail)->Apply(frameTiming);

void OverheadGroundAloneBruteForce(benchmark::State& state)
{
    Island& i = island();
    for (auto _ : state)
        i.groundFrame(i.bruteForce, i.forme->Camera3);
}
BENCHMARK(OverheadGroundAloneBruteForce)->Apply(frameTiming);

void OverheadGroundAloneLevelOfDetail(benchmark::State& state)
{
    Island& i = island();
    for (auto _ : state)
        i.groundFrame(i.renderer, i.forme->Camera3);
}
BENCHMARK(OverheadGroundAloneLevelOfDetail)->Apply(frameTiming);

// One part of the eye's frame ("sea", "sky", "clouds" or "minimap"; "" for none) taken out for as long as it lives.
class PartTakenOut {
public:
    PartTakenOut(TfPrincipale& f, const std::string& part)
    {
        if (part == "sea")
            hidden_ = {f.pMer, f.pMerFond};
        else if (part == "sky")
            hidden_ = {f.sCiel};
        else if (part == "clouds")
            hidden_ = {f.dmyNuages};
        else if (part == "minimap")
            hiddenView_ = f.viewportCarte;
        show(false);
    }
    ~PartTakenOut() { show(true); }
    PartTakenOut(const PartTakenOut&) = delete;
    PartTakenOut& operator=(const PartTakenOut&) = delete;

private:
    void show(bool shown)
    {
        for (auto* o : hidden_)
            o->setVisible(shown);
        if (hiddenView_)
            hiddenView_->visible = shown;
    }

    std::vector<engine::scene::Object3D*> hidden_;
    engine::ui::Viewport3D* hiddenView_ = nullptr;
};

// The eye's frame with one part taken out: what is left over the whole frame is that part's cost.
void EyeWithout(benchmark::State& state, const std::string& part)
{
    Island& i = island();
    const PartTakenOut out(*i.forme, part);
    for (auto _ : state)
        i.frame(i.renderer);
}
BENCHMARK_CAPTURE(EyeWithout, sea, std::string("sea"))->Apply(frameTiming);
BENCHMARK_CAPTURE(EyeWithout, sky, std::string("sky"))->Apply(frameTiming);
BENCHMARK_CAPTURE(EyeWithout, clouds, std::string("clouds"))->Apply(frameTiming);
BENCHMARK_CAPTURE(EyeWithout, minimap, std::string("minimap"))->Apply(frameTiming);

// The ground's level of detail choosing its chunks for one view, with or without leaving out the hidden ones: the
// difference is the occlusion cull's own cost. Two eyes a hair apart take turns, as on a walk: the same view again
// would keep its last choice.
void GroundSelection(benchmark::State& state, bool overhead, bool cullHidden)
{
    Island& i = island();
    const engine::scene::MeshData& sol = i.forme->mSol->data();
    static engine::render::TerrainLod lod(sol, *engine::render::TerrainLod::planeSubdivisions(sol));
    engine::render::TerrainLodView views[2];
    views[0] = views[1] = i.groundSeenBy(overhead ? i.forme->Camera3 : i.forme->Camera1, cullHidden);
    views[1].eye.x += 1e-3f;
    std::size_t turn = 0;
    for (auto _ : state) {
        lod.select(views[turn ^= 1]);
        benchmark::DoNotOptimize(lod.triangles().data());
    }
}
BENCHMARK_CAPTURE(GroundSelection, eye, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GroundSelection, eye_with_hidden_chunks, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GroundSelection, overhead, true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GroundSelection, overhead_with_hidden_chunks, true, false)->Unit(benchmark::kMicrosecond);

// Start-up work of the renderer at its first frame: the ground's chunks, levels and errors.
void GroundLevelOfDetailBuild(benchmark::State& state)
{
    const engine::scene::MeshData& sol = island().forme->mSol->data();
    const int n = *engine::render::TerrainLod::planeSubdivisions(sol);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::render::TerrainLod(sol, n));
}
BENCHMARK(GroundLevelOfDetailBuild)->Unit(benchmark::kMillisecond);

// Keeps each run's real time per iteration, in milliseconds, for the summary table.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                milliseconds[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
                    run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> milliseconds;
};

// What a GL query of `kind` counts while the renderer draws the ground alone through `camera`.
long countedForTheGround(Renderer& r, engine::scene::Camera* camera, GLenum kind)
{
    Island& i = island();
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(kind, query);
    i.groundFrame(r, camera);
    glEndQuery(kind);
    GLuint count = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
    glDeleteQueries(1, &query);
    return long(count);
}

long groundTrianglesFromTheEye(Renderer& r)
{
    return countedForTheGround(r, island().forme->Camera1, GL_PRIMITIVES_GENERATED);
}

// How often the ground's vertex stage runs from the eye (a vertex the GL's cache misses runs again); -1 where the
// GL cannot count it.
long groundVertexShadingsFromTheEye(Renderer& r)
{
    if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query"))
        return -1;
    return countedForTheGround(r, island().forme->Camera1, GL_VERTEX_SHADER_INVOCATIONS_ARB);
}

// How often the ground's fragment stage starts through `camera` at one sample, unsmoothed: per pixel of the view,
// and per pixel the ground covers with its nearest fragments; -1 where the GL cannot count it. llvmpipe starts it on
// whole blocks of pixels wherever a triangle touches a block, and counts every pixel of the block, those outside
// the triangle and those its early depth test then drops included: from overhead, where the ground hides nothing
// of itself, the count per covered pixel is how much of the fragment stage's work its many small triangles waste.
std::pair<double, double> groundFragmentShadingsPerPixel(engine::scene::Camera* camera)
{
    if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query"))
        return {-1, -1};
    Island& i = island();
    const int samples = i.groundView.multisample;
    i.groundView.multisample = 0;
    const double runs = double(countedForTheGround(i.renderer, camera, GL_FRAGMENT_SHADER_INVOCATIONS_ARB));
    const double passed = double(countedForTheGround(i.renderer, camera, GL_SAMPLES_PASSED));
    i.groundView.multisample = samples;
    const engine::ui::Viewport3D& v = *i.forme->viewport;
    return {runs / double(pixels(v.bounds.width) * pixels(v.bounds.height)), runs / passed};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median of each list of samples, in order.
std::vector<double> mediansOf(std::vector<std::vector<double>> samples)
{
    std::vector<double> medians;
    for (std::vector<double>& s : samples)
        medians.push_back(median(std::move(s)));
    return medians;
}

// The wall milliseconds that `draw` takes.
template <class Draw>
double wallMilliseconds(Draw draw)
{
    const auto start = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double cpuSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct FrameTimes {
    double wall = 0, cpu = 0;
};

// Whole eye frames of the two levels of detail in turn, so that the load of other work on the machine weighs on
// both alike: the median wall and process CPU milliseconds of each, three-pixel morphing first.
std::pair<FrameTimes, FrameTimes> alternatingEyeFrames(int rounds)
{
    Island& i = island();
    i.forme->viewport->camera = i.forme->Camera1;
    std::vector<double> wall[2], cpu[2];
    Renderer* renderers[2] = {&i.renderer, &i.onePixelGround};
    for (int k = 0; k < rounds; ++k)
        for (int r = 0; r < 2; ++r) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = cpuSeconds();
            i.frame(*renderers[r]);
            cpu[r].push_back((cpuSeconds() - cpuStart) * 1000.0);
            wall[r].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    return {{median(wall[0]), median(cpu[0])}, {median(wall[1]), median(cpu[1])}};
}

// The program's own eye frame (one sample and the edge filter) whole, then with each part taken out in turn, frames
// drawn in turn so that the machine's load weighs on all alike: the median wall milliseconds of each, the whole
// frame first, then without the sea, the sky, the clouds and the minimap, then the ground drawn alone.
std::vector<double> filteredEyeFrameParts(int rounds)
{
    Island& i = island();
    TfPrincipale& f = *i.forme;
    f.viewport->camera = f.Camera1;
    const std::vector<std::string> takenOut = {"", "sea", "sky", "clouds", "minimap"};
    const std::size_t groundAlone = takenOut.size();
    std::vector<std::vector<double>> wall(takenOut.size() + 1);
    for (int k = 0; k < rounds; ++k)
        for (std::size_t part = 0; part < wall.size(); ++part)
            wall[part].push_back(wallMilliseconds([&] {
                if (part == groundAlone) {
                    i.groundFrame(i.filtered, f.Camera1);
                } else {
                    const PartTakenOut out(f, takenOut[part]);
                    i.frame(i.filtered);
                }
            }));
    return mediansOf(std::move(wall));
}

// Turns the sun's rig to `angle` (0 is noon, 180 midnight) as the day and night cycle does, through dusk so that
// the town's lights come on or go off as they do when the hour passes.
void setHour(TfPrincipale& f, float angle)
{
    for (const float a : {90.0f, angle}) {
        f.dmySoleil->setRotationAngleZ(a);
        f.faniJourNuitProcess();
    }
}

// The program's eye frame (one sample and the edge filter) by day, by night, and by night with the torch on,
// frames drawn in turn: the median wall milliseconds of each. Leaves the island at noon, the torch off.
std::vector<double> dayAndNightEyeFrames(int rounds)
{
    Island& i = island();
    TfPrincipale& f = *i.forme;
    f.viewport->camera = f.Camera1;
    struct Hour {
        float angle;
        bool torch;
    };
    const Hour hours[] = {{0, false}, {180, false}, {180, true}};
    std::vector<std::vector<double>> wall(std::size(hours));
    for (int k = 0; k < rounds; ++k)
        for (std::size_t h = 0; h < std::size(hours); ++h) {
            setHour(f, hours[h].angle);
            f.lJoueur->enabled = hours[h].torch;
            wall[h].push_back(wallMilliseconds([&] { i.frame(i.filtered); }));
        }
    setHour(f, 0);
    f.lJoueur->enabled = false;
    return mediansOf(std::move(wall));
}

// The program's eye frame (one sample and the edge filter, by day) taken apart by thread: the median wall
// milliseconds, the CPU milliseconds of this thread (which issues the draws: the vertex stage, setting up and
// sorting triangles into tiles) and those of the renderer's other threads (which shade the tiles).
struct ThreadShares {
    double wall = 0, issuing = 0, rasterising = 0;
};

ThreadShares eyeFrameByThread(int rounds)
{
    Island& i = island();
    i.forme->viewport->camera = i.forme->Camera1;
    setHour(*i.forme, 0);
    std::vector<double> wall, issuing, rasterising;
    for (int k = 0; k < rounds; ++k) {
        const double processStart = cpuSeconds(), threadStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        wall.push_back(wallMilliseconds([&] { i.frame(i.filtered); }));
        const double thread = (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart) * 1000.0;
        issuing.push_back(thread);
        rasterising.push_back((cpuSeconds() - processStart) * 1000.0 - thread);
    }
    return {median(wall), median(issuing), median(rasterising)};
}

// The program started from the repo root, told to report its first frame and end.
double startToFirstFrameMs(const char* self)
{
    const std::string program = std::filesystem::path(self).parent_path().parent_path() / "sorvane4";
    FILE* out = popen(("TIDEWICK_TRACE_STARTUP=exit '" + program + "' 2>&1").c_str(), "r");
    if (!out)
        return -1;
    char line[256];
    double ms = -1;
    while (std::fgets(line, sizeof line, out))
        std::sscanf(line, "first frame after %lf ms", &ms);
    pclose(out);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (const SceneFrame& frame : kSceneFrames)
        benchmark::RegisterBenchmark(frame.name, WholeScene, frame)->Apply(frameTiming);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::map<std::string, double>& ms = collector.milliseconds;

    // The pure start-up work: decoding every image and building the ground (the form's creation, no window).
    double cpuStart = 1e9;
    for (int k = 0; k < 3; ++k) {
        const double before = cpuSeconds();
        const auto forme = std::make_unique<TfPrincipale>("./textures");
        cpuStart = std::min(cpuStart, (cpuSeconds() - before) * 1000.0);
    }
    double startUp = 1e9;
    for (int k = 0; k < 3; ++k)
        startUp = std::min(startUp, startToFirstFrameMs(argv[0]));

    const auto [morphingFrame, onePixelFrame] = alternatingEyeFrames(15);
    const std::vector<double> parts = filteredEyeFrameParts(9);
    const std::vector<double> hours = dayAndNightEyeFrames(15);
    const ThreadShares byThread = eyeFrameByThread(31);

    // Peak memory of a process holding the island, 250 clouds and both renderers.
    island().forme->tbNuages->setValue(250);
    for (int k = 0; k < 250; ++k)
        island().forme->AnimerNuages();
    island().frame(island().renderer);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    const long morphingTriangles = groundTrianglesFromTheEye(island().renderer);
    const long onePixelTriangles = groundTrianglesFromTheEye(island().onePixelGround);
    const long vertexShadings = groundVertexShadingsFromTheEye(island().renderer);
    const auto [fragmentShadingsFromTheEye,
                fromTheEyePerCovered] = groundFragmentShadingsPerPixel(island().forme->Camera1);
    const auto [fragmentShadingsFromOverhead,
                fromOverheadPerCovered] = groundFragmentShadingsPerPixel(island().forme->Camera3);
    // The ground's triangles and chunks drawn from the eye, with and without the chunks hidden behind the ground.
    const engine::scene::MeshData& sol = island().forme->mSol->data();
    engine::render::TerrainLod lod(sol, *engine::render::TerrainLod::planeSubdivisions(sol));
    const auto drawn = [&](bool cullHidden) {
        lod.select(island().groundSeenBy(island().forme->Camera1, cullHidden));
        std::size_t indices = 0;
        for (const engine::render::IndexRange& r : lod.triangles())
            indices += r.count;
        return indices / 3;
    };
    const std::size_t allTriangles = drawn(false), culledTriangles = drawn(true);
    std::vector<std::uint32_t> drawnVertices;
    for (const engine::render::IndexRange& r : lod.triangles())
        drawnVertices.insert(drawnVertices.end(), lod.indices().begin() + std::ptrdiff_t(r.first),
                             lod.indices().begin() + std::ptrdiff_t(r.first + r.count));
    std::sort(drawnVertices.begin(), drawnVertices.end());
    const auto distinctVertices = std::unique(drawnVertices.begin(), drawnVertices.end()) - drawnVertices.begin();
    const auto chunks = [](const std::vector<std::uint8_t>& flags) {
        return std::accumulate(flags.begin(), flags.end(), 0);
    };
    const int inView = chunks(lod.chunkVisible()), hiddenChunks = chunks(lod.chunkHidden());

    const double eye = ms["EyeWholeScene"], brute = ms["EyeGroundAloneBruteForce"];
    const double eyeFiltered = ms["EyeWholeSceneEdgeFilter"], eyeOneSample = ms["EyeWholeSceneOneSample"];
    std::printf("\n| Figure | Value | Goal |\n|---|---|---|\n");
    std::printf("| Whole scene from the eye, 800 x 480, 4x MSAA | %.1f ms (%.0f fps) | >= 60 fps |\n", eye, 1000 / eye);
    std::printf("| Whole scene from the eye, one sample + edge filter | %.1f ms (%.0f fps) | >= 60 fps |\n",
                eyeFiltered, 1000 / eyeFiltered);
    std::printf("| Whole scene from the eye, one sample, unsmoothed | %.1f ms (%.0f fps) | reference |\n", eyeOneSample,
                1000 / eyeOneSample);
    std::printf("| Edge filter's pass alone, 800 x 480 | %.1f ms | a few ms |\n", ms["EdgeFilterPass"]);
    std::printf(
        "| Filtered eye frame's parts, taken out in turn (median of frames in turn): whole / sea / sky / clouds / "
        "minimap; ground drawn alone | %.1f / %.1f / %.1f / %.1f / %.1f ms; %.1f ms | |\n",
        parts[0], parts[0] - parts[1], parts[0] - parts[2], parts[0] - parts[3], parts[0] - parts[4], parts[5]);
    std::printf(
        "| Filtered eye frame by day / by night / by night with the torch on (median of frames in turn) | %.1f / "
        "%.1f / %.1f ms | >= 60 fps |\n",
        hours[0], hours[1], hours[2]);
    std::printf(
        "| Filtered eye frame by day: wall; CPU of the thread issuing the draws; CPU of the rasterising threads "
        "(medians) | %.1f ms; %.1f ms; %.1f ms | |\n",
        byThread.wall, byThread.issuing, byThread.rasterising);
    std::printf("| Ratio eye frame filtered / 4x / one sample | %.2f / 1 / %.2f | |\n", eyeFiltered / eye,
                eyeOneSample / eye);
    std::printf("| Brute-force ground alone from the eye, 4x | %.1f ms | reference |\n", brute);
    std::printf("| Ratio whole scene / brute-force ground, 4x / filtered | %.2f / %.2f | <= 0.15 |\n", eye / brute,
                eyeFiltered / brute);
    std::printf("| Ground triangles from the eye, three-pixel morphing / one-pixel | %ld / %ld (%.2f) | |\n",
                morphingTriangles, onePixelTriangles, double(morphingTriangles) / double(onePixelTriangles));
    std::printf("| Ground's vertex stage runs from the eye, for its distinct vertices | %ld for %td | |\n",
                vertexShadings, distinctVertices);
    std::printf(
        "| Ground's fragment stage starts, one sample, per pixel of the view / per pixel passing its depth test: "
        "eye; overhead | %.2f / %.2f; %.2f / %.2f | |\n",
        fragmentShadingsFromTheEye, fromTheEyePerCovered, fragmentShadingsFromOverhead, fromOverheadPerCovered);
    std::printf("| Whole scene from the eye, three-pixel morphing / one-pixel ground, frames in turn (median) | %.1f / "
                "%.1f ms (%.2f); CPU %.1f / %.1f ms (%.2f) | |\n",
                morphingFrame.wall, onePixelFrame.wall, morphingFrame.wall / onePixelFrame.wall, morphingFrame.cpu,
                onePixelFrame.cpu, morphingFrame.cpu / onePixelFrame.cpu);
    const double withHidden = ms["EyeWholeSceneWithHiddenChunks"];
    std::printf("| Whole scene from the eye, hidden ground chunks drawn too | %.1f ms (ratio %.2f) | reference |\n",
                withHidden, eye / withHidden);
    std::printf("| Ground from the eye: chunks hidden / in view, triangles drawn | %d / %d, %zu of %zu | |\n",
                hiddenChunks, inView, culledTriangles, allTriangles);
    std::printf("| Occlusion cull's own cost per view, eye / overhead | %.0f / %.0f us | |\n",
                ms["GroundSelection/eye"] - ms["GroundSelection/eye_with_hidden_chunks"],
                ms["GroundSelection/overhead"] - ms["GroundSelection/overhead_with_hidden_chunks"]);
    std::printf("| Whole scene from overhead, 4x / filtered | %.1f / %.1f ms (%.0f / %.0f fps) | >= 30 fps |\n",
                ms["OverheadWholeScene"], ms["OverheadWholeSceneEdgeFilter"], 1000 / ms["OverheadWholeScene"],
                1000 / ms["OverheadWholeSceneEdgeFilter"]);
    std::printf("| Start to first frame (best of 3) | %.0f ms | < 500 ms, < 3x CPU cost |\n", startUp);
    std::printf("| Pure CPU start cost (images + ground) | %.0f ms | |\n", cpuStart);
    std::printf("| Ground's level of detail, built beside the window's creation | %.0f ms | |\n",
                ms["GroundLevelOfDetailBuild"]);
    std::printf("| Peak RSS of this process (three renderers, 250 clouds) | %.0f MB | program's own: last line |\n",
                double(usage.ru_maxrss) / 1024.0);
    std::printf("| Load average while measured | %s | |\n", [] {
        static char load[64] = "?";
        if (FILE* f = std::fopen("/proc/loadavg", "r")) {
            if (!std::fgets(load, sizeof load, f))
                load[0] = 0;
            std::fclose(f);
            load[std::strcspn(load, " ")] = 0;
        }
        return load;
    }());
    benchmark::Shutdown();
    return 0;
}
