// Chunked geomipmaps over a plane mesh: the index lists of every level, their height errors and the choice per view.
#include "engine/render/detail/TerrainLod.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <tuple>

namespace engine::render {

namespace {

// Twice the signed area in (column, row) coordinates; the faces of the layer drawn (c, c+W+1, c+1) are negative.
int signedArea(glm::ivec2 a, glm::ivec2 b, glm::ivec2 c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The plane's diagonal runs from a cell's top-right to its bottom-left corner.
bool isPlaneDiagonal(glm::ivec2 a, glm::ivec2 b)
{
    const glm::ivec2 d = a - b;
    return d.x * d.y < 0;
}

// The slope a normal stands for; a normal lying flat counts as a steep wall.
glm::vec2 slopeOf(glm::vec3 normal)
{
    return -glm::vec2(normal) / std::max(std::abs(normal.z), 1e-3f);
}

float distanceToBox(glm::vec3 p, glm::vec3 lo, glm::vec3 hi)
{
    return glm::length(glm::max(glm::max(lo - p, glm::vec3(0.0f)), p - hi));
}

struct WorldBox {
    glm::vec3 lo, hi;
};

// The world-aligned box around a box of the mesh's frame, through its eight corners.
WorldBox worldBoxOf(glm::vec3 boxMin, glm::vec3 boxMax, const glm::mat4& model)
{
    WorldBox box{glm::vec3(1e30f), glm::vec3(-1e30f)};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? boxMax.x : boxMin.x, (corner & 2) ? boxMax.y : boxMin.y,
                          (corner & 4) ? boxMax.z : boxMin.z);
        const glm::vec3 w = glm::vec3(model * glm::vec4(p, 1.0f));
        box.lo = glm::min(box.lo, w);
        box.hi = glm::max(box.hi, w);
    }
    return box;
}

} // namespace

std::optional<int> TerrainLod::planeSubdivisions(const scene::MeshData& mesh)
{
    const std::size_t layer = mesh.vertices().size() / 2;
    const int n = int(std::lround(std::sqrt(double(layer)))) - 1;
    if (n < 1 || std::size_t(n + 1) * std::size_t(n + 1) != layer || mesh.vertices().size() != 2 * layer ||
        mesh.indices().size() != 12 * std::size_t(n) * std::size_t(n))
        return std::nullopt;
    const std::uint32_t* index = mesh.indices().data();
    for (int d = 0; d < n; ++d)
        for (int k = 0; k < n; ++k, index += 6) {
            const std::uint32_t c = std::uint32_t(d * (n + 1) + k), e = c + std::uint32_t(n) + 1;
            if (index[0] != c || index[1] != c + 1 || index[2] != e || index[3] != e || index[4] != c + 1 ||
                index[5] != e + 1)
                return std::nullopt;
        }
    return n;
}

TerrainLod::TerrainLod(const scene::MeshData& mesh, int subdivisions)
    : n_(subdivisions),
      layer_(std::size_t(subdivisions + 1) * std::size_t(subdivisions + 1)),
      chunksPerSide_((subdivisions + kChunkCells - 1) / kChunkCells),
      tilesPerSide_(TerrainOcclusion::tilesAlong(subdivisions)),
      levels_(1)
{
    heights_.resize(layer_);
    slopes_.resize(layer_);
    for (std::size_t v = 0; v < layer_; ++v) {
        const scene::Vertex& vertex = mesh.vertices()[layer_ + v];
        heights_[v] = vertex.position.z;
        slopes_[v] = slopeOf(vertex.normal);
    }
    gridOrigin_ = glm::vec2(mesh.vertices()[layer_].position);
    gridSpan_ = glm::vec2(mesh.vertices()[2 * layer_ - 1].position) - gridOrigin_;
    lowest_ = *std::min_element(heights_.begin(), heights_.end());
    rimMax_ = lowest_;
    for (int i = 0; i <= n_; ++i)
        rimMax_ = std::max({rimMax_, heightAt(0, i), heightAt(n_, i), heightAt(i, 0), heightAt(i, n_)});

    for (int r = 0; r < chunksPerSide_; ++r)
        for (int c = 0; c < chunksPerSide_; ++c) {
            Chunk chunk;
            chunk.col0 = c * kChunkCells;
            chunk.col1 = std::min(n_, chunk.col0 + kChunkCells);
            chunk.row0 = r * kChunkCells;
            chunk.row1 = std::min(n_, chunk.row0 + kChunkCells);
            constexpr int kTile = TerrainOcclusion::kTileCells;
            for (int tileCol = chunk.col0 / kTile; tileCol * kTile < chunk.col1; ++tileCol)
                for (int tileRow = chunk.row0 / kTile; tileRow * kTile < chunk.row1; ++tileRow)
                    chunk.tiles.push_back(tileRow * tilesPerSide_ + tileCol);
            chunk.boxMin = chunk.boxMax = mesh.vertices()[vertexAt(chunk.row0, chunk.col0)].position;
            for (int i = chunk.row0; i <= chunk.row1; ++i)
                for (int j = chunk.col0; j <= chunk.col1; ++j) {
                    const glm::vec3 p = mesh.vertices()[vertexAt(i, j)].position;
                    chunk.boxMin = glm::min(chunk.boxMin, p);
                    chunk.boxMax = glm::max(chunk.boxMax, p);
                }
            chunks_.push_back(chunk);
        }

    // Every level but the coarsest must leave each chunk an inner ring of vertices to stitch its borders against.
    const auto stitchable = [&](int level) {
        return std::all_of(chunks_.begin(), chunks_.end(), [&](const Chunk& k) {
            return samples(k.col0, k.col1, level).size() > 2 && samples(k.row0, k.row1, level).size() > 2;
        });
    };
    while (levels_ < kMaxLevels && stitchable(levels_ - 1))
        ++levels_;

    for (Chunk& chunk : chunks_)
        buildChunk(chunk);
    measureErrorsAndBuildOccluders();
    // The slopes only served to measure the levels' errors.
    std::vector<glm::vec2>().swap(slopes_);
    const std::size_t count = chunks_.size();
    visible_.assign(count, 0);
    hidden_.assign(count, 0);
    hiddenTiles_.assign(std::size_t(tilesPerSide_) * std::size_t(tilesPerSide_), 0);
    tilesOutOfView_.assign(hiddenTiles_.size(), 0);
    chunkLevel_.assign(count, -1);
    morph_.assign(count, 0.0f);
}

