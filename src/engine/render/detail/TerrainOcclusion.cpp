// The horizon test of a heightfield's chunks: tiles' drawn height bounds, the eye's clearance and the march outward.
#include "engine/render/detail/TerrainOcclusion.h"

#include "engine/render/detail/TerrainLod.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <limits>

namespace engine::render {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Slack, in sectors, for the rounding of directions: an occluder's span is narrowed by it, a tested span widened.
constexpr float kSectorSlack = 0.01f;

// A direction's place around the turn, 0 to 4, growing with its angle (a cheap stand-in for atan2: only the
// order of directions matters); opposite directions lie 2 apart.
float turnOf(glm::vec2 d)
{
    if (d.y >= 0)
        return d.x >= 0 ? d.y / (d.x + d.y) : 1 - d.x / (-d.x + d.y);
    return d.x < 0 ? 2 - d.y / (-d.x - d.y) : 3 + d.x / (d.x - d.y);
}

} // namespace

TerrainOcclusion::TerrainOcclusion(int subdivisions, int chunkCells, int levels, std::span<const float> heights)
    : n_(subdivisions),
      chunkCells_(chunkCells),
      chunksPerSide_((subdivisions + chunkCells - 1) / chunkCells),
      tilesPerSide_(tilesAlong(subdivisions)),
      levels_(levels)
{
    const std::size_t tiles = std::size_t(tilesPerSide_) * std::size_t(tilesPerSide_);
    lowest_.assign(tiles * std::size_t(levels), kInfinity);
    highest_.assign(tiles * std::size_t(levels), -kInfinity);
    stitchedLowest_.assign(tiles * std::size_t(levels * 4), kInfinity);
    stitchedHighest_.assign(tiles * std::size_t(levels * 4), -kInfinity);
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    bottom_ = *low;
    margin_ = 0.01f * (*high - *low) / float(n_);
    const auto at = [&](int row, int col) {
        return heights[std::size_t(row) * std::size_t(n_ + 1) + std::size_t(col)];
    };
    rimFlat_ = true;
    for (int i = 0; i <= n_; ++i)
        rimFlat_ = rimFlat_ && at(0, i) == bottom_ && at(n_, i) == bottom_ && at(i, 0) == bottom_ &&
                   at(i, n_) == bottom_;
    const std::size_t chunks = std::size_t(chunksPerSide_) * std::size_t(chunksPerSide_);
    drawn_.resize(tiles);
    cornerTurns_.resize(std::size_t(tilesPerSide_ + 1) * std::size_t(tilesPerSide_ + 1));
    tiles_.resize(tiles);
    for (int row = 0; row < tilesPerSide_; ++row)
        for (int col = 0; col < tilesPerSide_; ++col) {
            const int t = row * tilesPerSide_ + col;
            if (col + 1 < tilesPerSide_)
                pairs_.push_back({t, t + 1, {}});
            if (row + 1 < tilesPerSide_)
                pairs_.push_back({t, t + tilesPerSide_, {}});
        }
    horizon_.resize(kSectors);
    seen_.resize(chunks);
}

void TerrainOcclusion::addTriangles(int level, int stitchedSide, std::span<const std::uint32_t> indices,
                                    std::size_t firstVertex, std::span<const float> lows, std::span<const float> highs)
{
    const bool stitched = stitchedSide != kUnstitched;
    std::vector<float>& lowest = stitched ? stitchedLowest_ : lowest_;
    std::vector<float>& highest = stitched ? stitchedHighest_ : highest_;
    const std::size_t levelStart = std::size_t(stitched ? level * 4 + stitchedSide : level) * tiles_.size();
    for (std::size_t k = 0; k + 2 < indices.size(); k += 3) {
        glm::ivec2 lo(INT_MAX), hi(INT_MIN);
        float low = kInfinity, high = -kInfinity;
        for (std::size_t j = 0; j < 3; ++j) {
            const std::size_t v = indices[k + j] - firstVertex;
            const glm::ivec2 p(int(v % std::size_t(n_ + 1)), int(v / std::size_t(n_ + 1)));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            low = std::min(low, lows[v]);
            high = std::max(high, highs[v]);
        }
        // The tiles whose inside the triangle's box reaches: a triangle only touching a tile's edge adds nothing
        // there that the triangles inside it do not reach.
        for (int row = lo.y / kTileCells; row <= (hi.y - 1) / kTileCells; ++row)
            for (int col = lo.x / kTileCells; col <= (hi.x - 1) / kTileCells; ++col) {
                const std::size_t t = levelStart + std::size_t(row * tilesPerSide_ + col);
                lowest[t] = std::min(lowest[t], low);
                highest[t] = std::max(highest[t], high);
            }
    }
}

