// Procedural textures of the scene: relief-driven ground colours, water, walls, sky, clouds and the flag.
#include "Textures.h"

#include "Noise.h"
#include "Painting.h"

#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace tools {

namespace {

using engine::image::Bitmap;
constexpr double kPi = std::numbers::pi;

// 1 inside the rectangle, fading to 0 over `soft` units outside it.
double softRect(double x, double y, double x0, double y0, double x1, double y1, double soft)
{
    // Both terms are 0 inside, so the distance is measured from the nearest edge or corner. With
    // x1 = 226 and soft = 8, a point at x = 230 level with the rectangle gets 0.5.
    const double dx = std::max({x0 - x, 0.0, x - x1});
    const double dy = std::max({y0 - y, 0.0, y - y1});
    return 1 - smoothstep(0, soft, std::hypot(dx, dy));
}

// Paving of the three towns and the lighthouse yard.
double townGround(double x, double y)
{
    // Taking the largest value rather than a sum keeps the mask within 0 to 1 where soft edges
    // meet.
    return std::max({softRect(x, y, 162, 98, 226, 180, 8), softRect(x, y, -170, 185, -145, 210, 6),
                     softRect(x, y, -170, -68, -130, -40, 6), softRect(x, y, 144, -201, 156, -189, 4)});
}

// Square slabs with dark joints, `size` units across.
double slabs(double x, double y, double size)
{
    // Subtracting the floor keeps the fraction in 0 to 1 for negative coordinates too, so slabs
    // run unbroken across the origin.
    const double fx = x / size - std::floor(x / size), fy = y / size - std::floor(y / size);
    const double joint = std::min({fx, 1 - fx, fy, 1 - fy});
    return smoothstep(0.0, 0.08, joint);
}

// Wave light on water: crossing sines with whole periods across the tile so the picture stays seamless.
double waveLight(double u, double v, std::uint32_t seed)
{
    double s = 0;
    // Seeding afresh in each call gives every pixel the same seven waves; a generator kept between
    // calls would turn the picture into noise.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> freq(2, 9);
    std::uniform_real_distribution<double> phase(0, 2 * kPi);
    for (int i = 0; i < 7; ++i) {
        // Whole cycle counts, 2 to 9 across and -3 to 4 down, make each wave meet itself at the
        // tile's edges.
        s += std::sin(2 * kPi * (freq(rng) * u + (freq(rng) - 5) * v) + phase(rng));
    }
    return s / 7;
}

Bitmap waterTexture(Colour deep, Colour light, Colour crest, std::uint32_t seed, double roughness)
{
    constexpr int n = 512;
    return paint(n, n, [&](int x, int y) {
        const double u = x / double(n), v = y / double(n);
        // The noise period equals the scale on u and v (8 here, 32 for the ripple), which is what
        // makes the tile seamless. Change both together.
        const double body = fractalNoise(u * 8, v * 8, seed, 5, 8);
        const double ripple = fractalNoise(u * 32, v * 32, seed + 7, 3, 32);
        const double waves = waveLight(u, v, seed);
        Colour c = mix(deep, light, std::clamp(body * 1.3 - 0.15 + waves * 0.15, 0.0, 1.0));
        // Waves are moved from -1..1 to 0..1 before blending with the ripple, so foam appears
        // where both are high. The roughness then caps how far the crest colour can take over.
        const double foam = smoothstep(0.72, 0.95, ripple * 0.6 + (waves * 0.5 + 0.5) * 0.4) * roughness;
        return mix(c, crest, foam);
    });
}

// A wall of `columns` x `rows` windows on plaster, with a door in the middle of the ground floor when asked.
Bitmap wall(int width, int height, int columns, int rows, bool door, std::uint32_t seed)
{
    const Colour plaster = hex(0xD9CBB0), shadow = hex(0x9C8F7A), frame = hex(0xF2EEE6);
    const Colour glass = hex(0x2E4A62), glassLight = hex(0x8FB3CC), lit = hex(0xF3D58A), doorWood = hex(0x5A3A22);
    std::mt19937 rng(seed);
    // Lit windows are drawn once, before painting, because the shader runs per pixel and must find
    // one state for a whole window. About one in six is lit.
    std::vector<int> litWindow(static_cast<std::size_t>(columns * rows));
    for (int& l : litWindow) {
        l = std::uniform_int_distribution<int>(0, 5)(rng) == 0;
    }
    const double cellW = width / double(columns), cellH = height / double(rows);
    return paint(width, height, [&](int x, int y) {
        const double grain = fractalNoise(x / 6.0, y / 6.0, seed, 4);
        Colour c = mix(shadow, plaster, 0.75 + grain * 0.25);
        // Floor ledges.
        const double inRow = std::fmod(y, cellH) / cellH;
        // The lowest 6% of each storey is darkened; with 64-pixel storeys that is the last three
        // pixel rows.
        if (inRow > 0.94) {
            c = scaled(c, 0.8);
        }
        // The limits keep the index inside litWindow should the division round up at the right or
        // bottom edge.
        const int col = std::min(int(x / cellW), columns - 1), row = std::min(int(y / cellH), rows - 1);
        const double cx = (x - col * cellW) / cellW, cy = (y - row * cellH) / cellH;
        const bool groundFloor = row == rows - 1;
        // With four columns the door takes column 2, the third from the left. This branch returns
        // early, so the door's cell gets no window.
        if (door && groundFloor && col == columns / 2) {
            if (cx > 0.25 && cx < 0.75 && cy > 0.25) {
                const bool edge = cx < 0.3 || cx > 0.7 || cy < 0.3;
                c = edge ? frame : scaled(doorWood, 0.85 + 0.15 * std::sin(cx * 40));
            }
            return c;
        }
        if (cx > 0.2 && cx < 0.8 && cy > 0.2 && cy < 0.8) {
            // The last condition adds a bar down the middle of the window, 4% of the cell wide.
            const bool edge = cx < 0.25 || cx > 0.75 || cy < 0.25 || cy > 0.75 || std::abs(cx - 0.5) < 0.02;
            if (edge) {
                c = frame;
            } else if (litWindow[static_cast<std::size_t>(row * columns + col)]) {
                c = mix(lit, hex(0xFFF4D0), 1 - cy);
            } else {
                c = mix(glass, glassLight, std::clamp((0.8 - cy) * 1.2 + (cx - 0.5) * 0.4, 0.0, 1.0));
            }
        }
        return c;
    });
}

} // namespace

