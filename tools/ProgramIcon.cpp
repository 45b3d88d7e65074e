// The program icon, drawn as layers of signed distance shapes so that every size is anti-aliased from the same
// outlines: sky, sun, the lantern's beam, sea, island, then the lighthouse.
#include "ProgramIcon.h"

#include "Painting.h"
#include "Shapes.h"

namespace tools {

namespace {

using engine::image::Bitmap;

constexpr double kHorizon = 0.3;

double tile(Vec p)
{
    return roundedBox(p, {0, 0}, {0.94, 0.94}, 0.24);
}

double island(Vec p)
{
    return circle(p, {-0.32, 1.0}, 0.92);
}

double tower(Vec p)
{
    return polygon<4>(p, {{{-0.4, -0.5}, {-0.2, -0.5}, {-0.13, 0.14}, {-0.47, 0.14}}});
}

// Two red bands across the tower, as a mask over it.
double towerBands(Vec p)
{
    return std::min(roundedBox(p, {-0.3, -0.27}, {0.5, 0.08}, 0), roundedBox(p, {-0.3, -0.01}, {0.5, 0.08}, 0));
}

double lantern(Vec p)
{
    return roundedBox(p, {-0.3, -0.59}, {0.1, 0.09}, 0.02);
}

double roof(Vec p)
{
    return polygon<3>(p, {{{-0.45, -0.67}, {-0.15, -0.67}, {-0.3, -0.86}}});
}

double beam(Vec p)
{
    return polygon<3>(p, {{{-0.3, -0.59}, {1.0, -0.9}, {1.0, -0.36}}});
}

Colour sky(Vec p)
{
    return mix(hex(0x23386b), hex(0xf0a868), smoothstep(-0.9, kHorizon, p.y));
}

Colour sea(Vec p)
{
    return mix(hex(0x2a7ba3), hex(0x0e3a5c), smoothstep(kHorizon, 0.95, p.y));
}

// The colour of one point of the picture: each layer covers the ones under it by its coverage of the pixel.
Colour shade(Vec p, double pixel)
{
    const auto cover = [pixel](double distance) { return std::clamp(0.5 - distance / pixel, 0.0, 1.0); };
    Colour c = sky(p);
    c = mix(c, hex(0xffe6a0), cover(circle(p, {0.48, 0.12}, 0.24)));
    c = mix(c, hex(0xfff3c4), 0.35 * cover(beam(p)));
    c = mix(c, sea(p), cover(kHorizon - p.y));
    c = mix(c, hex(0xe2cf93), cover(island(p) - 0.06));
    c = mix(c, hex(0x3e8c48), cover(island(p)));
    c = mix(c, hex(0xf4f1ea), cover(tower(p)));
    c = mix(c, hex(0xc23b2e), cover(std::max(tower(p), towerBands(p))));
    c = mix(c, hex(0xffd54a), cover(lantern(p)));
    return mix(c, hex(0xc23b2e), cover(roof(p)));
}

Bitmap drawProgramIcon(int size)
{
    Bitmap icon(size, size);
    const double pixel = 2.0 / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec p{(x + 0.5) * pixel - 1, (y + 0.5) * pixel - 1};
            put(icon, x, y, shade(p, pixel), std::clamp(0.5 - tile(p) / pixel, 0.0, 1.0));
        }
    }
    return icon;
}

} // namespace

std::vector<ProgramIcon> programIcons()
{
    std::vector<ProgramIcon> icons;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icons.push_back({size, drawProgramIcon(size)});
    }
    return icons;
}

std::string programIconFileName(int size)
{
    return "tidewick-" + std::to_string(size) + ".png";
}

} // namespace tools
