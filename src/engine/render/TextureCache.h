// GL textures for bitmaps, kept while the bitmap lives and uploaded again when its content changes.
#pragma once

#include "engine/image/Bitmap.h"

namespace engine::render {

class TextureCache {
public:
    virtual ~TextureCache() = default;
    // The GL texture name holding the bitmap's current pixels (0 for an empty bitmap).
    virtual unsigned textureFor(const image::Bitmap& bitmap) = 0;
};

} // namespace engine::render
