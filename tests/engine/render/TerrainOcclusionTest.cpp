// The ground hiding its own chunks, without GL: a ridge hides the valley behind it, a peak that shows over the
// ridge stays, and nothing is hidden where the test would not hold (under the surface, the surface cut by the near
// plane, a raised rim seen from outside); hidden chunks, and the tiles of drawn chunks hidden or out of view,
// change nothing else that is drawn.
#include "engine/render/detail/TerrainLod.h"
#include "engine/scene/ShapeMeshes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vector_relational.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

using namespace engine;
using engine::render::IndexRange;
using engine::render::TerrainLod;
using engine::render::TerrainLodView;
using engine::render::TerrainOcclusion;

namespace {

// Four chunks a side.
constexpr int kN = 127;
constexpr int kSide = 4;

// Heights by grid point (column, row), in the mesh's units.
using Relief = std::function<float(float col, float row)>;

// A flat plain crossed by a ridge 20 high from row 38 to row 50 (top at 44), stopping short of the rim.
float ridge(float col, float row)
{
    if (col < 4 || col > float(kN) - 4)
        return 0;
    return 20.0f * std::max(0.0f, 1.0f - std::abs(row - 44.0f) / 6.0f);
}

// The ridge and, behind it in chunk (column 2, row 3), a cone 60 high that shows over it.
float ridgeAndPeak(float col, float row)
{
    const float d = std::hypot(col - 80.0f, row - 108.0f);
    return std::max(ridge(col, row), 60.0f * std::max(0.0f, 1.0f - d / 10.0f));
}

// A plateau 20 high from row 21 to row 59, its faces one cell wide, stopping short of the rim.
float plateau(float col, float row)
{
    if (col < 4 || col > float(kN) - 4)
        return 0;
    return 20.0f * std::clamp(std::min(row - 20.0f, 60.0f - row), 0.0f, 1.0f);
}

struct Ground {
    explicit Ground(const Relief& relief) : mesh(scene::makePlaneMesh(kN, kN))
    {
        const std::size_t layer = mesh.vertices().size() / 2;
        for (std::size_t k = 0; k < layer; ++k) {
            const float h = relief(float(k % (kN + 1)), float(k / (kN + 1)));
            mesh.vertices()[k].position.z = h;
            mesh.vertices()[layer + k].position.z = h;
        }
        mesh.calcTangentBinormals();
        lod.emplace(mesh, kN);
        // Laid as the island's ground: turned 90 degrees about X, 512 x 512 wide, heights stretched 2.5 times.
        const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
        model = glm::scale(turn, glm::vec3(512, 512, 2.5f));
    }

    // A grid point (column, row, height) in the world.
    glm::vec3 world(glm::vec3 p) const
    {
        return glm::vec3(model * glm::vec4(p.x / kN - 0.5f, p.y / kN - 0.5f, p.z, 1.0f));
    }

    // The view at 800 x 480 with a 45 degree angle of view from `eye` towards `target`, both on the grid.
    TerrainLodView view(glm::vec3 eye, glm::vec3 target, bool cullHidden = true) const
    {
        TerrainLodView v;
        v.model = model;
        const glm::vec3 up = glm::normalize(glm::vec3(model * glm::vec4(0, 0, 1, 0)));
        const glm::mat4 projection = glm::perspective(glm::radians(45.0f), 800.0f / 480.0f, 1.0f, 3000.0f);
        v.viewProjection = projection * glm::lookAt(world(eye), world(target), up);
        v.eye = world(eye);
        v.pixelsPerRadian = 0.5f * 480.0f * projection[1][1];
        v.cullHidden = cullHidden;
        return v;
    }

    // Chunks hidden by the last selection, as a picture of the grid: one character a chunk, row 0 first;
    // '#' hidden, 'o' in view and drawn, '.' out of view.
    std::string hiddenMap() const
    {
        std::string map;
        for (int c = 0; c < kSide * kSide; ++c) {
            if (c > 0 && c % kSide == 0)
                map += '/';
            map += lod->chunkHidden()[std::size_t(c)] ? '#' : lod->chunkVisible()[std::size_t(c)] ? 'o' : '.';
        }
        return map;
    }