// What hides the ground from itself: the surface as the morphing level of detail draws it. A vertex drawn at a
// level glides toward the next coarser level's surface, or, on a border or the ring inside it, toward the surface
// its neighbour glides to, one level coarser at most: between its own height and those two surfaces.
void TerrainLod::buildOccluders()
{
    morphingOcclusion_ = TerrainOcclusion(n_, kChunkCells, levels_, heights_);
    drawnHighs_ = heights_;
    std::vector<float> drawnLows = heights_;
    std::vector<float> lows(heights_.size()), highs(heights_.size());
    // The surfaces one and two levels above the current one; each serves two levels running.
    std::vector<float> next(heights_.size()), beyond(heights_.size());
    const auto fillCoarser = [this](std::vector<float>& surface, int level) {
        for (int row = 0; row <= n_; ++row)
            for (int col = 0; col <= n_; ++col)
                surface[pointAt(row, col)] = coarserHeightAt(row, col, level);
    };
    fillCoarser(next, 0);
    for (int level = 0; level < levels_; ++level) {
        fillCoarser(beyond, level + 1);
        for (std::size_t p = 0; p < heights_.size(); ++p) {
            lows[p] = std::min({heights_[p], next[p], beyond[p]});
            highs[p] = std::max({heights_[p], next[p], beyond[p]});
            drawnHighs_[p] = std::max(drawnHighs_[p], highs[p]);
            drawnLows[p] = std::min(drawnLows[p], lows[p]);
        }
        for (const Chunk& chunk : chunks_)
            addOccluders(morphingOcclusion_, chunk, level, lows, highs);
        std::swap(next, beyond);
    }
    measureTileBoxes(drawnLows);
}

// A tile's triangles join its own grid points, each drawn between its lowest and highest point.
void TerrainLod::measureTileBoxes(const std::vector<float>& drawnLows)
{
    constexpr int kTile = TerrainOcclusion::kTileCells;
    tileBoxes_.resize(std::size_t(tilesPerSide_) * std::size_t(tilesPerSide_));
    for (int tileRow = 0; tileRow < tilesPerSide_; ++tileRow)
        for (int tileCol = 0; tileCol < tilesPerSide_; ++tileCol) {
            const glm::ivec2 first(tileCol * kTile, tileRow * kTile);
            const glm::ivec2 last = glm::min(first + kTile, glm::ivec2(n_));
            float low = drawnLows[pointAt(first.y, first.x)], high = drawnHighs_[pointAt(first.y, first.x)];
            for (int row = first.y; row <= last.y; ++row)
                for (int col = first.x; col <= last.x; ++col) {
                    low = std::min(low, drawnLows[pointAt(row, col)]);
                    high = std::max(high, drawnHighs_[pointAt(row, col)]);
                }
            const glm::vec2 a = gridOrigin_ + gridSpan_ * glm::vec2(first) / float(n_);
            const glm::vec2 b = gridOrigin_ + gridSpan_ * glm::vec2(last) / float(n_);
            tileBoxes_[std::size_t(tileRow * tilesPerSide_ + tileCol)] = {glm::vec3(glm::min(a, b), low),
                                                                          glm::vec3(glm::max(a, b), high)};
        }
}

// The surface as the levels draw it standing still. Only the one-pixel references draw it so (benchmarks and
// tests): made when first asked for, while the indices are still here, rather than with the rest, which the
// program waits for at start-up. Once the indices are gone (a morphing ground drawn for once by a program without
// the gliding vertex stage, such as an unlit material's), the gliding surface stands in: its occluders reach from
// each point's own height down to where it may glide, so they hide nothing the standing surface shows.
TerrainOcclusion& TerrainLod::standingOcclusion()
{
    if (!occlusion_ && indices_.empty())
        return morphingOcclusion_;
    if (!occlusion_) {
        occlusion_.emplace(n_, kChunkCells, levels_, heights_);
        for (int level = 0; level < levels_; ++level)
            for (const Chunk& chunk : chunks_)
                addOccluders(*occlusion_, chunk, level, heights_, heights_);
    }
    return *occlusion_;
}

// Every list a chunk may draw at a level, its borders' stitched variants apart, each grid point between `lows` and
// `highs`.
void TerrainLod::addOccluders(TerrainOcclusion& occlusion, const Chunk& chunk, int level, std::span<const float> lows,
                              std::span<const float> highs) const
{
    const auto add = [&](int stitchedSide, IndexRange r) {
        occlusion.addTriangles(level, stitchedSide, std::span<const std::uint32_t>(indices_).subspan(r.first, r.count),
                               layer_, lows, highs);
    };
    const ChunkLevel& lists = chunk.at(level);
    for (IndexRange r : {lists.interior, lists.corner[0], lists.corner[1]})
        add(TerrainOcclusion::kUnstitched, r);
    for (int side = 0; side < kSides; ++side) {
        const BorderLists& border = lists.border[std::size_t(side)];
        for (IndexRange r : {border.whole, border.withoutCorner})
            add(TerrainOcclusion::kUnstitched, r);
        for (IndexRange r : border.stitched)
            add(side, r);
    }
}