int TerrainOcclusion::chunkOf(int tile) const
{
    const int tilesPerChunk = chunkCells_ / kTileCells;
    return tile / tilesPerSide_ / tilesPerChunk * chunksPerSide_ + tile % tilesPerSide_ / tilesPerChunk;
}

// A border stitched to a coarser neighbour draws one of its variants; its tiles take in all of them, as they only
// differ in how far along the border a triangle reaches.
void TerrainOcclusion::measureDrawn(const std::vector<int>& chunkLevels)
{
    const std::size_t tiles = tiles_.size();
    const int side = chunksPerSide_, tilesPerChunk = chunkCells_ / kTileCells;
    for (int chunk = 0; chunk < side * side; ++chunk) {
        const int row = chunk / side, col = chunk % side;
        const int level = chunkLevels[std::size_t(chunk)];
        const int neighbours[4] = {row > 0 ? chunkLevels[std::size_t(chunk - side)] : level,
                                   col + 1 < side ? chunkLevels[std::size_t(chunk + 1)] : level,
                                   row + 1 < side ? chunkLevels[std::size_t(chunk + side)] : level,
                                   col > 0 ? chunkLevels[std::size_t(chunk - 1)] : level};
        const int lastRow = std::min(tilesPerSide_, (row + 1) * tilesPerChunk);
        const int lastCol = std::min(tilesPerSide_, (col + 1) * tilesPerChunk);
        for (int tr = row * tilesPerChunk; tr < lastRow; ++tr)
            for (int tc = col * tilesPerChunk; tc < lastCol; ++tc) {
                const std::size_t t = std::size_t(tr * tilesPerSide_ + tc);
                glm::vec2 range(lowest_[std::size_t(level) * tiles + t], highest_[std::size_t(level) * tiles + t]);
                for (int s = 0; s < 4; ++s)
                    if (neighbours[s] > level) {
                        const std::size_t at = std::size_t(level * 4 + s) * tiles + t;
                        range = glm::vec2(std::min(range.x, stitchedLowest_[at]),
                                          std::max(range.y, stitchedHighest_[at]));
                    }
                drawn_[t] = range;
            }
    }
}

// Whether no drawn triangle reaches into the box around the eye and the near plane's corners. A line of sight
// that meets the surface nearer than the near plane meets it where nothing is drawn, and may come out of the
// surface again to see what lies behind it. The surface over part of a chunk stays under the highest corner of
// the triangles there: the corners of the level's cells over that part or, where a border may be stitched to a
// coarser neighbour, the points within a cell of the level and two of the neighbour's.
bool TerrainOcclusion::nearPlaneClear(const TerrainLodView& view, const glm::mat4& toMesh, glm::vec3 eye,
                                      std::span<const float> highs, const std::vector<int>& chunkLevels) const
{
    const glm::mat4 clipToMesh = toMesh * glm::inverse(view.viewProjection);
    glm::vec3 lo = eye, hi = eye;
    for (int k = 0; k < 4; ++k) {
        const glm::vec4 p = clipToMesh * glm::vec4((k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f, -1.0f, 1.0f);
        const glm::vec3 corner = glm::vec3(p) / p.w;
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || !std::isfinite(corner.z))
            return false;
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
    }
    const glm::vec2 from = (glm::vec2(lo) + 0.5f) * float(n_), to = (glm::vec2(hi) + 0.5f) * float(n_);
    if (to.x < 0 || to.y < 0 || from.x > float(n_) || from.y > float(n_))
        return true;
    const glm::ivec2 first(glm::floor(glm::max(from, 0.0f)));
    const glm::ivec2 last(glm::ceil(glm::min(to, float(n_))));
    const int side = chunksPerSide_;
    for (int cr = std::min(first.y / chunkCells_, side - 1); cr <= std::min(last.y / chunkCells_, side - 1); ++cr)
        for (int cc = std::min(first.x / chunkCells_, side - 1); cc <= std::min(last.x / chunkCells_, side - 1); ++cc) {
            const std::size_t c = std::size_t(cr * side + cc);
            const int level = chunkLevels[c];
            int coarsest = level;
            if (cr > 0)
                coarsest = std::max(coarsest, chunkLevels[c - std::size_t(side)]);
            if (cr + 1 < side)
                coarsest = std::max(coarsest, chunkLevels[c + std::size_t(side)]);
            if (cc > 0)
                coarsest = std::max(coarsest, chunkLevels[c - 1]);
            if (cc + 1 < side)
                coarsest = std::max(coarsest, chunkLevels[c + 1]);
            const glm::ivec2 chunkFirst(cc * chunkCells_, cr * chunkCells_);
            const glm::ivec2 chunkLast = glm::min(chunkFirst + chunkCells_, glm::ivec2(n_));
            glm::ivec2 a, b;
            if (coarsest > level) {
                const int reach = (1 << level) + (2 << coarsest);
                a = first - reach;
                b = last + reach;
            } else {
                // The level's cells, from the chunk's corner.
                const int cell = 1 << level;
                a = chunkFirst + (glm::max(first - chunkFirst, 0) / cell) * cell;
                b = chunkFirst + (glm::max(last - chunkFirst + cell - 1, 0) / cell) * cell;
            }
            a = glm::max(a, chunkFirst);
            b = glm::min(b, chunkLast);
            for (int row = a.y; row <= b.y; ++row)
                for (int col = a.x; col <= b.x; ++col)
                    if (highs[std::size_t(row) * std::size_t(n_ + 1) + std::size_t(col)] >= lo.z)
                        return false;
        }
    return true;
}

