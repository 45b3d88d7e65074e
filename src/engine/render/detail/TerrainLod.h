// Level of detail for a subdivided plane mesh (the ground): chunked geomipmaps over the mesh's own vertices,
// chosen per frame by a screen-space error bound, with stitched chunk borders. Pure logic, built without GL.
#pragma once

#include "engine/render/detail/Frustum.h"
#include "engine/render/detail/TerrainOcclusion.h"
#include "engine/scene/MeshData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <optional>
#include <span>
#include <vector>

namespace engine::render {

// A run of a triangle or line index buffer: `count` indices from entry `first`.
struct IndexRange {
    std::size_t first = 0;
    std::size_t count = 0;
};

// How a view sees the mesh: where the eye is and how many pixels a unit seen at distance 1 spans; and the largest
// error, in pixels, that a chunk drawn coarser may show on screen (TerrainLod's tolerances, the reference's here).
struct TerrainLodView {
    glm::mat4 model{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    float pixelsPerRadian = 1;
    float pixelTolerance = 1;
    // Chunks glide between levels: neighbours are kept within three quarters of a level of each other (level plus
    // morph).
    bool morphing = false;
    // Whether the chunks and tiles that show nothing are left out: those that the mesh itself hides from the eye,
    // and the tiles of the chunks drawn that lie outside the view (kept only for reference pictures).
    bool cullHidden = true;

    bool operator==(const TerrainLodView&) const = default;
};

// How far a grid point has moved toward the surface of the next coarser level: where `level` is the level it is
// drawn at, `factor` 0 where it stands, 1 on the coarser surface.
struct VertexMorph {
    int level = 0;
    float factor = 0;
};

class TerrainLod {
public:
    // Cells along a chunk's side at full detail, a power of two; each coarser level halves the vertices along
    // each side.
    static constexpr int kChunkShift = 5;
    static constexpr int kChunkCells = 1 << kChunkShift;
    // Tolerance of the reference selection, whose levels switch at once: a pixel, so that a switch hardly shows.
    static constexpr float kPixelTolerance = 1.0f;
    // Tolerance of the morphing selection, whose vertices glide toward the next level before it takes over.
    static constexpr float kMorphingPixelTolerance = 3.0f;

    // The grid size n when `mesh` has the square two-layer plane layout (2 (n+1)^2 vertices, 12 n^2 indices in
    // the plane's order); nothing otherwise, and such meshes are drawn in full.
    static std::optional<int> planeSubdivisions(const scene::MeshData& mesh);

    // Builds every chunk's index lists at every level from a mesh that has the plane layout. They draw its second
    // layer, the one facing up (+Z, the heights' side): the first faces down, as the plane is built.
    TerrainLod(const scene::MeshData& mesh, int subdivisions);

    // The indices of every chunk, level and border variant, into the mesh's own vertex buffer (second layer).
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // Frees the indices once they have a copy elsewhere (about 10 MB for the ground); ranges stay valid. The
    // occluders of the levels standing still are made from them: a level of detail that will cull hidden chunks
    // without morphing (only the one-pixel references draw so) keeps those, which makes them first; one that did
    // not culls a draw standing still against the gliding surface's occluders.
    void releaseIndices(bool keepStandingOcclusion);

    // Picks the chunks in view and their levels; afterwards `triangles()` lists what to draw, nearest first,
    // `chunkVisible()` which chunks the view holds and `chunkHidden()` which of those the mesh hides (not drawn).
    // The same view as the last keeps the last choice (an eye standing still).
    void select(const TerrainLodView& view);
    const std::vector<IndexRange>& triangles() const { return triangles_; }
    const std::vector<std::uint8_t>& chunkVisible() const { return visible_; }
    const std::vector<std::uint8_t>& chunkHidden() const { return hidden_; }
    // Which occlusion tiles (TerrainOcclusion::kTileCells cells a side, row by row) of the chunks in view the mesh
    // hides, and which tiles of the chunks drawn lie wholly outside the view: a chunk drawn with cells no wider
    // than a tile leaves their part of its interior out.
    const std::vector<std::uint8_t>& tileHidden() const { return hiddenTiles_; }
    const std::vector<std::uint8_t>& tileOutOfView() const { return tilesOutOfView_; }
    // Whether the eye may see the first layer (the faces turned down): only from below the surface, or from
    // outside the grid lower than its rim.
    bool undersideInView() const { return undersideInView_; }