void TerrainLod::releaseIndices(bool keepStandingOcclusion)
{
    if (keepStandingOcclusion)
        standingOcclusion();
    std::vector<std::uint32_t>().swap(indices_);
}

std::vector<int> TerrainLod::samples(int first, int last, int level) const
{
    std::vector<int> at;
    for (int v = first; v < last; v += 1 << level)
        at.push_back(v);
    at.push_back(last);
    return at;
}

void TerrainLod::emitTriangle(glm::ivec2 a, glm::ivec2 b, glm::ivec2 c)
{
    const int area = signedArea(a, b, c);
    if (area == 0)
        return;
    if (area > 0)
        std::swap(b, c);
    // Turned (its winding kept) to start on its top row: see emitInterior.
    while (a.y > b.y || a.y > c.y)
        std::tie(a, b, c) = std::tuple(b, c, a);
    for (glm::ivec2 p : {a, b, c})
        indices_.push_back(vertexAt(p.y, p.x));
}

void TerrainLod::emitCell(int rowA, int rowB, int colA, int colB)
{
    emitTriangle({colA, rowA}, {colB, rowA}, {colA, rowB});
    emitTriangle({colA, rowB}, {colB, rowA}, {colB, rowB});
}

void TerrainLod::emitCorner(int level, glm::ivec2 corner, glm::ivec2 inner)
{
    if (level == 0) {
        emitCell(std::min(corner.y, inner.y), std::max(corner.y, inner.y), std::min(corner.x, inner.x),
                 std::max(corner.x, inner.x));
        return;
    }
    emitTriangle(corner, {inner.x, corner.y}, inner);
    emitTriangle(corner, inner, {corner.x, inner.y});
}

// Fills the band between a chunk's border and its inner ring of vertices, walking both in step: each triangle
// advances along whichever list is behind, so any subset of the border (a coarser neighbour's) fits without a
// crack. On a tie the diagonal is the plane's own, so a border at the chunk's level repeats the mesh's cells.
void TerrainLod::emitStrip(const std::vector<glm::ivec2>& outer, const std::vector<glm::ivec2>& inner,
                           bool alongColumns)
{
    const auto along = [alongColumns](glm::ivec2 p) { return alongColumns ? p.x : p.y; };
    std::size_t i = 0, j = 0;
    while (i + 1 < outer.size() || j + 1 < inner.size()) {
        bool advanceOuter;
        if (i + 1 >= outer.size())
            advanceOuter = false;
        else if (j + 1 >= inner.size())
            advanceOuter = true;
        else if (along(outer[i + 1]) != along(inner[j + 1]))
            advanceOuter = along(outer[i + 1]) < along(inner[j + 1]);
        else
            advanceOuter = isPlaneDiagonal(outer[i + 1], inner[j]);
        if (advanceOuter) {
            emitTriangle(outer[i], outer[i + 1], inner[j]);
            ++i;
        } else {
            emitTriangle(outer[i], inner[j + 1], inner[j]);
            ++j;
        }
    }
}

void TerrainLod::buildChunk(Chunk& chunk)
{
    for (int level = 0; level < levels_; ++level)
        buildLevel(chunk, level);
}

// Most of the build's time, all of it reading the lists only: the chunks' errors, measured chunk by chunk, and the
// occluders, about half as long. One more thread measures errors while this one builds the occluders and then
// helps it finish, each taking the next chunk left (the level of detail is built while the program starts, beside
// the window's creation, on the cores it leaves).
void TerrainLod::measureErrorsAndBuildOccluders()
{
    std::atomic<std::size_t> next = 0;
    const auto measureRemaining = [this, &next] {
        for (std::size_t k = next++; k < chunks_.size(); k = next++)
            measureChunkErrors(chunks_[k]);
    };
    auto helper = std::async(std::launch::async, measureRemaining);
    buildOccluders();
    measureRemaining();
    helper.get();
}

void TerrainLod::measureChunkErrors(Chunk& chunk)
{
    for (int level = 0; level < levels_; ++level) {
        const ChunkLevel& lists = chunk.at(level);
        // At full detail the interior, the corners and the borders drawn whole repeat the mesh's own cells and err
        // by nothing: only a border stitched to a coarser neighbour needs measuring, and skipping the rest saves
        // a third of the build. A border stitched further than one level down takes its error from the coarser
        // neighbour it meets.
        std::vector<IndexRange> measured;
        if (level > 0)
            measured = {lists.interior, lists.corner[0], lists.corner[1]};
        for (const BorderLists& border : lists.border) {
            if (level > 0) {
                measured.push_back(border.whole);
                measured.push_back(border.withoutCorner);
            }
            if (!border.stitched.empty())
                measured.push_back(border.stitched.front());
        }
        chunk.at(level).error = measureError(measured, level);
    }
    // The selection takes the coarsest level within the tolerance, counting up from full detail: errors must not
    // shrink as levels coarsen.
    for (int level = 1; level < levels_; ++level)
        chunk.at(level).error = std::max(chunk.at(level).error, chunk.at(level - 1).error);
}

