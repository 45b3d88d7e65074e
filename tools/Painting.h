// Small colour and picture helpers shared by the generated textures and icons.
#pragma once

#include "engine/image/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tools {

struct Colour {
    double r = 0, g = 0, b = 0;
};

inline Colour mix(Colour a, Colour b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline Colour scaled(Colour c, double f)
{
    return {c.r * f, c.g * f, c.b * f};
}

inline Colour hex(unsigned rgb)
{
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

inline double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

inline std::uint8_t toByte(double v)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

inline void put(engine::image::Bitmap& bitmap, int x, int y, Colour c, double alpha = 1)
{
    bitmap.setPixel(x, y, {toByte(c.r), toByte(c.g), toByte(c.b), toByte(alpha)});
}

// Fills every pixel from `shade(x, y)` returning a Colour (alpha 1).
template <typename Shade>
engine::image::Bitmap paint(int width, int height, Shade shade)
{
    engine::image::Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            put(bitmap, x, y, shade(x, y));
        }
    }
    return bitmap;
}

// Writers: PNG with or without the alpha channel, JPEG at the given quality, raw bytes. Each throws
// std::runtime_error naming the file when it cannot be written.
void writePng(const std::string& path, const engine::image::Bitmap& bitmap, bool withAlpha);
void writeJpeg(const std::string& path, const engine::image::Bitmap& bitmap, int quality);
void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);

} // namespace tools