// Only the tiles in view are tested and only the pairs in view occlude: a line of sight to a point in view stays
// in the view, so pairs out of view would cost time for little.
void TerrainOcclusion::measureSpans(glm::vec2 eye, const std::vector<std::uint8_t>& inView)
{
    const int corners = tilesPerSide_ + 1;
    for (int row = 0; row < corners; ++row)
        for (int col = 0; col < corners; ++col) {
            const glm::vec2 p = glm::min(glm::vec2(float(col), float(row)) * float(kTileCells), glm::vec2(float(n_)));
            cornerTurns_[std::size_t(row * corners + col)] = turnOf(p - eye);
        }
    testedTiles_.clear();
    for (std::size_t t = 0; t < tiles_.size(); ++t)
        if (inView[std::size_t(chunkOf(int(t)))]) {
            tiles_[t] = spanOf(int(t), int(t), eye);
            testedTiles_.push_back(int(t));
        }
    occluders_.clear();
    for (std::size_t p = 0; p < pairs_.size(); ++p) {
        Pair& pair = pairs_[p];
        if (inView[std::size_t(chunkOf(pair.first))] && inView[std::size_t(chunkOf(pair.second))]) {
            pair.span = spanOf(pair.first, pair.second, eye);
            occluders_.push_back(int(p));
        }
    }
}

// The rectangle from the first tile's top-left corner to the last tile's bottom-right one.
TerrainOcclusion::Span TerrainOcclusion::spanOf(int firstTile, int lastTile, glm::vec2 eye) const
{
    const glm::ivec2 first(firstTile % tilesPerSide_, firstTile / tilesPerSide_);
    const glm::ivec2 last(lastTile % tilesPerSide_ + 1, lastTile / tilesPerSide_ + 1);
    const glm::vec2 lo = glm::vec2(first) * float(kTileCells);
    const glm::vec2 hi = glm::min(glm::vec2(last) * float(kTileCells), glm::vec2(float(n_)));
    Span span;
    span.nearest = glm::length(glm::max(glm::max(lo - eye, eye - hi), glm::vec2(0.0f)));
    span.farthest = glm::length(glm::max(glm::abs(lo - eye), glm::abs(hi - eye)));
    if (span.nearest <= 0)
        return span;
    const int corners = tilesPerSide_ + 1;
    float turns[4] = {
        cornerTurns_[std::size_t(first.y * corners + first.x)], cornerTurns_[std::size_t(first.y * corners + last.x)],
        cornerTurns_[std::size_t(last.y * corners + first.x)], cornerTurns_[std::size_t(last.y * corners + last.x)]};
    // Seen from outside, a rectangle spans less than half a turn: a wider span runs across the turn's start.
    if (*std::max_element(turns, turns + 4) - *std::min_element(turns, turns + 4) > 2)
        for (float& t : turns)
            if (t < 2)
                t += 4;
    span.from = *std::min_element(turns, turns + 4) * (kSectors / 4);
    span.to = *std::max_element(turns, turns + 4) * (kSectors / 4);
    return span;
}

// A counting sort by whole cells: a tile counts as no farther than it is, a pair as no nearer.
void TerrainOcclusion::sortByDistance(glm::vec2 eye)
{
    const glm::vec2 farCorner = glm::max(glm::abs(eye), glm::abs(eye - float(n_)));
    const std::size_t distances = std::size_t(std::ceil(glm::length(farCorner))) + 2;
    const auto sort = [&](const std::vector<int>& items, auto key, std::vector<int>& order, std::vector<int>& starts) {
        starts.assign(distances + 1, 0);
        for (int item : items)
            ++starts[key(item) + 1];
        for (std::size_t d = 0; d < distances; ++d)
            starts[d + 1] += starts[d];
        order.resize(items.size());
        std::vector<int> next(starts.begin(), starts.end() - 1);
        for (int item : items)
            order[std::size_t(next[key(item)]++)] = item;
    };
    sort(
        testedTiles_, [&](int t) { return std::size_t(tiles_[std::size_t(t)].nearest); }, byNearest_, nearestStarts_);
    sort(
        occluders_, [&](int p) { return std::size_t(std::ceil(pairs_[std::size_t(p)].span.farthest)); }, byFarthest_,
        farthestStarts_);
}