// Emits the chunk's lists at a level in a fixed order: interior, borders, corners.
void TerrainLod::buildLevel(Chunk& chunk, int level)
{
    const LevelGrid grid{samples(chunk.col0, chunk.col1, level), samples(chunk.row0, chunk.row1, level)};
    ChunkLevel& lists = chunk.at(level);
    // The coarsest level of a small chunk has no inner ring; no neighbour is ever coarser, so it needs none.
    lists.ringed = grid.cols.size() > 2 && grid.rows.size() > 2;
    lists.interior = emitInterior(chunk, level, grid, lists.ringed, lists.interiorByTile);
    if (!lists.ringed)
        return;
    lists.border = emitBorders(chunk, level, innerRing(grid));
    lists.corner = emitCorners(level, grid);
}

// The cells inside the inner ring, or all the cells when there is none, column by column, each top to bottom;
// where the level's cells are no wider than the occlusion's tiles, tile by tile, so that a tile the ground hides
// can be left out.
IndexRange TerrainLod::emitInterior(const Chunk& chunk, int level, const LevelGrid& grid, bool ringed,
                                    std::vector<IndexRange>& byTile)
{
    const std::size_t start = indices_.size();
    const int skip = ringed ? 1 : 0;
    const glm::ivec2 first(skip), end(int(grid.cols.size()) - 1 - skip, int(grid.rows.size()) - 1 - skip);
    const int cellsPerTile = TerrainOcclusion::kTileCells >> level;
    if (cellsPerTile == 0) {
        emitCells(level, grid, ringed, first, end);
        return emittedSince(start);
    }
    for (std::size_t k = 0; k < chunk.tiles.size(); ++k) {
        const glm::ivec2 tile = chunkTileAt(chunk, k);
        const std::size_t tileStart = indices_.size();
        emitCells(level, grid, ringed, glm::max(first, tile * cellsPerTile), glm::min(end, (tile + 1) * cellsPerTile));
        byTile.push_back(emittedSince(tileStart));
    }
    return emittedSince(start);
}

// The level's cells from column `from.x` and row `from.y` up to (not including) `to`, column by column, each top
// to bottom. The software rasteriser shades a vertex again unless it is still in its vertex cache, which keeps one
// vertex per number modulo 256; the island's rows are 512 vertices long, so the vertices of a column share one
// place. Walked down a column, each cell's triangles starting on their top row, a cell finds its top corners still
// there and fetches its two bottom ones: a vertex shaded about once per triangle, against one and a half row by
// row. Past full detail, the cells on the chunk's diagonal from its top-left corner are split along it, as the
// corner cells are: each cell of the next coarser level then holds whole cells of this one on either side of its
// split, and a chunk gliding toward that level reaches its surface as drawn.
void TerrainLod::emitCells(int level, const LevelGrid& grid, bool ringed, glm::ivec2 from, glm::ivec2 to)
{
    for (int c = from.x; c < to.x; ++c)
        for (int r = from.y; r < to.y; ++r) {
            const std::size_t col = std::size_t(c), row = std::size_t(r);
            const glm::ivec2 topLeft{grid.cols[col], grid.rows[row]};
            const glm::ivec2 bottomRight{grid.cols[col + 1], grid.rows[row + 1]};
            if (ringed && level > 0 && c == r)
                emitCorner(level, topLeft, bottomRight);
            else
                emitCell(topLeft.y, bottomRight.y, topLeft.x, bottomRight.x);
        }
}

// The level's grid points one step inside each border, corners excluded.
TerrainLod::Ring TerrainLod::innerRing(const LevelGrid& grid) const
{
    const std::size_t lastCol = grid.cols.size() - 1, lastRow = grid.rows.size() - 1;
    Ring inner;
    auto& [top, right, bottom, left] = inner;
    for (std::size_t c = 1; c < lastCol; ++c) {
        top.push_back({grid.cols[c], grid.rows[1]});
        bottom.push_back({grid.cols[c], grid.rows[lastRow - 1]});
    }
    for (std::size_t r = 1; r < lastRow; ++r) {
        left.push_back({grid.cols[1], grid.rows[r]});
        right.push_back({grid.cols[lastCol - 1], grid.rows[r]});
    }
    return inner;
}

// The chunk's borders as `level` samples them; with their corners cut, each border without the corner cell it
// begins (top, left) or ends (right, bottom) in.
TerrainLod::Ring TerrainLod::borderRing(const Chunk& chunk, int level, bool cornersCut) const
{
    Ring outer;
    auto& [top, right, bottom, left] = outer;
    for (int x : samples(chunk.col0, chunk.col1, level)) {
        top.push_back({x, chunk.row0});
        bottom.push_back({x, chunk.row1});
    }
    for (int y : samples(chunk.row0, chunk.row1, level)) {
        left.push_back({chunk.col0, y});
        right.push_back({chunk.col1, y});
    }
    if (cornersCut) {
        top.erase(top.begin());
        left.erase(left.begin());
        bottom.pop_back();
        right.pop_back();
    }
    return outer;
}

// The bands between each border and the inner ring: at the chunk's own level whole and without the corner cell,
// then stitched to each coarser level.
std::array<TerrainLod::BorderLists, TerrainLod::kSides> TerrainLod::emitBorders(const Chunk& chunk, int level,
                                                                                const Ring& inner)
{
    std::array<BorderLists, kSides> borders;
    const std::array<IndexRange, kSides> whole = emitBands(borderRing(chunk, level, false), inner);
    const std::array<IndexRange, kSides> withoutCorner = emitBands(borderRing(chunk, level, true), inner);
    for (std::size_t side = 0; side < borders.size(); ++side) {
        borders[side].whole = whole[side];
        borders[side].withoutCorner = withoutCorner[side];
    }
    for (int coarser = level + 1; coarser < levels_; ++coarser) {
        const std::array<IndexRange, kSides> stitched = emitBands(borderRing(chunk, coarser, false), inner);
        for (std::size_t side = 0; side < borders.size(); ++side)
            borders[side].stitched.push_back(stitched[side]);
    }
    return borders;
}

