// Tinted copies of image bitmaps.
#include "engine/window/detail/TintCache.h"

namespace engine::window {

const image::Bitmap& TintCache::tinted(const ui::Image& image, const image::Bitmap& source, AlphaColor color)
{
    std::unique_ptr<Entry>& slot = entries_[&image];
    if (!slot)
        slot = std::make_unique<Entry>();
    Entry& e = *slot;
    if (e.source == &source && e.sourceVersion == source.version() && e.color == color)
        return e.copy;

    const std::uint64_t before = e.copy.version();
    if (e.copy.width() != source.width() || e.copy.height() != source.height())
        e.copy = image::Bitmap(source.width(), source.height());
    const std::uint8_t r = redOf(color), g = greenOf(color), b = blueOf(color);
    const std::uint8_t* from = source.bits();
    std::uint8_t* to = e.copy.bits();
    for (std::size_t i = 0; i + 3 < e.copy.byteCount(); i += 4) {
        to[i] = r;
        to[i + 1] = g;
        to[i + 2] = b;
        to[i + 3] = from[i + 3];
    }
    // GPU copies know this bitmap by its address and version: the version must move past every one it had.
    do
        e.copy.markChanged();
    while (e.copy.version() <= before);
    e.source = &source;
    e.sourceVersion = source.version();
    e.color = color;
    return e.copy;
}

} // namespace engine::window
