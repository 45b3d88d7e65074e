// Icons as signed distance shapes, so every size is drawn sharp and anti-aliased from the same outline.
#include "Icons.h"

#include "Noise.h"
#include "Painting.h"
#include "Shapes.h"

#include <functional>

namespace tools {

namespace {

using engine::image::Bitmap;

using Shape = std::function<double(Vec)>;

// White picture whose alpha is the shape's coverage of each pixel.
Bitmap drawIcon(int size, const Shape& shape)
{
    Bitmap icon(size, size);
    const double pixel = 2.0 / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec p{(x + 0.5) * pixel - 1, (y + 0.5) * pixel - 1};
            put(icon, x, y, {1, 1, 1}, std::clamp(0.5 - shape(p) / pixel, 0.0, 1.0));
        }
    }
    return icon;
}

// A torch held at 45 degrees, lit: handle with a switch, flared head and three rays.
double torch(Vec p)
{
    const Vec q = rotated({p.x * 0.85, p.y * 0.85}, 45);
    double body = roundedBox(q, {-0.28, 0.0}, {0.36, 0.13}, 0.06);
    body = std::max(body, -roundedBox(q, {-0.3, 0.0}, {0.07, 0.045}, 0.03));
    const double head = polygon<4>(q, {{{0.04, -0.15}, {0.36, -0.27}, {0.36, 0.27}, {0.04, 0.15}}});
    const double lens = roundedBox(q, {0.4, 0.0}, {0.035, 0.27}, 0.02);
    double d = std::min({body, head, lens});
    for (double angle : {-32.0, 0.0, 32.0}) {
        const Vec dir = rotated({1, 0}, angle);
        d = std::min(
            d, capsule(q, {0.5 + 0.06 * dir.x, 0.06 * dir.y * 4}, {0.5 + 0.38 * dir.x, 0.38 * dir.y * 1.6}, 0.045));
    }
    return d;
}

// A camera: body with a viewfinder hump, a ringed lens with a glint, and a flash window cut out.
double camera(Vec p)
{
    const double body = roundedBox(p, {0.0, 0.12}, {0.86, 0.52}, 0.14);
    const double hump = roundedBox(p, {-0.22, -0.42}, {0.3, 0.18}, 0.08);
    double d = smoothUnion(body, hump, 0.04);
    const double ringOuter = circle(p, {0.0, 0.16}, 0.42), ringInner = circle(p, {0.0, 0.16}, 0.31);
    d = std::max(d, -std::max(ringOuter, -ringInner));
    d = std::max(d, -roundedBox(p, {0.56, -0.2}, {0.12, 0.07}, 0.03));
    return std::max(d, -circle(p, {-0.1, 0.04}, 0.07));
}

// A cumulus: three puffs on a flat base.
double cloudIcon(Vec p)
{
    double d = circle(p, {-0.42, 0.12}, 0.3);
    d = smoothUnion(d, circle(p, {-0.02, -0.12}, 0.42), 0.06);
    d = smoothUnion(d, circle(p, {0.45, 0.14}, 0.3), 0.06);
    return smoothUnion(d, roundedBox(p, {0.0, 0.3}, {0.72, 0.14}, 0.14), 0.06);
}

// North marker: an arrow head over the letter N.
double north(Vec p)
{
    const double arrow = polygon<4>(p, {{{0.0, -0.95}, {0.5, -0.2}, {0.0, -0.38}, {-0.5, -0.2}}});
    const double w = 0.09;
    const double letter = std::min({capsule(p, {-0.36, 0.9}, {-0.36, 0.05}, w),
                                    capsule(p, {-0.36, 0.05}, {0.36, 0.9}, w),
                                    capsule(p, {0.36, 0.9}, {0.36, 0.05}, w)});
    return std::min(arrow, letter);
}

// Dark, fine-grained and slightly cloudy, opaque: the panel draws it at its own opacity.
Bitmap panelFill()
{
    constexpr int w = 338, h = 225;
    Bitmap fill(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double grain = latticeValue(x, y, 301);
            const double mottling = fractalNoise(x / 30.0, y / 30.0, 302, 4);
            const double v = 0.07 + 0.05 * mottling + 0.05 * (grain - 0.5);
            put(fill, x, y, {v * 0.9, v * 0.95, v * 1.15});
        }
    }
    return fill;
}

} // namespace

std::vector<PanelPicture> panelPictures()
{
    std::vector<PanelPicture> pictures;
    for (int size : {48, 72, 96, 144, 192}) {
        pictures.push_back({"torch-" + std::to_string(size) + ".png", drawIcon(size, torch)});
        pictures.push_back({"camera-" + std::to_string(size) + ".png", drawIcon(size, camera)});
    }
    pictures.push_back({"cloud-256.png", drawIcon(256, cloudIcon)});
    pictures.push_back({"north-32.png", drawIcon(32, north)});
    pictures.push_back({"panel-fill.png", panelFill()});
    return pictures;
}

} // namespace tools