std::array<IndexRange, TerrainLod::kSides> TerrainLod::emitBands(const Ring& outer, const Ring& inner)
{
    std::array<IndexRange, kSides> bands;
    for (std::size_t side = 0; side < bands.size(); ++side) {
        const std::size_t start = indices_.size();
        emitStrip(outer[side], inner[side], side % 2 == 0);
        bands[side] = emittedSince(start);
    }
    return bands;
}

// Past full detail a corner cell is split from the chunk's corner to the inner ring's, as the borders drawn whole
// split it: when a neighbour switches, the morphed surface there is the same either way.
std::array<IndexRange, 2> TerrainLod::emitCorners(int level, const LevelGrid& grid)
{
    const std::size_t lastCol = grid.cols.size() - 1, lastRow = grid.rows.size() - 1;
    const std::size_t topLeft = indices_.size();
    emitCorner(level, {grid.cols[0], grid.rows[0]}, {grid.cols[1], grid.rows[1]});
    const std::size_t bottomRight = indices_.size();
    emitCorner(level, {grid.cols[lastCol], grid.rows[lastRow]}, {grid.cols[lastCol - 1], grid.rows[lastRow - 1]});
    return {IndexRange{topLeft, bottomRight - topLeft}, emittedSince(bottomRight)};
}

IndexRange TerrainLod::BorderLists::facing(int level, int neighbourLevel, bool cornerApart) const
{
    if (neighbourLevel <= level)
        return cornerApart ? withoutCorner : whole;
    return stitched[std::size_t(neighbourLevel - level - 1)];
}

// The largest height difference to the full mesh, at grid points and cell centres, over the given triangles; and
// at grid points the difference of the slope the lighting sees, times the level's cell width (a shading error
// shows as much as the triangle that carries it).
float TerrainLod::measureError(const std::vector<IndexRange>& triangles, int level) const
{
    const float cell = float(1 << level) / float(n_);
    float worst = 0;
    for (const IndexRange& range : triangles)
        for (std::size_t t = range.first; t + 2 < range.first + range.count; t += 3)
            worst = std::max(worst, triangleError(std::span<const std::uint32_t, 3>(&indices_[t], 3), cell));
    return worst;
}

// The error of one triangle over the grid points and cell centres it covers, found on a grid of half cells.
float TerrainLod::triangleError(std::span<const std::uint32_t, 3> corners, float cell) const
{
    std::array<std::size_t, 3> point;
    std::array<glm::ivec2, 3> at;
    for (std::size_t k = 0; k < 3; ++k) {
        point[k] = corners[k] - layer_;
        at[k] = glm::ivec2(int(point[k] % std::size_t(n_ + 1)), int(point[k] / std::size_t(n_ + 1)));
    }
    const auto& [a, b, c] = at;
    const int area = signedArea(a, b, c);
    const int inward = area > 0 ? 1 : -1;
    const glm::ivec2 lo = glm::min(glm::min(a, b), c), hi = glm::max(glm::max(a, b), c);
    // The points measured are the whole grid points and the cell centres: in doubled coordinates, those whose row
    // and column are both even or both odd. A corner's weight at a point is the span of the opposite edge with the
    // point (their cross product, an integer in doubled coordinates, moving by a fixed step from one point of a row
    // to the next) over twice the triangle's own.
    const std::array<glm::ivec2, 3> from = {b, c, a}, to = {c, a, b};
    glm::ivec3 alongRow;
    for (std::size_t k = 0; k < 3; ++k)
        alongRow[int(k)] = -2 * (to[k].y - from[k].y);
    // The drawn height and slope are affine along a row: at each point, their value where the row starts plus
    // so many steps.
    const float perSpan = 0.5f / float(area);
    const glm::vec3 cornerHeights(heights_[point[0]], heights_[point[1]], heights_[point[2]]);
    const std::array<glm::vec2, 3> cornerSlopes = {slopes_[point[0]], slopes_[point[1]], slopes_[point[2]]};
    const auto weighted = [&](glm::vec3 spans) {
        const glm::vec3 w = spans * perSpan;
        return std::pair{glm::dot(w, cornerHeights),
                         w.x * cornerSlopes[0] + w.y * cornerSlopes[1] + w.z * cornerSlopes[2]};
    };
    const auto [heightStep, slopeStep] = weighted(glm::vec3(alongRow));
    float worst = 0, worstSlopeSquared = 0;
    for (int row2 = 2 * lo.y; row2 <= 2 * hi.y; ++row2) {
        const int firstCol2 = 2 * lo.x + (row2 & 1);
        glm::ivec3 spans;
        for (std::size_t k = 0; k < 3; ++k)
            spans[int(k)] = (to[k].x - from[k].x) * (row2 - 2 * from[k].y) -
                            (to[k].y - from[k].y) * (firstCol2 - 2 * from[k].x);
        const auto [rowHeight, rowSlope] = weighted(glm::vec3(spans));
        const int row = row2 / 2;
        for (int col2 = firstCol2, step = 0; col2 <= 2 * hi.x; col2 += 2, ++step, spans += alongRow) {
            // Inside or on the triangle: no span of the opposite sign to the area. The spans are exact, so the
            // points on an edge count without a tolerance.
            if (spans.x * inward < 0 || spans.y * inward < 0 || spans.z * inward < 0)
                continue;
            const float drawn = rowHeight + float(step) * heightStep;
            const int col = col2 / 2;
            if (row2 & 1) {
                // A cell centre, where the full mesh's diagonal passes halfway between its two corners.
                const float full = 0.5f * (heightAt(row, col + 1) + heightAt(row + 1, col));
                worst = std::max(worst, std::abs(drawn - full));
                continue;
            }
            worst = std::max(worst, std::abs(drawn - heightAt(row, col)));
            const glm::vec2 slopeError = rowSlope + float(step) * slopeStep - slopes_[pointAt(row, col)];
            worstSlopeSquared = std::max(worstSlopeSquared, glm::dot(slopeError, slopeError));
        }
    }
    return std::max(worst, std::sqrt(worstSlopeSquared) * cell);
}