Bitmap groundTexture(const DrawnGround& ground)
{
    constexpr int n = 1024;
    // A grid of n points has n - 1 intervals, so 512 points span 511 units.
    const double span = ground.size() - 1;
    const Colour seabed = hex(0x3D6E78), sand = hex(0xE3D1A0), wetSand = hex(0xB9A77A);
    const Colour grassLow = hex(0x6E9A3F), grassHigh = hex(0x3F6B2C), dryGrass = hex(0x9BA25A);
    const Colour rock = hex(0x8A8479), darkRock = hex(0x5E5A54), paving = hex(0xA89A86), mud = hex(0x5B5640);
    const Colour forestFloor = hex(0x3B5424), heath = hex(0x8C8A4E);
    return paint(n, n, [&](int px, int py) {
        // Maps pixel centres into the ground's frame. For a 512 grid, x runs from -255.75 to
        // 254.75, between the first grid point at -256 and the last at 255.
        const double x = (px + 0.5) / n * span - span / 2 - 0.5, y = (py + 0.5) / n * span - span / 2 - 0.5;
        const double z = ground.at(x, y);
        // Central differences over two units in each direction, halved to give the rise per unit
        // of distance.
        const double slope = std::hypot(ground.at(x + 1, y) - ground.at(x - 1, y),
                                        ground.at(x, y + 1) - ground.at(x, y - 1)) /
                             2;
        const double detail = fractalNoise(x / 3, y / 3, 21, 4);
        const double patches = fractalNoise(x / 25, y / 25, 22, 3);
        Colour c;
        if (z < -22.4) {
            // Under water the colour depends on depth alone. The edges are given in descending
            // order, which reverses the ramp: 0 at -22.4, 1 at -24.5 and below.
            c = mix(wetSand, seabed, smoothstep(-22.4, -24.5, z));
        } else {
            const Colour grass = mix(mix(grassLow, dryGrass, smoothstep(0.55, 0.8, patches)), grassHigh,
                                     smoothstep(-14, 14, z));
            // The noise shifts the height by up to 0.4 either way, so the beach ends in a ragged
            // line instead of following a contour. From here on, each layer covers the ones before
            // it, so the order matters.
            c = mix(sand, grass, smoothstep(-21.6, -20.2, z + (detail - 0.5) * 0.8));
            c = mix(c, forestFloor, softRect(x, y, -30, 14, -12, 36, 6) * 0.7);
            // Heath on the heights, bare rock on steep ground and in patches along the crest.
            c = mix(c, heath, smoothstep(12, 18, z + (patches - 0.5) * 6));
            // Two sources of rock, joined by the larger: steepness, faded in above -20 to keep
            // beaches sandy, and noise patches that start above 19.
            const double stone = std::max(smoothstep(0.6, 0.9, slope + (detail - 0.5) * 0.3) * smoothstep(-20, -17, z),
                                          smoothstep(0.62, 0.75, patches) * smoothstep(19, 23, z));
            c = mix(c, mix(darkRock, rock, detail), stone);
            c = mix(c, scaled(paving, 0.75 + 0.25 * slabs(x, y, 2.0)), townGround(x, y));
            // Comes last so that it covers paving and rock, and fades out between heights 3 and 6.
            c = mix(c, mud, softRect(x, y, -55, 32, -31, 56, 2) * smoothstep(6, 3, z));
        }
        // The factor runs from 0.85 to 1.15; a channel pushed above 1 is clamped when the pixel is
        // written.
        return scaled(c, 0.85 + 0.3 * detail);
    });
}

