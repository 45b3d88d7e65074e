// The ground's level of detail without GL: which meshes it takes, that full detail repeats the mesh, that mixed
// levels leave no crack, that the error bound holds, and which overlay segments it keeps.
#include "engine/render/detail/TerrainLod.h"
#include "engine/render/detail/CameraMatrices.h"
#include "engine/scene/ShapeMeshes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

using namespace engine;
using engine::render::IndexRange;
using engine::render::TerrainLod;
using engine::render::TerrainLodView;

namespace {

constexpr int kN = 255;
// Vertices of one layer; the level of detail draws the second, the one facing up.
constexpr int kLayer = (kN + 1) * (kN + 1);

// A dome with ripples and a gentle swell everywhere but on the rim, which is 0; both layers alike, face normals as the program makes them.
scene::MeshData relief(int n)
{
    scene::MeshData mesh = scene::makePlaneMesh(n, n);
    const std::size_t layer = mesh.vertices().size() / 2;
    for (std::size_t k = 0; k < layer; ++k) {
        const float x = mesh.vertices()[k].position.x, y = mesh.vertices()[k].position.y;
        const float dome = std::max(0.0f, 1.0f - 4.0f * (x * x + y * y));
        const float edge = (1.0f - 4.0f * x * x) * (1.0f - 4.0f * y * y);
        const float h = 40.0f * dome + 2.0f * dome * std::sin(14.0f * x) * std::cos(11.0f * y) +
                        1.0f * edge * (1.0f + std::sin(19.0f * x) * std::cos(17.0f * y));
        mesh.vertices()[k].position.z = h;
        mesh.vertices()[layer + k].position.z = h;
    }
    mesh.calcTangentBinormals();
    return mesh;
}

// The mesh laid as the island's ground: turned 90 degrees about X onto 512 x 512 x 50.
glm::mat4 groundModel(const scene::MeshData& mesh)
{
    const scene::Stretch s = scene::stretchOnto(mesh.boundingBox(), {512, 512, 50});
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    return glm::scale(glm::translate(turn, s.offset), s.scale);
}

// A view from `eye` looking at `target` at 800 x 480 with a 45 degree angle of view.
TerrainLodView viewFrom(const scene::MeshData& mesh, glm::vec3 eye, glm::vec3 target)
{
    TerrainLodView v;
    v.model = groundModel(mesh);
    const glm::mat4 view = glm::lookAt(eye, target, glm::vec3(0, -1, 0));
    const glm::mat4 projection = glm::perspective(glm::radians(45.0f), 800.0f / 480.0f, 1.0f, 3000.0f);
    v.viewProjection = projection * view;
    v.eye = eye;
    v.pixelsPerRadian = 0.5f * 480.0f * projection[1][1];
    return v;
}

using Triangle = std::array<std::uint32_t, 3>;

// A triangle in a canonical rotation, its winding kept.
Triangle canonical(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    if (b < a && b < c)
        return {b, c, a};
    if (c < a && c < b)
        return {c, a, b};
    return {a, b, c};
}

std::vector<Triangle> drawn(const TerrainLod& lod)
{
    std::vector<Triangle> triangles;
    for (const IndexRange& r : lod.triangles())
        for (std::size_t t = r.first; t < r.first + r.count; t += 3)
            triangles.push_back(canonical(lod.indices()[t], lod.indices()[t + 1], lod.indices()[t + 2]));
    return triangles;
}

struct Fixture : ::testing::Test {
    scene::MeshData mesh = relief(kN);
    TerrainLod lod{mesh, kN};
};

using TerrainLodTest = Fixture;

TEST(TerrainLodLayout, TakesOnlySquareTwoLayerPlanes)
{
    EXPECT_EQ(TerrainLod::planeSubdivisions(scene::makePlaneMesh(64, 64)), 64);
    EXPECT_EQ(TerrainLod::planeSubdivisions(scene::makePlaneMesh(511, 511)), 511);
    EXPECT_FALSE(TerrainLod::planeSubdivisions(scene::makePlaneMesh(64, 32)));
    scene::MeshData swapped = scene::makePlaneMesh(8, 8);
    std::swap(swapped.indices()[7], swapped.indices()[8]);
    EXPECT_FALSE(TerrainLod::planeSubdivisions(swapped));
    EXPECT_FALSE(TerrainLod::planeSubdivisions(scene::makeSphereMesh(16, 16)));
}

TEST_F(TerrainLodTest, SeenFromCloseByEveryChunkInViewRepeatsTheMeshsOwnTriangles)
{
    // Straight down from just above the top: every chunk near enough for full detail, all of them in view.
    TerrainLodView v = viewFrom(mesh, {0, -42, 0}, {0, 100, 0});
    v.pixelsPerRadian = 1e6f;
    v.viewProjection = glm::mat4(1.0f) * 0.0f;
    v.viewProjection[3][3] = 1;
    lod.select(v);
    ASSERT_TRUE(std::all_of(lod.chunkLevels().begin(), lod.chunkLevels().end(), [](int l) { return l == 0; }));
    std::multiset<Triangle> expected, actual;
    for (std::size_t t = mesh.indices().size() / 2; t < mesh.indices().size(); t += 3)
        expected.insert(canonical(mesh.indices()[t], mesh.indices()[t + 1], mesh.indices()[t + 2]));
    for (const Triangle& t : drawn(lod))
        actual.insert(t);
    EXPECT_TRUE(actual == expected) << actual.size() << " triangles drawn, the layer facing up has " << expected.size();
}

// Every edge inside the grid is shared by exactly two triangles wound in opposite directions, every edge on the
// rim by one: no crack, no T-junction, no overlap, whatever levels the chunks take.
TEST_F(TerrainLodTest, MixedLevelsCloseWithoutCracks)
{
    const glm::vec3 eyes[] = {{0, -40, 0}, {-200, -30, -200}, {100, -25, 60}, {0, -630, -5}, {250, -10, 0}};
    for (glm::vec3 eye : eyes) {
        TerrainLodView v = viewFrom(mesh, eye, eye + glm::vec3(0, 1, 0));
        v.viewProjection = glm::mat4(1.0f) * 0.0f; // every chunk in view
        v.viewProjection[3][3] = 1;
        lod.select(v);
        const std::set<int> levels(lod.chunkLevels().begin(), lod.chunkLevels().end());
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
        for (const Triangle& t : drawn(lod))
            for (int k = 0; k < 3; ++k)
                ++edges[{t[std::size_t(k)], t[std::size_t((k + 1) % 3)]}];
        int open = 0;
        for (const auto& [edge, count] : edges) {
            const int back = edges.contains({edge.second, edge.first}) ? edges.at({edge.second, edge.first}) : 0;
            EXPECT_EQ(count, 1);
            const auto onRim = [](std::uint32_t vertex) {
                const int k = int(vertex) - (kN + 1) * (kN + 1);
                const int row = k / (kN + 1), col = k % (kN + 1);
                return glm::ivec2(col == 0 ? 1 : col == kN ? 2 : 0, row == 0 ? 1 : row == kN ? 2 : 0);
            };
            const glm::ivec2 a = onRim(edge.first), b = onRim(edge.second);
            const bool rimEdge = (a.x != 0 && a.x == b.x) || (a.y != 0 && a.y == b.y);
            if (back != 1 && !rimEdge)
                ++open;
        }
        EXPECT_EQ(open, 0) << "eye (" << eye.x << ", " << eye.y << ", " << eye.z << ") with " << levels.size()
                           << " levels";
        if (eye.y > -50) {
            EXPECT_GE(levels.size(), 3u) << "this eye should see several levels";
        }
    }
}

// At every grid point that a drawn triangle covers, the drawn height differs from the mesh's by no more than a
// pixel seen from the eye, and by no more than the error the chunk claims for its level.
TEST_F(TerrainLodTest, ChosenLevelsKeepTheHeightErrorUnderAPixel)
{
    const glm::vec3 eye{-30, -30, -40};
    TerrainLodView v = viewFrom(mesh, eye, {0, 0, 0});
    v.viewProjection = glm::mat4(1.0f) * 0.0f;
    v.viewProjection[3][3] = 1;
    lod.select(v);
    const float scale = glm::length(glm::vec3(v.model[2]));
    const auto height = [&](int row, int col) { return mesh.vertices()[std::size_t(row * (kN + 1) + col)].position.z; };
    float worstPixels = 0;
    int coarser = 0, checked = 0;
    for (const Triangle& t : drawn(lod)) {
        glm::ivec2 p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = {(int(t[std::size_t(k)]) - kLayer) % (kN + 1), (int(t[std::size_t(k)]) - kLayer) / (kN + 1)};
        const int chunk = std::min(p[0].y, std::min(p[1].y, p[2].y)) / TerrainLod::kChunkCells * lod.chunksPerSide() +
                          std::min(p[0].x, std::min(p[1].x, p[2].x)) / TerrainLod::kChunkCells;
        const int level = lod.chunkLevels()[std::size_t(chunk)];
        coarser += level > 0;
        const glm::ivec2 lo = glm::min(glm::min(p[0], p[1]), p[2]), hi = glm::max(glm::max(p[0], p[1]), p[2]);
        const float area = float((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x));
        for (int row = lo.y; row <= hi.y; ++row)
            for (int col = lo.x; col <= hi.x; ++col) {
                float w[3];
                for (int k = 0; k < 3; ++k) {
                    const glm::ivec2 a = p[(k + 1) % 3], b = p[(k + 2) % 3];
                    w[k] = float((b.x - a.x) * (row - a.y) - (b.y - a.y) * (col - a.x)) / area;
                }
                if (w[0] < 0 || w[1] < 0 || w[2] < 0)
                    continue;
                const float drawnHeight = w[0] * height(p[0].y, p[0].x) + w[1] * height(p[1].y, p[1].x) +
                                          w[2] * height(p[2].y, p[2].x);
                const float error = std::abs(drawnHeight - height(row, col));
                EXPECT_LE(error, lod.chunkError(chunk, level) + 1e-4f);
                const glm::vec3 world = glm::vec3(
                    v.model * glm::vec4(mesh.vertices()[std::size_t(row * (kN + 1) + col)].position, 1));
                worstPixels = std::max(worstPixels, error * scale * v.pixelsPerRadian / glm::length(world - eye));
                ++checked;
            }
    }
    EXPECT_LE(worstPixels, TerrainLod::kPixelTolerance);
    EXPECT_GT(coarser, 0);
    EXPECT_GT(checked, (kN + 1) * (kN + 1));
    // The errors are measured, not assumed: a coarser level never claims less than a finer one, and the
    // coarsest level of a rippled chunk is far from exact.
    for (int c = 0; c < lod.chunksPerSide() * lod.chunksPerSide(); ++c)
        for (int l = 1; l < lod.levels(); ++l)
            EXPECT_GE(lod.chunkError(c, l), lod.chunkError(c, l - 1));
    EXPECT_GT(lod.chunkError(5, lod.levels() - 1), 0.1f);
}

// Every chunk in view, seen from `eye`, through the morphing selection.
TerrainLodView morphingViewFrom(const scene::MeshData& mesh, glm::vec3 eye)
{
    TerrainLodView v = viewFrom(mesh, eye, eye + glm::vec3(0, 1, 0));
    v.viewProjection = glm::mat4(1.0f) * 0.0f;
    v.viewProjection[3][3] = 1;
    v.pixelTolerance = TerrainLod::kMorphingPixelTolerance;
    v.morphing = true;
    return v;
}

// The height the drawn triangles give every grid point, their vertices at `vertexHeight`; NaN where none is drawn.
template <typename VertexHeight>
std::vector<float> drawnSurface(const TerrainLod& lod, VertexHeight vertexHeight)
{
    std::vector<float> surface(std::size_t(kLayer), std::nanf(""));
    for (const Triangle& t : drawn(lod)) {
        glm::ivec2 p[3];
        float h[3];
        for (std::size_t k = 0; k < 3; ++k) {
            p[k] = {(int(t[k]) - kLayer) % (kN + 1), (int(t[k]) - kLayer) / (kN + 1)};
            h[k] = vertexHeight(p[k].y, p[k].x);
        }
        const glm::ivec2 lo = glm::min(glm::min(p[0], p[1]), p[2]), hi = glm::max(glm::max(p[0], p[1]), p[2]);
        const float area = float((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x));
        for (int row = lo.y; row <= hi.y; ++row)
            for (int col = lo.x; col <= hi.x; ++col) {
                float w[3];
                for (std::size_t k = 0; k < 3; ++k) {
                    const glm::ivec2 a = p[(k + 1) % 3], b = p[(k + 2) % 3];
                    w[k] = float((b.x - a.x) * (row - a.y) - (b.y - a.y) * (col - a.x)) / area;
                }
                if (w[0] >= 0 && w[1] >= 0 && w[2] >= 0)
                    surface[std::size_t(row * (kN + 1) + col)] = w[0] * h[0] + w[1] * h[1] + w[2] * h[2];
            }
    }
    return surface;
}

// Pixels spanned by a height difference at a grid point seen from the view's eye.
float pixelsAt(const scene::MeshData& mesh, const TerrainLodView& v, int point, float heightDifference)
{
    const glm::vec3 world = glm::vec3(v.model * glm::vec4(mesh.vertices()[std::size_t(point)].position, 1));
    return std::abs(heightDifference) * glm::length(glm::vec3(v.model[2])) * v.pixelsPerRadian /
           glm::length(world - v.eye);
}

// The morphed surface errs by no more than the three-pixel tolerance anywhere, borders included, while it draws
// coarser than the one-pixel reference and has chunks part way between levels.
TEST_F(TerrainLodTest, MorphedSurfaceStaysWithinItsTolerance)
{
    const glm::vec3 eyes[] = {{-30, -30, -40}, {0, -40, 0}, {100, -25, 60}, {-200, -12, -200}, {0, -200, 0}};
    const auto height = [&](int row, int col) { return mesh.vertices()[std::size_t(row * (kN + 1) + col)].position.z; };
    float worstOfAll = 0;
    for (glm::vec3 eye : eyes) {
        TerrainLodView reference = morphingViewFrom(mesh, eye);
        reference.pixelTolerance = TerrainLod::kPixelTolerance;
        reference.morphing = false;
        lod.select(reference);
        const std::size_t referenceTriangles = drawn(lod).size();

        const TerrainLodView v = morphingViewFrom(mesh, eye);
        lod.select(v);
        const std::vector<float> surface = drawnSurface(lod,
                                                        [&](int row, int col) { return lod.morphedHeight(row, col); });
        float worst = 0;
        for (int k = 0; k < kLayer; ++k) {
            ASSERT_FALSE(std::isnan(surface[std::size_t(k)])) << "grid point " << k << " not drawn";
            worst = std::max(
                worst, pixelsAt(mesh, v, kLayer + k, surface[std::size_t(k)] - height(k / (kN + 1), k % (kN + 1))));
        }
        const std::string at = "eye (" + std::to_string(eye.x) + ", " + std::to_string(eye.y) + ", " +
                               std::to_string(eye.z) + ")";
        EXPECT_LE(worst, TerrainLod::kMorphingPixelTolerance * 1.001f) << at;
        worstOfAll = std::max(worstOfAll, worst);
        EXPECT_LT(drawn(lod).size(), referenceTriangles) << at;
        EXPECT_TRUE(std::any_of(lod.chunkMorphs().begin(), lod.chunkMorphs().end(), [](float m) {
            return m > 0.05f && m < 0.95f;
        })) << at;
    }
    EXPECT_GT(worstOfAll, TerrainLod::kPixelTolerance) << "the coarser tolerance should be used";
}

// Walking in small steps, no drawn grid point moves by more than a small part of a pixel from one step to the
// next, level switches included; the same tolerance without the morph jumps by pixels where a chunk switches.
TEST_F(TerrainLodTest, MorphedSurfaceMovesSmoothlyAsTheEyeWalks)
{
    constexpr float kStep = 0.25f;
    const auto plain = [&](int row, int col) { return mesh.vertices()[std::size_t(row * (kN + 1) + col)].position.z; };
    const auto morphed = [&](int row, int col) { return lod.morphedHeight(row, col); };
    float worstMorphed = 0, worstPlain = 0;
    std::vector<float> lastMorphed, lastPlain;
    int switches = 0;
    std::vector<int> lastLevels;
    for (int step = 0; step <= 160; ++step) {
        const TerrainLodView v = morphingViewFrom(mesh, {-230 + kStep * float(step), -20, -60});
        lod.select(v);
        const std::vector<float> nowMorphed = drawnSurface(lod, morphed), nowPlain = drawnSurface(lod, plain);
        if (!lastLevels.empty()) {
            for (std::size_t c = 0; c < lastLevels.size(); ++c)
                switches += lastLevels[c] != lod.chunkLevels()[c];
            for (int k = 0; k < kLayer; ++k) {
                worstMorphed = std::max(
                    worstMorphed,
                    pixelsAt(mesh, v, kLayer + k, nowMorphed[std::size_t(k)] - lastMorphed[std::size_t(k)]));
                worstPlain = std::max(
                    worstPlain, pixelsAt(mesh, v, kLayer + k, nowPlain[std::size_t(k)] - lastPlain[std::size_t(k)]));
            }
        }
        lastMorphed = nowMorphed;
        lastPlain = nowPlain;
        lastLevels = lod.chunkLevels();
    }
    EXPECT_GT(switches, 3) << "the walk should switch levels";
    EXPECT_GT(worstPlain, 1.0f) << "switching at once should jump";
    EXPECT_LT(worstMorphed, 0.15f);
}

// Where a chunk switches level the surface drawn is nearly the same either side of the switch: along several walks,
// each switch is narrowed down to a hair of the eye's way, across which a glide moves nothing one could see, and
// there no drawn grid point may move by a quarter of a pixel. (Up to a fifth remains: an inner ring pulled onto the
// coarser surface does not follow a border gliding beside it, and the grid's last chunks, a cell short, have coarser
// cells that do not split into whole finer ones.)
TEST_F(TerrainLodTest, NoLevelSwitchMovesTheDrawnSurface)
{
    constexpr float kStep = 0.25f;
    const auto morphed = [&](int row, int col) { return lod.morphedHeight(row, col); };
    const glm::vec3 starts[] = {
        {-230, -20, -60}, {-230, -20, 60}, {-230, -30, -120}, {-230, -15, 120}, {-230, -40, 30}};
    int switches = 0;
    float worst = 0;
    for (glm::vec3 start : starts) {
        const auto viewAt = [&](float x) { return morphingViewFrom(mesh, start + glm::vec3(x, 0, 0)); };
        lod.select(viewAt(0));
        std::vector<int> lastLevels = lod.chunkLevels();
        for (int step = 1; step <= 400; ++step) {
            lod.select(viewAt(kStep * float(step)));
            if (lod.chunkLevels() == lastLevels)
                continue;
            lastLevels = lod.chunkLevels();
            ++switches;
            float before = kStep * float(step - 1), after = kStep * float(step);
            lod.select(viewAt(before));
            const std::vector<int> levelsBefore = lod.chunkLevels();
            for (int halving = 0; halving < 14; ++halving) {
                const float middle = 0.5f * (before + after);
                lod.select(viewAt(middle));
                (lod.chunkLevels() == levelsBefore ? before : after) = middle;
            }
            lod.select(viewAt(before));
            const std::vector<float> surfaceBefore = drawnSurface(lod, morphed);
            const TerrainLodView v = viewAt(after);
            lod.select(v);
            const std::vector<float> surfaceAfter = drawnSurface(lod, morphed);
            for (int k = 0; k < kLayer; ++k)
                worst = std::max(
                    worst, pixelsAt(mesh, v, kLayer + k, surfaceAfter[std::size_t(k)] - surfaceBefore[std::size_t(k)]));
        }
    }
    EXPECT_GT(switches, 50) << "the walks should switch levels";
    EXPECT_LT(worst, 0.25f);
}

TEST_F(TerrainLodTest, OverlayKeepsEverySegmentOfTheChunksInViewAndNoOther)
{
    // Low over the west edge looking east: part of the chunks in view.
    lod.select(viewFrom(mesh, {-250, -30, 0}, {0, -20, 0}));
    const auto& visible = lod.chunkVisible();
    const long inView = std::count(visible.begin(), visible.end(), 1);
    ASSERT_GT(inView, 0);
    ASSERT_LT(inView, long(visible.size()));

    std::vector<int> covered(mesh.indices().size(), 0);
    for (const IndexRange& r : lod.lineRanges()) {
        EXPECT_EQ(r.first % 2, 0u) << "a range must start on a segment";
        for (std::size_t k = r.first; k < r.first + r.count; ++k)
            ++covered[k];
    }
    const std::size_t layer = mesh.indices().size() / 2;
    for (std::size_t k = 0; k < mesh.indices().size(); ++k) {
        const std::size_t cell = (k % layer) / 6;
        const int row = int(cell) / kN, col = int(cell) % kN;
        const std::size_t chunk = std::size_t(row / TerrainLod::kChunkCells * lod.chunksPerSide() +
                                              col / TerrainLod::kChunkCells);
        ASSERT_EQ(covered[k], visible[chunk] ? 1 : 0) << "index entry " << k;
    }
}

TEST_F(TerrainLodTest, UndersideOnlyFromUnderTheSurfaceOrBelowTheRim)
{
    lod.select(viewFrom(mesh, {0, -60, 0}, {0, 0, 100}));
    EXPECT_FALSE(lod.undersideInView()) << "above the top";
    lod.select(viewFrom(mesh, {0, 10, 0}, {0, 0, 100}));
    EXPECT_TRUE(lod.undersideInView()) << "under the top";
    lod.select(viewFrom(mesh, {400, -24.5f, 0}, {0, 0, 0}));
    EXPECT_FALSE(lod.undersideInView()) << "outside, just above the rim";
    lod.select(viewFrom(mesh, {400, -20, 0}, {0, 30, 0}));
    EXPECT_FALSE(lod.undersideInView());
    lod.select(viewFrom(mesh, {400, -25.5f + 1.0f, 0}, {0, 0, 0}));
    EXPECT_FALSE(lod.undersideInView());
    lod.select(viewFrom(mesh, {400, 30, 0}, {0, 0, 0}));
    EXPECT_TRUE(lod.undersideInView()) << "outside, below the rim";
}

} // namespace