void TerrainLod::select(const TerrainLodView& view)
{
    if (selectedFor_ == view)
        return;
    selectedFor_ = view;
    const std::vector<float> distance = chooseLevels(view);
    if (view.morphing)
        limitMorphSteps();

    if (view.cullHidden) {
        (view.morphing ? morphingOcclusion_ : standingOcclusion())
            .cull(view, view.morphing ? drawnHighs_ : heights_, chunkLevel_, visible_, hidden_, hiddenTiles_);
        markTilesOutOfView(view);
    } else {
        hidden_.assign(chunks_.size(), 0);
        std::fill(hiddenTiles_.begin(), hiddenTiles_.end(), 0);
        std::fill(tilesOutOfView_.begin(), tilesOutOfView_.end(), 0);
    }

    triangles_.clear();
    for (std::size_t i : drawnNearestFirst(distance))
        appendChunk(i);
    undersideInView_ = eyeSeesUnderside(view);
}

// Per chunk: whether the view holds it, its level and its morph. Returns each chunk's distance from the eye.
std::vector<float> TerrainLod::chooseLevels(const TerrainLodView& view)
{
    const Frustum frustum(view.viewProjection);
    const float verticalScale = glm::length(glm::vec3(view.model[2]));
    std::vector<float> distance(chunks_.size());
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
        const Chunk& chunk = chunks_[i];
        const WorldBox box = worldBoxOf(chunk.boxMin, chunk.boxMax, view.model);
        distance[i] = distanceToBox(view.eye, box.lo, box.hi);
        visible_[i] = frustum.intersectsBox(box.lo, box.hi) ? 1 : 0;
        // The coarsest level whose error, seen from the chunk's nearest point, stays within the tolerance.
        const float seen = verticalScale * view.pixelsPerRadian / std::max(distance[i], 1e-3f);
        int level = 0;
        while (level + 1 < levels_ && chunk.at(level + 1).error * seen <= view.pixelTolerance)
            ++level;
        chunkLevel_[i] = level;
        morph_[i] = morphFactor(chunk, level, seen, view.pixelTolerance);
    }
    return distance;
}

std::vector<std::size_t> TerrainLod::drawnNearestFirst(const std::vector<float>& distance) const
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < chunks_.size(); ++i)
        if (visible_[i] && !hidden_[i])
            order.push_back(i);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return distance[a] < distance[b]; });
    return order;
}

// The levels of the chunks across each border (top, right, bottom, left); off the grid, the chunk's own.
std::array<int, TerrainLod::kSides> TerrainLod::neighbourLevels(std::size_t chunk) const
{
    const int side = chunksPerSide_, i = int(chunk), level = chunkLevel_[chunk];
    const int row = i / side, col = i % side;
    const auto levelOf = [&](int neighbour) { return chunkLevel_[std::size_t(neighbour)]; };
    return {row > 0 ? levelOf(i - side) : level, col + 1 < side ? levelOf(i + 1) : level,
            row + 1 < side ? levelOf(i + side) : level, col > 0 ? levelOf(i - 1) : level};
}

// A chunk is in view when its box may be; the tiles of the near ones, drawn with cells no wider than a tile, are
// tested on their own, as about half of those chunks' triangles lie beside or behind the eye, unless the chunk
// lies wholly inside the view (from high above, all of them).
void TerrainLod::markTilesOutOfView(const TerrainLodView& view)
{
    std::fill(tilesOutOfView_.begin(), tilesOutOfView_.end(), 0);
    const Frustum frustum(view.viewProjection);
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
        const Chunk& chunk = chunks_[i];
        if (!visible_[i] || hidden_[i] || chunk.at(chunkLevel_[i]).interiorByTile.empty())
            continue;
        const WorldBox chunkBox = worldBoxOf(chunk.boxMin, chunk.boxMax, view.model);
        if (frustum.containsBox(chunkBox.lo, chunkBox.hi))
            continue;
        for (const int tile : chunk.tiles) {
            if (hiddenTiles_[std::size_t(tile)])
                continue;
            const TileBox& box = tileBoxes_[std::size_t(tile)];
            const WorldBox world = worldBoxOf(box.lo, box.hi, view.model);
            tilesOutOfView_[std::size_t(tile)] = frustum.intersectsBox(world.lo, world.hi) ? 0 : 1;
        }
    }
}