Bitmap oceanTexture()
{
    return waterTexture(hex(0x0E3F6B), hex(0x2A7FB0), hex(0xD8EEF5), 31, 0.6);
}

Bitmap lakeTexture()
{
    return waterTexture(hex(0x1F4A3A), hex(0x4E8A73), hex(0xBFD8CC), 47, 0.25);
}

Bitmap facadeTexture()
{
    return wall(256, 512, 4, 8, true, 61);
}

Bitmap sideWallTexture()
{
    return wall(128, 512, 1, 8, false, 67);
}

Bitmap lighthouseTexture()
{
    const Colour red = hex(0xC0262B), white = hex(0xF4F1EA), lantern = hex(0x23262B), glassLit = hex(0xF7E7A1);
    return paint(256, 512, [&](int x, int y) {
        const double v = y / 512.0, u = x / 256.0;
        // Noise cells are 5 pixels wide and 9 high, which stretches the stains downwards.
        const double weathering = 0.88 + 0.12 * fractalNoise(x / 5.0, y / 9.0, 71, 4, 0);
        if (v < 0.12) {
            const bool pane = std::fmod(u * 8, 1.0) > 0.15 && v > 0.03 && v < 0.1;
            return pane ? glassLit : lantern;
        }
        if (v < 0.14) {
            return scaled(lantern, 1.4);
        }
        // The tower below the gallery is cut into six bands, red first: v = 0.5 gives 2.51, so
        // band 2, red. As v stays below 1, the last is band 5, white.
        const int band = static_cast<int>((v - 0.14) / 0.86 * 6);
        return scaled(band % 2 == 0 ? red : white, weathering);
    });
}

Bitmap nightSkyTexture()
{
    constexpr int w = 1024, h = 512;
    const Colour zenith = hex(0x02040C), horizon = hex(0x101C3A), haze = hex(0x3A4268);
    Bitmap sky = paint(w, h, [&](int x, int y) {
        const double v = y / double(h);
        // A Gaussian streak whose centre swings between v = 0.23 and 0.47. The sine makes one full
        // turn across the width, so the streak meets itself at the side edges.
        const double band = std::exp(-std::pow((v - 0.35 - 0.12 * std::sin(x / double(w) * 2 * kPi)) / 0.08, 2));
        const double cloudiness = fractalNoise(x / 40.0, y / 40.0, 81, 5, w / 40);
        return mix(mix(zenith, horizon, v), haze, band * cloudiness * 0.35);
    });
    std::mt19937 rng(83);
    std::uniform_int_distribution<int> px(0, w - 1), py(0, h - 1);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 2600; ++i) {
        const int x = px(rng), y = py(rng);
        // Cubing favours faint stars: a brightness above 0.6 needs a draw above about 0.84, so
        // roughly one star in six gets the 3 x 3 glow.
        const double brightness = std::pow(unit(rng), 3);
        const Colour tint = mix(hex(0xFFFFFF), unit(rng) < 0.5 ? hex(0xBFD4FF) : hex(0xFFE2B8), unit(rng));
        const int radius = brightness > 0.6 ? 1 : 0;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                // Columns wrap round and rows stop at the border. Adding w first keeps the
                // remainder from going negative: x = 0 with dx = -1 lands on 1023.
                const int sx = (x + dx + w) % w, sy = std::clamp(y + dy, 0, h - 1);
                const double fall = (dx == 0 && dy == 0) ? 1.0 : 0.35;
                // Reads back the current pixel, so a star blends over the haze and over stars
                // already drawn there.
                const auto old = sky.pixel(sx, sy);
                const Colour base{old.r / 255.0, old.g / 255.0, old.b / 255.0};
                put(sky, sx, sy, mix(base, tint, std::min(1.0, (0.35 + brightness) * fall)));
            }
        }
    }
    return sky;
}

