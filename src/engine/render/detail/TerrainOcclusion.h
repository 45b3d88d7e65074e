// Which chunks of a heightfield the heightfield itself hides from the eye: a horizon marched outward from the eye
// over coarse tiles of the grid, raised by the lowest point each tile is drawn at. Pure logic, built without GL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine::render {

struct TerrainLodView;

// The test is made in the mesh's own frame, (column, row) across the grid and the height along the mesh's Z:
// whether a line of sight meets the surface does not change under the model matrix, however it stretches.
// A tile is hidden when every line of sight to every point of it passes under a tile's lowest drawn point nearer
// to the eye: such a line first meets the surface from above, where a triangle in front of the tile is drawn, so
// no pixel of the tile can show. Hidden tiles occlude all the same: a line of sight passing under one passes under
// what hides it.
class TerrainOcclusion {
public:
    // Cells along a tile's side; a chunk's side holds a whole number of tiles.
    static constexpr int kTileCells = 8;
    // Tiles along a side of `cells` cells, the last one short where they do not divide evenly. Tiles are numbered
    // row by row: tile (row, column) is row * tilesAlong(n) + column.
    static constexpr int tilesAlong(int cells) { return (cells + kTileCells - 1) / kTileCells; }
    // Sectors of the horizon around the eye, over the whole turn.
    static constexpr int kSectors = 512;

    TerrainOcclusion() = default;
    // A grid of n x n cells cut into chunks of `chunkCells` cells drawn at `levels` levels; `heights` holds one
    // height per grid point, row by row.
    TerrainOcclusion(int subdivisions, int chunkCells, int levels, std::span<const float> heights);

    // What `addTriangles` takes: triangles drawn whatever the neighbours' levels, or those of one side's border
    // stitched to a coarser neighbour (sides numbered top, right, bottom, left).
    static constexpr int kUnstitched = -1;

    // Takes in triangles of a chunk drawn at `level`, those of its inside or of a border drawn at the chunk's own
    // level (`stitchedSide` kUnstitched), or those of the border on `stitchedSide` stitched to any coarser
    // neighbour: the tiles they cover reach down to their lowest corner and up to their highest. `indices` count
    // from `firstVertex`, the grid's first point; `lows` and `highs` bound the height each grid point may be
    // drawn at (its own height, unless the vertex stage moves it).
    void addTriangles(int level, int stitchedSide, std::span<const std::uint32_t> indices, std::size_t firstVertex,
                      std::span<const float> lows, std::span<const float> highs);

    // Sets `hiddenTiles` for each tile of a chunk in view (`inView`) that the terrain in front of it hides from the
    // view's eye, and `hidden` for each chunk in view whose tiles are all hidden; every chunk drawn at
    // `chunkLevels`, no grid point higher than in `highs`. Nothing is hidden when the eye is under the surface,
    // when the surface comes nearer than the near plane (the eye would see past what is clipped), or when the eye
    // is outside the grid and the rim is not flat at the surface's lowest height (it could look under the
    // surface's edge).
    void cull(const TerrainLodView& view, std::span<const float> highs, const std::vector<int>& chunkLevels,
              const std::vector<std::uint8_t>& inView, std::vector<std::uint8_t>& hidden,
              std::vector<std::uint8_t>& hiddenTiles);

private:
    // Where a rectangle of the grid lies seen from the eye.
    struct Span {
        // Distances from the eye across the grid, nearest and farthest point, in cells; 0 and no directions when
        // the eye stands over the rectangle.
        float nearest = 0, farthest = 0;
        // Directions from the eye, in sectors: `from` <= `to`, wrapping past kSectors.
        float from = 0, to = 0;
    };
    // Two tiles side by side, which occlude together: a line of sight that leaves one tile for the other runs
    // inside the pair's directions, where it may fall on a sector's edge and in no single tile's.
    struct Pair {
        int first = 0, second = 0;
        Span span;
    };

    int chunkOf(int tile) const;
    bool nearPlaneClear(const TerrainLodView& view, const glm::mat4& toMesh, glm::vec3 eye,
                        std::span<const float> highs, const std::vector<int>& chunkLevels) const;
    void measureDrawn(const std::vector<int>& chunkLevels);
    void measureSpans(glm::vec2 eye, const std::vector<std::uint8_t>& inView);
    Span spanOf(int firstTile, int lastTile, glm::vec2 eye) const;
    void sortByDistance(glm::vec2 eye);
    void raiseHorizon(const Span& occluder, float lowest, float eyeHeight);
    bool underHorizon(const Span& tile, float highest, float eyeHeight) const;

    int n_ = 0;
    int chunkCells_ = 1;
    int chunksPerSide_ = 0;
    int tilesPerSide_ = 0;
    int levels_ = 0;
    // Per level and tile: the lowest and highest point of the triangles drawn over the tile at that level, whatever
    // the neighbours' levels; per level, side and tile: those of the side's border stitched to a coarser level.
    std::vector<float> lowest_, highest_, stitchedLowest_, stitchedHighest_;
    // Whether every rim point lies at the lowest height of the grid, which then no line of sight passes under.
    bool rimFlat_ = false;
    float bottom_ = 0;
    // How far (height per cell) a line of sight must pass under an occluder for the depth buffer to tell them apart.
    float margin_ = 0;

    // Per view: each tile's lowest and highest drawn point, its chunk and neighbours at their levels; the
    // direction of each tile corner; where each tile and pair lies.
    std::vector<glm::vec2> drawn_;
    std::vector<float> cornerTurns_;
    std::vector<Span> tiles_;
    std::vector<Pair> pairs_;
    // The tiles tested and the pairs occluding in this view.
    std::vector<int> testedTiles_, occluders_;
    // Tiles by their nearest distance and pairs by their farthest, whole cells, each list cut at every distance.
    std::vector<int> byNearest_, byFarthest_, nearestStarts_, farthestStarts_;
    std::vector<float> horizon_;
    std::vector<std::uint8_t> seen_;
};

} // namespace engine::render
