// How far two pictures of the same size lie apart: the largest difference of a colour channel, per pixel and over
// the whole picture.
#pragma once

#include "engine/image/Bitmap.h"

#include <algorithm>
#include <cstdlib>

namespace tidewick::testing {

inline int pictureDifference(engine::image::Rgba8 a, engine::image::Rgba8 b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

inline int largestDifference(const engine::image::Bitmap& a, const engine::image::Bitmap& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            largest = std::max(largest, pictureDifference(a.pixel(x, y), b.pixel(x, y)));
    return largest;
}

} // namespace tidewick::testing
