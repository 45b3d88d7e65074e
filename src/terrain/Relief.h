// The island's relief: a subdivided plane lifted at every grid point by the brightness of the blurred heightmap.
#pragma once

#include "engine/core/Errors.h"
#include "engine/image/Bitmap.h"
#include "engine/scene/MeshData.h"

#include <string>

namespace terrain {

// A heightmap that gives no ground to walk on; the last-resort handler prints its class name.
class EInvalidHeightmap : public engine::Error {
public:
    using Error::Error;
    const char* className() const noexcept override { return "EInvalidHeightmap"; }
};

// Height of a grid point from its pixel: ((R + G + B) / 255) * 512 / 25, worked in double and kept as float;
// alpha plays no part.
float hauteurPixel(engine::image::Rgba8 pixel);

struct Relief {
    // The plane of n x n cells with every grid point's height in position Z of both layers, normals rebuilt.
    engine::scene::MeshData maillage;
    // The least of 0 and every -h: minus the greatest height, never 0 (such a picture is refused).
    float moinsHauteurMax = 0;
};

// Builds the relief of n x n cells from the top-left (n+1) x (n+1) pixels of a copy of `heightmap` blurred with
// radius 8. A picture narrower or lower than n+1 pixels, or black wherever it is read once blurred, gives no
// ground to scale and raises EInvalidHeightmap naming `fichier`. Expects n >= 1.
Relief sculpterRelief(const engine::image::Bitmap& heightmap, int n, const std::string& fichier);

} // namespace terrain