    // Ranges of the mesh's own index buffer (both layers, every full-detail segment of its line pairs) that
    // cover the chunks in view, adjacent chunks merged.
    std::vector<IndexRange> lineRanges() const;

    // Cells along the grid's side.
    int gridCells() const { return n_; }
    int chunksPerSide() const { return chunksPerSide_; }
    int levels() const { return levels_; }
    // The level each chunk was drawn at by the last `select` (-1 outside the view).
    const std::vector<int>& chunkLevels() const { return chunkLevel_; }
    // Greatest error (mesh units, along the mesh's Z) of a chunk drawn at a level: the height difference, or the
    // difference of the lit slope across the level's cell, whichever is larger.
    float chunkError(int chunk, int level) const { return chunks_[std::size_t(chunk)].at(level).error; }

    // Per chunk, by the last `select`: how far its vertices that the next coarser level drops have moved toward
    // that level's surface, growing with distance from 0 where the chunk would switch to the finer level to 1
    // where it switches to the coarser one, so that no switch shows; the error stays within the tolerance all
    // the way (0 at the coarsest level).
    const std::vector<float>& chunkMorphs() const { return morph_; }
    // The morph of a grid point: inside a chunk, the chunk's, and on its inner ring at least as far as the chunk
    // across the ring's border has come toward the next level (so that when that chunk switches, the band between
    // them already lies on the next level's surface, drawn either way); on a border, the coarser chunk's of the
    // two, or the larger factor of two at the same level, so that both chunks move it alike; chunk corners never
    // move.
    VertexMorph morphAt(int row, int col) const;
    // The height the morphing ground gives a grid point drawn at `morphAt`.
    float morphedHeight(int row, int col) const;

private:
    static constexpr int kMaxLevels = 8;
    // The four borders of a chunk, in the order top (row 0), right, bottom, left.
    static constexpr int kSides = 4;

    // A border's index lists at one level of its chunk, one for each way the chunk across it may be drawn.
    struct BorderLists {
        // That chunk at this level or finer: the border whole, or without its corner cell when the corner is drawn
        // on its own (with the mesh's diagonal).
        IndexRange whole, withoutCorner;
        // That chunk coarser by k levels: stitched[k - 1], the border reduced to its vertices.
        std::vector<IndexRange> stitched;

        IndexRange facing(int level, int neighbourLevel, bool cornerApart) const;
    };

    // A chunk's index lists at one level, and their error.
    struct ChunkLevel {
        float error = 0;
        IndexRange interior;
        // Where the level's cells are no wider than an occlusion tile: the interior's part over each of the
        // chunk's tiles, in the order of `Chunk::tiles`, together the whole interior; otherwise none.
        std::vector<IndexRange> interiorByTile;
        // Whether the level leaves the chunk an inner ring to stitch its borders against: only then has it borders
        // and corners of its own, otherwise the interior covers the chunk (the coarsest level of a small chunk).
        bool ringed = false;
        // In the order top (row 0), right, bottom, left.
        std::array<BorderLists, kSides> border{};
        // The top-left and bottom-right corner cells, drawn alone when both borders beside them are at the chunk's
        // own level.
        std::array<IndexRange, 2> corner{};
    };

    struct Chunk {
        int col0 = 0, col1 = 0, row0 = 0, row1 = 0;
        glm::vec3 boxMin{0.0f}, boxMax{0.0f};
        // The occlusion tiles the chunk covers, column by column, each top to bottom.
        std::vector<int> tiles;
        std::array<ChunkLevel, kMaxLevels> byLevel{};

        ChunkLevel& at(int level) { return byLevel[std::size_t(level)]; }
        const ChunkLevel& at(int level) const { return byLevel[std::size_t(level)]; }
    };

    // The grid points a level keeps across a chunk: its columns and its rows, each from the chunk's first to its
    // last.
    struct LevelGrid {
        std::vector<int> cols, rows;
    };
    // Runs of grid points (column, row) along a chunk's four sides, in the order of the borders.
    using Ring = std::array<std::vector<glm::ivec2>, kSides>;