Bitmap cloudTexture(int variant)
{
    constexpr int n = 256;
    const std::uint32_t seed = 101 + 17 * static_cast<std::uint32_t>(variant);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> centre(0.3, 0.7), spread(0.08, 0.16);
    // Variants 0, 1 and 2 get 4, 6 and 8 puffs.
    const int puffs = 4 + 2 * variant;
    std::vector<std::array<double, 3>> blobs;
    for (int i = 0; i < puffs; ++i) {
        // Variant 1 is spread sideways: centres from 0.3 to 0.7 become 0.18 to 0.82.
        const double stretch = variant == 1 ? 1.6 : 1.0;
        blobs.push_back({0.5 + (centre(rng) - 0.5) * stretch, centre(rng), spread(rng)});
    }
    Bitmap cloud(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const double u = (x + 0.5) / n, v = (y + 0.5) / n;
            double density = 0;
            for (const auto& b : blobs) {
                density += std::exp(-(std::pow(u - b[0], 2) + std::pow(v - b[1], 2)) / (2 * b[2] * b[2]));
            }
            const double fluff = fractalNoise(u * 8, v * 8, seed, 5);
            // Fades from full at 0.38 from the centre to nothing at 0.5, so no puff is cut off by
            // the picture's border.
            const double edge = smoothstep(0.5, 0.38, std::hypot(u - 0.5, v - 0.5));
            // The noise scales the density by 0.6 to 1.4 before the threshold, which breaks the
            // smooth blobs into a fluffy outline.
            const double alpha = smoothstep(0.25, 1.1, density * (0.6 + 0.8 * fluff)) * edge;
            const Colour c = mix(hex(0xFFFFFF), hex(0xC9D0DA), smoothstep(0.45, 0.8, v) * 0.6);
            put(cloud, x, y, c, alpha);
        }
    }
    return cloud;
}

Bitmap flagTexture()
{
    constexpr int w = 384, h = 256;
    const Colour navy = hex(0x14306B), sea = hex(0x1A8C8C), sand = hex(0xF1E3B0), gold = hex(0xE8B923);
    // A gold kestrel hovering over the sea, wings bent at the wrist, tail fanned: strokes in pixels.
    struct Stroke {
        double ax, ay, bx, by, radius;
    };
    // The wings mirror each other about x = 128, so a change to one side needs its twin. The
    // stroke with equal ends is a disc.
    const Stroke kestrel[] = {
        {128, 80, 98, 60, 6.5},  {98, 60, 58, 72, 4.5},   {128, 80, 158, 60, 6.5},
        {158, 60, 198, 72, 4.5}, {128, 68, 128, 100, 7},  {128, 62, 128, 62, 7.5},
        {128, 100, 120, 122, 4}, {128, 100, 136, 122, 4}, {128, 100, 128, 124, 4},
    };
    return paint(w, h, [&](int x, int y) {
        const double u = x / double(w), v = y / double(h);
        // Navy sky over sea green, split by a sand-coloured wave.
        const double wave = 0.6 + 0.05 * std::sin(u * 4 * kPi);
        // The wave makes two full swings across the flag, and the sand strip reaches 0.04 to each
        // side, about 20 pixels in all.
        const Colour ground = v < wave - 0.04 ? navy : v > wave + 0.04 ? sea : sand;
        double distance = 1e9;
        for (const Stroke& s : kestrel) {
            const double dx = s.bx - s.ax, dy = s.by - s.ay, len2 = dx * dx + dy * dy;
            // A stroke of zero length would divide by zero, so t is set to 0 and the distance is
            // taken from its single point.
            const double t = len2 > 0 ? std::clamp(((x - s.ax) * dx + (y - s.ay) * dy) / len2, 0.0, 1.0) : 0.0;
            distance = std::min(distance, std::hypot(x - s.ax - t * dx, y - s.ay - t * dy) - s.radius);
        }
        // Distances are in pixels and negative inside, so this gives an edge one pixel wide with
        // half coverage on the outline.
        return mix(ground, gold, std::clamp(0.5 - distance, 0.0, 1.0));
    });
}

} // namespace tools
