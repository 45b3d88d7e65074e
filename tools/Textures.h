// The pictures the program dresses its scene with, each drawn from code with a fixed seed.
#pragma once

#include "HeightField.h"

#include "engine/image/Bitmap.h"

namespace tools {

// The ground's colour map, 1024 x 1024, laid once over the whole ground: sea floor, beach, grass, rock,
// town paving and the lake bed, chosen from the drawn relief.
engine::image::Bitmap groundTexture(const DrawnGround& ground);
// Open sea, 512 x 512, seamless when tiled.
engine::image::Bitmap oceanTexture();
// Calm, greener lake water, 512 x 512.
engine::image::Bitmap lakeTexture();
// Building front with rows of windows and a door.
engine::image::Bitmap facadeTexture();
// Building side wall.
engine::image::Bitmap sideWallTexture();
// Lighthouse tower: red and white bands under a dark lantern.
engine::image::Bitmap lighthouseTexture();
// Starry night sky.
engine::image::Bitmap nightSkyTexture();
// Soft white cloud, alpha fading to 0 before the border; variant 0, 1 or 2 gives three shapes.
engine::image::Bitmap cloudTexture(int variant);
// The island's flag.
engine::image::Bitmap flagTexture();

} // namespace tools