namespace {

// What a selection chose: every chunk's place in view, level and morph, and the ranges of indices drawn (a fresh
// level of detail of the same mesh lays its indices out alike).
struct Choice {
    std::vector<std::uint8_t> visible, hidden;
    std::vector<int> levels;
    std::vector<float> morphs;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    bool underside = false;

    bool operator==(const Choice&) const = default;
};

Choice choiceOf(const TerrainLod& lod)
{
    Choice c{lod.chunkVisible(), lod.chunkHidden(), lod.chunkLevels(), lod.chunkMorphs(), {}, lod.undersideInView()};
    for (const IndexRange& r : lod.triangles())
        c.ranges.emplace_back(r.first, r.count);
    return c;
}

} // namespace

// An eye standing still keeps its choice; a view that differs in anything chooses as a fresh level of detail
// would.
TEST_F(TerrainLodTest, AnyChangeOfTheViewChoosesAgain)
{
    TerrainLodView standing = viewFrom(mesh, {150, -30, 150}, {0, 0, 0});
    standing.pixelTolerance = TerrainLod::kMorphingPixelTolerance;
    standing.morphing = true;
    struct Change {
        const char* what;
        std::function<void(TerrainLodView&)> make;
    };
    const Change changes[] = {
        {"the eye moves",
         [&](TerrainLodView& v) {
             v = viewFrom(mesh, {120, -30, 150}, {0, 0, 0});
         }},
        {"the eye turns",
         [&](TerrainLodView& v) {
             v.viewProjection = viewFrom(mesh, {150, -30, 150}, {-60, 0, 0}).viewProjection;
         }},
        {"the view is narrower", [](TerrainLodView& v) { v.pixelsPerRadian *= 2; }},
        {"the tolerance", [](TerrainLodView& v) { v.pixelTolerance = TerrainLod::kPixelTolerance; }},
        {"the ground moves", [](TerrainLodView& v) { v.model = glm::translate(v.model, glm::vec3(0.1f, 0, 0)); }},
        {"levels switching at once", [](TerrainLodView& v) { v.morphing = false; }},
        {"hidden chunks drawn", [](TerrainLodView& v) { v.cullHidden = false; }},
    };
    for (const Change& change : changes) {
        TerrainLodView changed = standing;
        change.make(changed);
        lod.select(standing);
        lod.select(changed);
        TerrainLod fresh{mesh, kN};
        fresh.select(changed);
        EXPECT_TRUE(choiceOf(lod) == choiceOf(fresh)) << change.what;
    }
}