// The chunk's lists at its level: the interior (but for its tiles hidden or out of view), each border as the chunk
// across it needs, and the corner cells that no border beside them covers.
void TerrainLod::appendChunk(std::size_t chunk)
{
    const int level = chunkLevel_[chunk];
    const ChunkLevel& lists = chunks_[chunk].at(level);
    if (lists.interiorByTile.empty()) {
        append(lists.interior);
    } else {
        const std::vector<int>& tiles = chunks_[chunk].tiles;
        for (std::size_t k = 0; k < tiles.size(); ++k)
            if (!hiddenTiles_[std::size_t(tiles[k])] && !tilesOutOfView_[std::size_t(tiles[k])])
                append(lists.interiorByTile[k]);
    }
    if (!lists.ringed)
        return;
    const std::array<int, kSides> neighbour = neighbourLevels(chunk);
    const auto atOwnLevel = [&](int side) { return neighbour[std::size_t(side)] <= level; };
    const bool topLeftAlone = atOwnLevel(0) && atOwnLevel(3), bottomRightAlone = atOwnLevel(1) && atOwnLevel(2);
    const std::array<bool, kSides> cornerApart = {topLeftAlone, bottomRightAlone, bottomRightAlone, topLeftAlone};
    for (std::size_t side = 0; side < lists.border.size(); ++side)
        append(lists.border[side].facing(level, neighbour[side], cornerApart[side]));
    if (topLeftAlone)
        append(lists.corner[0]);
    if (bottomRightAlone)
        append(lists.corner[1]);
}

// A range that continues the last one lengthens it: one draw fewer.
void TerrainLod::append(IndexRange range)
{
    if (range.count == 0)
        return;
    if (!triangles_.empty() && triangles_.back().first + triangles_.back().count == range.first)
        triangles_.back().count += range.count;
    else
        triangles_.push_back(range);
}

glm::ivec2 TerrainLod::chunkTileAt(const Chunk& chunk, std::size_t k) const
{
    constexpr int kTile = TerrainOcclusion::kTileCells;
    const int tile = chunk.tiles[k];
    return {tile % tilesPerSide_ - chunk.col0 / kTile, tile / tilesPerSide_ - chunk.row0 / kTile};
}

// The eye in the mesh's frame: under the surface, or outside the grid below its rim, it sees the underside.
bool TerrainLod::eyeSeesUnderside(const TerrainLodView& view) const
{
    const glm::vec3 eye = glm::vec3(glm::inverse(view.model) * glm::vec4(view.eye, 1.0f));
    const float col = (eye.x + 0.5f) * float(n_), row = (eye.y + 0.5f) * float(n_);
    if (col >= 0 && row >= 0 && col <= float(n_) && row <= float(n_))
        return eye.z < surfaceAt(row, col);
    return eye.z < rimMax_ || lowest_ < rimMax_;
}

// The full mesh's height at a point of the grid given in cells, on the plane's triangles (split top right to
// bottom left).
float TerrainLod::surfaceAt(float row, float col) const
{
    const int c = std::min(int(col), n_ - 1), r = std::min(int(row), n_ - 1);
    const float u = col - float(c), v = row - float(r);
    if (u + v <= 1)
        return heightAt(r, c) + u * (heightAt(r, c + 1) - heightAt(r, c)) + v * (heightAt(r + 1, c) - heightAt(r, c));
    return heightAt(r + 1, c + 1) + (1 - u) * (heightAt(r + 1, c) - heightAt(r + 1, c + 1)) +
           (1 - v) * (heightAt(r, c + 1) - heightAt(r + 1, c + 1));
}

// The surface between the level and the next coarser one errs by at most the mix of their errors. The share of
// the coarser level that keeps that mix at the tolerance grows linearly with the chunk's distance, from 0 where the
// finer level's error reaches the tolerance to 1 where the coarser level's does; the morph takes only the second
// half of that range (twice as fast), so that most of the time a chunk shows its own level's surface, well within
// the tolerance, and still reaches the coarser one where it switches.
float TerrainLod::morphFactor(const Chunk& chunk, int level, float seen, float tolerance) const
{
    if (level + 1 >= levels_)
        return 0;
    // The level was chosen as the coarsest within the tolerance, so the next one errs by more than this one.
    const float own = chunk.at(level).error * seen, coarser = chunk.at(level + 1).error * seen;
    return std::clamp(2 * (tolerance - own) / (coarser - own) - 1, 0.0f, 1.0f);
}

// Lowers chunks (finer is always within the tolerance) until each differs from its neighbours by at most three
// quarters of a level: a chunk then switches only while its neighbours' bands beside it lie on the surface both
// sides of the switch draw alike (see morphAt), and never two levels from a neighbour. A distance transform in
// two sweeps.
void TerrainLod::limitMorphSteps()
{
    constexpr float kStep = 0.75f;
    const int side = chunksPerSide_;
    std::vector<float> lod(chunks_.size());
    for (std::size_t i = 0; i < lod.size(); ++i)
        lod[i] = float(chunkLevel_[i]) + morph_[i];
    const auto limit = [&](int i, int j) {
        lod[std::size_t(i)] = std::min(lod[std::size_t(i)], lod[std::size_t(j)] + kStep);
    };
    for (int i = 0; i < side * side; ++i) {
        if (i % side > 0)
            limit(i, i - 1);
        if (i >= side)
            limit(i, i - side);
    }
    for (int i = side * side - 1; i >= 0; --i) {
        if (i % side + 1 < side)
            limit(i, i + 1);
        if (i + side < side * side)
            limit(i, i + side);
    }
    for (std::size_t i = 0; i < lod.size(); ++i) {
        chunkLevel_[i] = std::min(int(lod[i]), levels_ - 1);
        morph_[i] = lod[i] - float(chunkLevel_[i]);
    }
}

VertexMorph TerrainLod::chunkMorphAt(int row, int col) const
{
    const std::size_t i = std::size_t(row / kChunkCells * chunksPerSide_ + col / kChunkCells);
    return {chunkLevel_[i], morph_[i]};
}

