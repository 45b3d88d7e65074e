// The renderer's texture cache: one mipmapped GL texture per bitmap, keyed by the bitmap's address.
#pragma once

#include "engine/render/TextureCache.h"
#include "engine/render/detail/GlObjects.h"

#include <cstdint>
#include <unordered_map>

namespace engine::render {

class GlTextureCache final : public TextureCache {
public:
    // Uploads when the bitmap is new here or its version or size has changed, then regenerates the mipmaps;
    // filtering is trilinear, edges are clamped (a picture laid once over a surface must not bleed its
    // opposite edge in). A bitmap with a side above the GL's largest texture goes up halved as often as needed
    // to fit. A GL error after an upload is written to standard error. Textures are kept for the cache's life:
    // the bitmaps of a scene live as long as it.
    unsigned textureFor(const image::Bitmap& bitmap) override;

private:
    struct Entry {
        gl::Texture texture;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
    };
    std::unordered_map<const image::Bitmap*, Entry> entries_;
    // GL_MAX_TEXTURE_SIZE, asked at the first upload.
    int largestSide_ = 0;
};

} // namespace engine::render
