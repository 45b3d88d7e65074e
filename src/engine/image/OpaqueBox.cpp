// Opaque box: one pass over the alpha channel, rows widening the box as they show something; the sampled outline
// over the mipmap levels made the renderer's way.
#include "engine/image/OpaqueBox.h"

#include "engine/image/HalfSize.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine::image {

namespace {

// Calls `visit(y, first, last)` for each row y of the picture with a pixel whose alpha is above 0, with the first
// and last such pixels' columns.
template <class Visit>
void forEachRow(const Bitmap& picture, Visit visit)
{
    const std::uint8_t* row = picture.bits();
    const std::size_t stride = std::size_t(picture.width()) * 4;
    for (int y = 0; y < picture.height(); ++y, row += stride) {
        int first = -1, last = -1;
        for (int x = 0; x < picture.width(); ++x)
            if (row[std::size_t(x) * 4 + 3] != 0) {
                first = first < 0 ? x : first;
                last = x;
            }
        if (first >= 0)
            visit(y, first, last);
    }
}

// Calls `visit` with each of the picture's mipmap levels made the renderer's way, the first `levels` of them.
template <class Visit>
void forEachLevel(const Bitmap& picture, int levels, Visit visit)
{
    Bitmap smaller;
    const Bitmap* level = &picture;
    for (int k = 0; k < levels && !level->isEmpty(); ++k) {
        visit(*level);
        if (level->width() == 1 && level->height() == 1)
            break;
        smaller = halfSize(*level);
        level = &smaller;
    }
}

// Linear filtering reaches half a texel beyond a texel that shows: in each row, the corners of the widened first
// and last shown texels reach as far as any of the row's, in texture coordinates.
void addReachOfRows(const Bitmap& level, std::vector<glm::vec2>& points)
{
    const glm::vec2 texels(float(level.width()), float(level.height()));
    forEachRow(level, [&](int y, int first, int last) {
        const float top = float(y) - 0.5f, bottom = float(y) + 1.5f;
        const float left = float(first) - 0.5f, right = float(last) + 1.5f;
        for (const glm::vec2 p :
             {glm::vec2(left, top), glm::vec2(left, bottom), glm::vec2(right, top), glm::vec2(right, bottom)})
            points.push_back(p / texels);
    });
}

// The part of a convex polygon on the side of the line where `inside` is at least 0 (Sutherland and Hodgman).
template <class Inside>
std::vector<glm::vec2> clipped(const std::vector<glm::vec2>& polygon, Inside inside)
{
    std::vector<glm::vec2> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float da = inside(a), db = inside(b);
        if (da >= 0)
            kept.push_back(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0))
            kept.push_back(a + (b - a) * (da / (da - db)));
    }
    return kept;
}

} // namespace

std::optional<PixelBox> opaqueBox(const Bitmap& picture)
{
    std::optional<PixelBox> box;
    forEachRow(picture, [&](int y, int first, int last) {
        if (!box)
            box = PixelBox{first, y, last, y};
        box->left = std::min(box->left, first);
        box->right = std::max(box->right, last);
        box->bottom = y;
    });
    return box;
}

std::vector<glm::vec2> sampledOutline(const Bitmap& picture, int levels)
{
    std::vector<glm::vec2> reach;
    forEachLevel(picture, levels, [&](const Bitmap& level) { addReachOfRows(level, reach); });
    if (reach.empty())
        return {};
    // The farthest reach across and along each axis and each diagonal.
    glm::vec2 lo(1.0f), hi(0.0f);
    float sumLo = 2.0f, sumHi = 0.0f, differenceLo = 1.0f, differenceHi = -1.0f;
    for (const glm::vec2 p : reach) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        sumLo = std::min(sumLo, p.x + p.y);
        sumHi = std::max(sumHi, p.x + p.y);
        differenceLo = std::min(differenceLo, p.x - p.y);
        differenceHi = std::max(differenceHi, p.x - p.y);
    }
    lo = glm::clamp(lo, 0.0f, 1.0f);
    hi = glm::clamp(hi, 0.0f, 1.0f);
    std::vector<glm::vec2> outline = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    outline = clipped(outline, [&](glm::vec2 p) { return p.x + p.y - sumLo; });
    outline = clipped(outline, [&](glm::vec2 p) { return sumHi - (p.x + p.y); });
    outline = clipped(outline, [&](glm::vec2 p) { return p.x - p.y - differenceLo; });
    outline = clipped(outline, [&](glm::vec2 p) { return differenceHi - (p.x - p.y); });
    return outline;
}

} // namespace engine::image