VertexMorph TerrainLod::morphAt(int row, int col) const
{
    const bool borderColumn = col % kChunkCells == 0 || col == n_, borderRow = row % kChunkCells == 0 || row == n_;
    if (borderColumn && borderRow)
        return {};
    if (!borderColumn && !borderRow)
        return interiorMorphAt(row, col);
    // The chunks before and after the border; a side off the grid has none (level -1 never wins).
    const VertexMorph none{-1, 0};
    const VertexMorph before = borderColumn ? (col > 0 ? chunkMorphAt(row, col - 1) : none)
                                            : (row > 0 ? chunkMorphAt(row - 1, col) : none);
    const VertexMorph after = borderColumn ? (col < n_ ? chunkMorphAt(row, col) : none)
                                           : (row < n_ ? chunkMorphAt(row, col) : none);
    if (before.level != after.level)
        return before.level > after.level ? before : after;
    return {before.level, std::max(before.factor, after.factor)};
}

VertexMorph TerrainLod::interiorMorphAt(int row, int col) const
{
    const int side = chunksPerSide_;
    const int chunkRow = row / kChunkCells, chunkColumn = col / kChunkCells;
    const int i = chunkRow * side + chunkColumn;
    const Chunk& chunk = chunks_[std::size_t(i)];
    VertexMorph morph{chunkLevel_[std::size_t(i)], morph_[std::size_t(i)]};
    const int step = 1 << morph.level;
    // Pulled fully when the neighbour reaches the next level; not at all three quarters of a level before, as far
    // ahead as a neighbour can be when this chunk switches.
    const auto pull = [&](int neighbour) {
        const float ahead = float(chunkLevel_[std::size_t(neighbour)]) + morph_[std::size_t(neighbour)] -
                            float(morph.level);
        morph.factor = std::max(morph.factor, std::clamp(4 * ahead - 3, 0.0f, 1.0f));
    };
    const auto lastInner = [step](int first, int last) { return first + (last - first - 1) / step * step; };
    if (row == chunk.row0 + step && chunkRow > 0)
        pull(i - side);
    if (row == lastInner(chunk.row0, chunk.row1) && chunkRow + 1 < side)
        pull(i + side);
    if (col == chunk.col0 + step && chunkColumn > 0)
        pull(i - 1);
    if (col == lastInner(chunk.col0, chunk.col1) && chunkColumn + 1 < side)
        pull(i + 1);
    return morph;
}

// The surface of the level above `level` at a grid point: inside that level's cell around the point, split as the
// level draws it. That is along the plane's diagonal (top right to bottom left), whose halves each hold four of the
// finer level's triangles, but top left to bottom right on the chunk's own diagonal (see emitInterior), unless the
// cell is the whole chunk (a level without an inner ring).
float TerrainLod::coarserHeightAt(int row, int col, int level) const
{
    const int step = 2 << level;
    const int col0 = col / step * step, row0 = row / step * step;
    const int col1 = std::min(col0 + step, n_), row1 = std::min(row0 + step, n_);
    const float u = col1 > col0 ? float(col - col0) / float(col1 - col0) : 0.0f;
    const float v = row1 > row0 ? float(row - row0) / float(row1 - row0) : 0.0f;
    const float topLeft = heightAt(row0, col0), topRight = heightAt(row0, col1);
    const float bottomLeft = heightAt(row1, col0), bottomRight = heightAt(row1, col1);
    const int chunkRow0 = row / kChunkCells * kChunkCells, chunkCol0 = col / kChunkCells * kChunkCells;
    const bool wholeChunk = col0 == chunkCol0 && (col1 == n_ || col1 == chunkCol0 + kChunkCells);
    if (col0 - chunkCol0 == row0 - chunkRow0 && !wholeChunk)
        return u >= v ? topLeft + u * (topRight - topLeft) + v * (bottomRight - topRight)
                      : topLeft + v * (bottomLeft - topLeft) + u * (bottomRight - bottomLeft);
    if (u + v <= 1)
        return topLeft + u * (topRight - topLeft) + v * (bottomLeft - topLeft);
    return bottomRight + (1 - u) * (bottomLeft - bottomRight) + (1 - v) * (topRight - bottomRight);
}

float TerrainLod::morphedHeight(int row, int col) const
{
    const VertexMorph morph = morphAt(row, col);
    const float own = heightAt(row, col);
    if (morph.factor <= 0)
        return own;
    return own + morph.factor * (coarserHeightAt(row, col, morph.level) - own);
}

std::vector<IndexRange> TerrainLod::lineRanges() const
{
    std::vector<IndexRange> ranges;
    const std::size_t layer = 6 * std::size_t(n_) * std::size_t(n_);
    for (int cr = 0; cr < chunksPerSide_; ++cr)
        for (int c = 0; c < chunksPerSide_;) {
            const std::size_t first = std::size_t(cr * chunksPerSide_ + c);
            if (!visible_[first]) {
                ++c;
                continue;
            }
            int last = c;
            while (last + 1 < chunksPerSide_ && visible_[first + std::size_t(last + 1 - c)])
                ++last;
            const Chunk& a = chunks_[first];
            const Chunk& b = chunks_[first + std::size_t(last - c)];
            for (int d = a.row0; d < a.row1; ++d) {
                const std::size_t at = 6 * (std::size_t(d) * std::size_t(n_) + std::size_t(a.col0));
                const std::size_t count = 6 * std::size_t(b.col1 - a.col0);
                ranges.push_back({at, count});
                ranges.push_back({layer + at, count});
            }
            c = last + 1;
        }
    return ranges;
}

} // namespace engine::render