    std::vector<int> samples(int first, int last, int level) const;
    std::size_t pointAt(int row, int col) const { return std::size_t(row) * std::size_t(n_ + 1) + std::size_t(col); }
    std::uint32_t vertexAt(int row, int col) const { return std::uint32_t(layer_ + pointAt(row, col)); }
    IndexRange emittedSince(std::size_t first) const { return {first, indices_.size() - first}; }
    void buildChunk(Chunk& chunk);
    void measureErrorsAndBuildOccluders();
    void measureChunkErrors(Chunk& chunk);
    void buildLevel(Chunk& chunk, int level);
    IndexRange emitInterior(const Chunk& chunk, int level, const LevelGrid& grid, bool ringed,
                            std::vector<IndexRange>& byTile);
    void emitCells(int level, const LevelGrid& grid, bool ringed, glm::ivec2 from, glm::ivec2 to);
    // Where the chunk's k-th tile lies in the chunk, in tiles from its top-left one.
    glm::ivec2 chunkTileAt(const Chunk& chunk, std::size_t k) const;
    Ring innerRing(const LevelGrid& grid) const;
    Ring borderRing(const Chunk& chunk, int level, bool cornersCut) const;
    std::array<BorderLists, kSides> emitBorders(const Chunk& chunk, int level, const Ring& inner);
    std::array<IndexRange, kSides> emitBands(const Ring& outer, const Ring& inner);
    std::array<IndexRange, 2> emitCorners(int level, const LevelGrid& grid);
    void buildOccluders();
    void measureTileBoxes(const std::vector<float>& drawnLows);
    TerrainOcclusion& standingOcclusion();
    void addOccluders(TerrainOcclusion& occlusion, const Chunk& chunk, int level, std::span<const float> lows,
                      std::span<const float> highs) const;
    float measureError(const std::vector<IndexRange>& triangles, int level) const;
    float triangleError(std::span<const std::uint32_t, 3> corners, float cell) const;
    float heightAt(int row, int col) const { return heights_[pointAt(row, col)]; }
    std::vector<float> chooseLevels(const TerrainLodView& view);
    std::vector<std::size_t> drawnNearestFirst(const std::vector<float>& distance) const;
    std::array<int, kSides> neighbourLevels(std::size_t chunk) const;
    void markTilesOutOfView(const TerrainLodView& view);
    void appendChunk(std::size_t chunk);
    void append(IndexRange range);
    bool eyeSeesUnderside(const TerrainLodView& view) const;
    float surfaceAt(float row, float col) const;
    float morphFactor(const Chunk& chunk, int level, float seen, float tolerance) const;
    void limitMorphSteps();
    VertexMorph chunkMorphAt(int row, int col) const;
    VertexMorph interiorMorphAt(int row, int col) const;
    float coarserHeightAt(int row, int col, int level) const;
    void emitTriangle(glm::ivec2 a, glm::ivec2 b, glm::ivec2 c);
    void emitStrip(const std::vector<glm::ivec2>& outer, const std::vector<glm::ivec2>& inner, bool alongColumns);
    void emitCell(int rowA, int rowB, int colA, int colB);
    void emitCorner(int level, glm::ivec2 corner, glm::ivec2 inner);

    int n_;
    // Vertices of one layer: the first vertex of the layer drawn.
    std::size_t layer_;
    int chunksPerSide_;
    int tilesPerSide_;
    int levels_;
    std::vector<float> heights_;
    // The highest each grid point may be drawn at, gliding or standing still.
    std::vector<float> drawnHighs_;
    // Where the grid's first point lies in the mesh's frame, and how far its last lies from it.
    glm::vec2 gridOrigin_{0.0f}, gridSpan_{0.0f};
    // Per occlusion tile, the box of the mesh's frame that its triangles stay in, gliding or standing still.
    struct TileBox {
        glm::vec3 lo{0.0f}, hi{0.0f};
    };
    std::vector<TileBox> tileBoxes_;
    // Slopes (dz/dx, dz/dy) of the drawn layer's vertex normals, which the lighting follows; while building.
    std::vector<glm::vec2> slopes_;
    // Heights of the rim, to tell whether an eye outside the grid can look under the surface.
    float rimMax_ = 0, lowest_ = 0;
    std::vector<Chunk> chunks_;
    std::vector<std::uint32_t> indices_;
    // The surface that hides the ground from itself, its vertices gliding between levels or (once asked for)
    // standing still.
    TerrainOcclusion morphingOcclusion_;
    std::optional<TerrainOcclusion> occlusion_;

    std::vector<IndexRange> triangles_;
    // The view of the last choice; none before the first.
    std::optional<TerrainLodView> selectedFor_;
    std::vector<std::uint8_t> visible_;
    std::vector<std::uint8_t> hidden_;
    std::vector<std::uint8_t> hiddenTiles_;
    std::vector<std::uint8_t> tilesOutOfView_;
    std::vector<int> chunkLevel_;
    std::vector<float> morph_;
    bool undersideInView_ = false;
};

} // namespace engine::render
