// The next smaller picture of a mipmap chain, made on the CPU.
#pragma once

#include "engine/image/Bitmap.h"

namespace engine::image {

// Half the width and height, rounded down and at least 1. Each pixel is the plain average (rounded to nearest)
// of the 2 x 2 block it covers, channels apart, alpha not premultiplied; an odd last column or row also takes in
// the pixels left over beside it, so every source pixel counts.
Bitmap halfSize(const Bitmap& source);

} // namespace engine::image
