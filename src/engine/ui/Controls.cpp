// 2D controls: value rules of the track bar and the choice of an image's bitmap.
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void TrackBar::setValue(double v)
{
    v = std::clamp(v, double(min), double(max));
    if (std::abs(v - min) <= 1e-12)
        value_ = min;
    else if (std::abs(v - max) <= 1e-12)
        value_ = max;
    else if (frequency != 0)
        // In double the quotient still tells a true half from its neighbours, and the step count times the
        // float step is exact, so the one rounding left is the multiple's to its nearest float.
        value_ = std::clamp(static_cast<float>(std::nearbyint(v / frequency) * frequency), min, max);
    else
        value_ = static_cast<float>(v);
}

const image::Bitmap* Image::bitmapForScale(float displayScale) const
{
    const ScaledBitmap* best = nullptr;
    for (const ScaledBitmap& b : bitmaps)
        if (b.scale >= displayScale && (!best || b.scale < best->scale))
            best = &b;
    if (!best)
        for (const ScaledBitmap& b : bitmaps)
            if (!best || b.scale > best->scale)
                best = &b;
    return best ? &best->bitmap : nullptr;
}

FillRGBEffect* Image::effect() const
{
    for (std::size_t i = 0; i < childrenCount(); ++i)
        if (auto* e = dynamic_cast<FillRGBEffect*>(child(i)))
            return e;
    return nullptr;
}

} // namespace engine::ui
