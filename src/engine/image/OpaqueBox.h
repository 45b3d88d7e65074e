// The part of a picture that shows anything: the smallest rectangle of its pixels whose alpha is above 0, and
// the part of a texture made from it that sampling can show.
#pragma once

#include "engine/image/Bitmap.h"

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace engine::image {

// Pixel columns `left` to `right` and rows `top` to `bottom`, both ends included; row 0 is the top one.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// Nothing for a picture without a single pixel of alpha above 0 (or without pixels).
std::optional<PixelBox> opaqueBox(const Bitmap& picture);

// Where a texture of the picture, filtered linearly between texels and between its first `levels` mipmap levels
// (each made by halfSize from the one before, as the renderer makes them), can have an alpha above 0: the smallest
// octagon with sides along the axes and the diagonals around every shown texel of those levels widened by half a
// texel of its level, clipped to the picture. Around a round picture, such as a cloud's, it leaves out the corners
// of the box. A texture seen from so far that a coarser level comes in shows a faint rim beyond it. Its corners
// (at most eight) in texture coordinates (0 to 1 across the picture, v = 0 its top edge), turning the way (0, 0),
// (1, 0), (0, 1) do; empty when no level shows anything.
std::vector<glm::vec2> sampledOutline(const Bitmap& picture, int levels);

} // namespace engine::image