// Every line of sight in a sector wholly inside the occluder's directions crosses it; one that passes under the
// occluder's lowest point somewhere over it is hidden beyond. Passing under that height at the occluder's far
// point (or, for an occluder under the eye, at its near point) is enough.
void TerrainOcclusion::raiseHorizon(const Span& occluder, float lowest, float eyeHeight)
{
    if (occluder.nearest <= 0)
        return;
    const float slope = (lowest - eyeHeight) / (lowest > eyeHeight ? occluder.farthest : occluder.nearest);
    const int last = int(std::floor(occluder.to - kSectorSlack));
    for (int s = int(std::ceil(occluder.from + kSectorSlack)); s < last; ++s) {
        float& h = horizon_[std::size_t(s % kSectors)];
        h = std::max(h, slope);
    }
}

// Whether every line of sight to the tile's surface, which stays under its highest point, passes under the
// horizon of every sector the tile's directions touch.
bool TerrainOcclusion::underHorizon(const Span& tile, float highest, float eyeHeight) const
{
    const float slope = (highest - eyeHeight) / (highest > eyeHeight ? tile.nearest : tile.farthest) + margin_;
    const int last = int(std::ceil(tile.to + kSectorSlack));
    for (int s = int(std::floor(tile.from - kSectorSlack)); s < last; ++s)
        if (!(slope < horizon_[std::size_t((s + kSectors) % kSectors)]))
            return false;
    return true;
}

void TerrainOcclusion::cull(const TerrainLodView& view, std::span<const float> highs,
                            const std::vector<int>& chunkLevels, const std::vector<std::uint8_t>& inView,
                            std::vector<std::uint8_t>& hidden, std::vector<std::uint8_t>& hiddenTiles)
{
    hidden.assign(inView.size(), 0);
    hiddenTiles.assign(tiles_.size(), 0);
    if (std::count(inView.begin(), inView.end(), 1) == 0)
        return;
    const glm::mat4 toMesh = glm::inverse(view.model);
    const glm::vec3 eye = glm::vec3(toMesh * glm::vec4(view.eye, 1.0f));
    const glm::vec2 eyeOnGrid = (glm::vec2(eye) + 0.5f) * float(n_);
    const bool outside = eyeOnGrid.x < 0 || eyeOnGrid.y < 0 || eyeOnGrid.x > float(n_) || eyeOnGrid.y > float(n_);
    // From outside, a line of sight must enter the grid above its rim to meet the surface from above.
    if (outside && !(rimFlat_ && eye.z > bottom_))
        return;
    if (!nearPlaneClear(view, toMesh, eye, highs, chunkLevels))
        return;

    measureDrawn(chunkLevels);
    measureSpans(eyeOnGrid, inView);
    sortByDistance(eyeOnGrid);
    std::fill(horizon_.begin(), horizon_.end(), -kInfinity);
    for (std::size_t c = 0; c < seen_.size(); ++c)
        seen_[c] = inView[c] ? 0 : 1;

    // Outward from the eye: the tiles at each distance are tested against the horizon of the pairs wholly nearer.
    for (std::size_t d = 0; d + 1 < nearestStarts_.size(); ++d) {
        for (int k = farthestStarts_[d]; k < farthestStarts_[d + 1]; ++k) {
            const Pair& pair = pairs_[std::size_t(byFarthest_[std::size_t(k)])];
            raiseHorizon(pair.span, std::min(drawn_[std::size_t(pair.first)].x, drawn_[std::size_t(pair.second)].x),
                         eye.z);
        }
        for (int k = nearestStarts_[d]; k < nearestStarts_[d + 1]; ++k) {
            const int t = byNearest_[std::size_t(k)];
            const Span& tile = tiles_[std::size_t(t)];
            if (tile.nearest > 0 && underHorizon(tile, drawn_[std::size_t(t)].y, eye.z))
                hiddenTiles[std::size_t(t)] = 1;
            else
                seen_[std::size_t(chunkOf(t))] = 1;
        }
    }
    for (std::size_t c = 0; c < hidden.size(); ++c)
        hidden[c] = seen_[c] ? 0 : 1;
}

} // namespace engine::render
