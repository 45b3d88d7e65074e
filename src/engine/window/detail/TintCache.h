// Tinted copies of the images' bitmaps: every pixel takes the fill effect's colour and keeps its own alpha.
#pragma once

#include "engine/core/Color.h"
#include "engine/image/Bitmap.h"
#include "engine/ui/Controls.h"

#include <memory>
#include <unordered_map>

namespace engine::window {

class TintCache {
public:
    // The bitmap tinted with `color`, made again only when the bitmap or the colour has changed since the
    // last call for this image. The copy lives as long as the cache.
    const image::Bitmap& tinted(const ui::Image& image, const image::Bitmap& source, AlphaColor color);

private:
    struct Entry {
        const image::Bitmap* source = nullptr;
        std::uint64_t sourceVersion = 0;
        AlphaColor color = 0;
        image::Bitmap copy;
    };
    std::unordered_map<const ui::Image*, std::unique_ptr<Entry>> entries_;
};

} // namespace engine::window
