// Opaque box: one pass over the alpha channel, rows widening the box as they show something; the sampled box
// over the mipmap levels made the renderer's way.
#include "engine/image/OpaqueBox.h"

#include "engine/image/HalfSize.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine::image {

std::optional<PixelBox> opaqueBox(const Bitmap& picture)
{
    std::optional<PixelBox> box;
    const std::uint8_t* row = picture.bits();
    const std::size_t stride = std::size_t(picture.width()) * 4;
    for (int y = 0; y < picture.height(); ++y, row += stride) {
        int first = -1, last = -1;
        for (int x = 0; x < picture.width(); ++x)
            if (row[std::size_t(x) * 4 + 3] != 0) {
                first = first < 0 ? x : first;
                last = x;
            }
        if (first < 0)
            continue;
        if (!box)
            box = PixelBox{first, y, last, y};
        box->left = std::min(box->left, first);
        box->right = std::max(box->right, last);
        box->bottom = y;
    }
    return box;
}

std::optional<TextureBox> sampledBox(const Bitmap& picture, int levels)
{
    std::optional<TextureBox> sampled;
    Bitmap smaller;
    const Bitmap* level = &picture;
    for (int k = 0; k < levels && !level->isEmpty(); ++k) {
        if (const std::optional<PixelBox> box = opaqueBox(*level)) {
            // Linear filtering reaches half a texel beyond the last texel that shows.
            const glm::vec2 texels(float(level->width()), float(level->height()));
            const TextureBox widened{(glm::vec2(float(box->left), float(box->top)) - 0.5f) / texels,
                                     (glm::vec2(float(box->right), float(box->bottom)) + 1.5f) / texels};
            sampled = sampled ? TextureBox{glm::min(sampled->from, widened.from), glm::max(sampled->to, widened.to)}
                              : widened;
        }
        if (level->width() == 1 && level->height() == 1)
            break;
        smaller = halfSize(*level);
        level = &smaller;
    }
    if (sampled) {
        sampled->from = glm::clamp(sampled->from, 0.0f, 1.0f);
        sampled->to = glm::clamp(sampled->to, 0.0f, 1.0f);
    }
    return sampled;
}

} // namespace engine::image
