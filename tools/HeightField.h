// The island's relief: the designed ground, the grey heightmap that draws it, and the ground as drawn.
#pragma once

#include "engine/image/Bitmap.h"

#include <cstdint>
#include <vector>

namespace tools {

constexpr int kHeightmapSize = 512;
constexpr int kHeightmapBlurRadius = 8;

// The ground the heightmap is made to draw, in the ground's own frame: x = column - 256, y = row - 256,
// height from -25 (open sea, black) to 25 (the brightest point, the top of the spine).
class IslandDesign {
public:
    IslandDesign();
    double height(double x, double y) const;

private:
    // A Gaussian correction pinned at one point, so the smooth shapes hit the heights the scene needs.
    struct Pin {
        double x, y, sigma, weight;
    };
    std::vector<Pin> pins_;
};

// Encodes the heightmap as the JPEG that is written to disk: a grey picture that, once decoded, stack
// blurred and scaled the way the terrain does it, draws the design.
std::vector<unsigned char> synthesiseHeightmapJpeg(const IslandDesign& design);

// The ground as the terrain draws it from a decoded heightmap: blur radius 8, h from the channel sum,
// drawn height h * 50 / hmax - 25 (the open sea is black, so hmin is 0).
class DrawnGround {
public:
    explicit DrawnGround(engine::image::Bitmap heightmap);
    int size() const { return size_; }
    // At grid point (column, row).
    double atGrid(int column, int row) const;
    // Bilinear between grid points, at x = column - 256, y = row - 256.
    double at(double x, double y) const;

private:
    int size_ = 0;
    std::vector<double> heights_;
};

} // namespace tools