    scene::MeshData mesh;
    std::optional<TerrainLod> lod;
    glm::mat4 model{1.0f};
};

struct Case {
    const char* name;
    Relief relief;
    glm::vec3 eye, target;
    // hiddenMap() expected after the selection.
    const char* hidden;
};

// Mostly the eye stands 2 above the plain before the ridge or the plateau, looking along the rows over it.
const Case kCases[] = {
    {"the ridge hides the plain behind it", ridge, {64, 16, 2}, {64, 127, 0}, ".oo./oooo/####/####"},
    {"a peak behind the ridge shows over it", ridgeAndPeak, {64, 16, 2}, {64, 127, 0}, ".oo./oooo/####/##o#"},
    {"from outside the grid over the flat rim", ridge, {64, -30, 2}, {64, 127, 0}, "oooo/oooo/####/####"},
    {"from high above nothing is hidden", ridge, {64, 16, 200}, {64, 80, 0}, "oooo/oooo/oooo/oooo"},
    {"a plateau hides the plain behind it", plateau, {64, 10, 2}, {64, 127, 0}, ".oo./oooo/####/####"},
    {"under the plateau's top nothing is hidden", plateau, {64, 40, 10}, {64, 127, 0}, "..../.oo./oooo/oooo"},
    {"a face cut by the near plane lets the eye see through the plateau",
     plateau,
     {64, 20.4f, 10},
     {64, 127, 10},
     ".oo./.oo./oooo/oooo"},
};

TEST(TerrainOcclusion, HidesExactlyTheChunksBehindTheRidge)
{
    for (const Case& c : kCases) {
        Ground ground(c.relief);
        ground.lod->select(ground.view(c.eye, c.target));
        EXPECT_EQ(ground.hiddenMap(), c.hidden) << c.name;
    }
}

float raisedRim(float col, float row)
{
    const bool rim = col < 1 || row < 1 || col > float(kN) - 1 || row > float(kN) - 1;
    return std::max(ridge(col, row), rim ? 1.0f : 0.0f);
}

// From outside, a line of sight that enters the grid under a raised rim passes under the surface: the ridge
// can no longer be trusted to hide what is behind it.
TEST(TerrainOcclusion, FromOutsideARaisedRimHidesNothing)
{
    Ground ground(raisedRim);
    ground.lod->select(ground.view({64, -30, 2}, {64, 127, 0}));
    EXPECT_EQ(ground.hiddenMap(), "oooo/oooo/oooo/oooo");
}

// Behind the ridge the peak's chunk is drawn, but only the tiles around the peak: the rest of its interior, and the
// back of the chunks holding the ridge, are left out with the chunks hidden whole.
TEST(TerrainOcclusion, LeavesOutTheHiddenTilesOfTheChunksItDraws)
{
    Ground ground(ridgeAndPeak);
    ground.lod->select(ground.view({64, 16, 2}, {64, 127, 0}));
    ASSERT_EQ(ground.hiddenMap(), ".oo./oooo/####/##o#");
    const int tilesPerSide = TerrainOcclusion::tilesAlong(kN);
    const auto hiddenTile = [&](int col, int row) {
        return ground.lod->tileHidden()[std::size_t(row * tilesPerSide + col)] != 0;
    };
    for (int col = 0; col < tilesPerSide; ++col) {
        EXPECT_FALSE(hiddenTile(col, 5)) << "the ridge's top, column " << col;
        EXPECT_TRUE(hiddenTile(col, 7)) << "the ridge chunks' back, column " << col;
    }
    // The peak stands at column 80, row 108: tile (10, 13).
    EXPECT_FALSE(hiddenTile(10, 13));
    EXPECT_TRUE(hiddenTile(8, 15));
    EXPECT_TRUE(hiddenTile(11, 15));
}

// The cull only leaves triangles out: the same levels, and every triangle kept in the same order, every one left
// out lying in a hidden chunk, inside a hidden tile, or inside a tile out of view and wholly outside the view
// itself; and some of those in chunks that are drawn, for either reason.
TEST(TerrainOcclusion, LeavesOutTheChunksAndTilesThatShowNothingAndChangesNothingElse)
{
    Ground ground(ridgeAndPeak);
    const glm::vec3 eye{50, 10, 3}, target{70, 127, 0};
    using Triangle = std::array<std::uint32_t, 3>;
    const auto drawn = [&] {
        std::vector<Triangle> triangles;
        for (const IndexRange& r : ground.lod->triangles())
            for (std::size_t k = r.first; k < r.first + r.count; k += 3)
                triangles.push_back(
                    {ground.lod->indices()[k], ground.lod->indices()[k + 1], ground.lod->indices()[k + 2]});
        return triangles;
    };
    ground.lod->select(ground.view(eye, target, false));
    const std::vector<int> levels = ground.lod->chunkLevels();
    const std::vector<Triangle> all = drawn();
    EXPECT_EQ(std::count(ground.lod->chunkHidden().begin(), ground.lod->chunkHidden().end(), 1), 0);
    EXPECT_EQ(std::count(ground.lod->tileHidden().begin(), ground.lod->tileHidden().end(), 1), 0);
    EXPECT_EQ(std::count(ground.lod->tileOutOfView().begin(), ground.lod->tileOutOfView().end(), 1), 0);

    const TerrainLodView view = ground.view(eye, target);
    ground.lod->select(view);
    EXPECT_EQ(ground.lod->chunkLevels(), levels);
    const auto& hidden = ground.lod->chunkHidden();
    ASSERT_GE(std::count(hidden.begin(), hidden.end(), 1), 4);
    const std::vector<Triangle> kept = drawn();
    const int tilesPerSide = TerrainOcclusion::tilesAlong(kN);
    const std::uint32_t layer = std::uint32_t((kN + 1) * (kN + 1));
    const auto gridPoint = [&](std::uint32_t index) {
        const std::uint32_t v = index - layer;
        return glm::ivec2(int(v % (kN + 1)), int(v / (kN + 1)));
    };
    // Where a triangle lies: the chunk and the tile holding its lowest column and row (its corners may lie on the
    // next); whether it lies inside that tile.
    struct Place {
        int chunk, tile;
        bool inTile;
    };
    const auto placeOf = [&](const Triangle& t) {
        glm::ivec2 lo(kN), hi(0);
        for (std::uint32_t index : t) {
            lo = glm::min(lo, gridPoint(index));
            hi = glm::max(hi, gridPoint(index));
        }
        const glm::ivec2 tile = lo / TerrainOcclusion::kTileCells;
        return Place{lo.y / TerrainLod::kChunkCells * kSide + lo.x / TerrainLod::kChunkCells,
                     tile.y * tilesPerSide + tile.x,
                     glm::all(glm::lessThanEqual(hi, (tile + 1) * TerrainOcclusion::kTileCells))};
    };
    // Whether all three corners lie beyond one side of the view, at the heights this view draws them at.
    const auto outOfView = [&](const Triangle& t) {
        std::array<glm::vec4, 3> clip;
        for (std::size_t k = 0; k < 3; ++k) {
            const glm::ivec2 p = gridPoint(t[k]);
            const float height = ground.mesh.vertices()[t[k]].position.z;
            clip[k] = view.viewProjection * glm::vec4(ground.world(glm::vec3(glm::vec2(p), height)), 1.0f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            const auto beyond = [&](float sign) {
                return std::all_of(clip.begin(), clip.end(), [&](const glm::vec4& c) { return sign * c[axis] > c.w; });
            };
            if (beyond(1) || beyond(-1))
                return true;
        }
        return false;
    };
    std::size_t next = 0;
    int hiddenInDrawnChunks = 0, outOfViewInDrawnChunks = 0;
    for (const Triangle& t : all) {
        if (next < kept.size() && kept[next] == t) {
            ++next;
            continue;
        }
        const Place place = placeOf(t);
        if (hidden[std::size_t(place.chunk)])
            continue;
        ASSERT_TRUE(place.inTile) << "a triangle left out of chunk " << place.chunk << " across its tiles";
        if (ground.lod->tileHidden()[std::size_t(place.tile)]) {
            ++hiddenInDrawnChunks;
            continue;
        }
        EXPECT_TRUE(ground.lod->tileOutOfView()[std::size_t(place.tile)])
            << "a triangle left out of chunk " << place.chunk << " outside its hidden tiles and those out of view";
        EXPECT_TRUE(outOfView(t)) << "a triangle in view left out of tile " << place.tile;
        ++outOfViewInDrawnChunks;
    }
    EXPECT_EQ(next, kept.size()) << "the triangles kept should be drawn in the same order";
    EXPECT_GT(hiddenInDrawnChunks, 0);
    EXPECT_GT(outOfViewInDrawnChunks, 0);
}

} // namespace
