// The island's relief: smooth shapes blended together, pinned to the heights the placed objects need, then
// turned into a grey picture by undoing the blur the terrain applies.
#include "HeightField.h"

#include "Noise.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace tools {

namespace {

double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Maximum with a rounded crease of width k, so blended shapes meet without a seam.
double smoothMax(double a, double b, double k)
{
    const double h = std::max(k - std::abs(a - b), 0.0) / k;
    return std::max(a, b) + h * h * k * 0.25;
}

double ellipseInland(double x, double y, double cx, double cy, double ax, double ay)
{
    return (1 - std::hypot((x - cx) / ax, (y - cy) / ay)) * std::min(ax, ay);
}

double capsuleInland(double x, double y, double ax, double ay, double bx, double by, double radius)
{
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return radius - std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// How far (x, y) lies inside the coastline: the main body and the points that carry the towns and the
// lighthouse; negative at sea.
double inland(double x, double y)
{
    double d = ellipseInland(x, y, -5, -15, 170, 205);
    d = std::max(d, ellipseInland(x, y, 192, 138, 55, 68));      // east town
    d = std::max(d, capsuleInland(x, y, 100, 90, 160, 130, 32)); // neck to the east town
    d = std::max(d, ellipseInland(x, y, -158, 196, 34, 30));     // north-west hamlet
    d = std::max(d, capsuleInland(x, y, -100, 140, -150, 190, 24));
    d = std::max(d, ellipseInland(x, y, -152, -54, 40, 30));       // west town
    d = std::max(d, capsuleInland(x, y, 90, -130, 150, -195, 22)); // lighthouse point
    return d + (fractalNoise(x / 40, y / 40, 11, 3) - 0.5) * 10;
}

// Height of the spine's crest along y: climbs from the south coast to the turbine, stays flat at the top
// (the brightest area of the heightmap), holds near the flagpole and falls to the north.
double spineCrest(double y)
{
    static constexpr std::array<std::array<double, 2>, 11> crest{{{-240, -40},
                                                                  {-195, 0},
                                                                  {-145, 22.2},
                                                                  {-110, 24.2},
                                                                  {-85, 25},
                                                                  {-35, 25},
                                                                  {-5, 24.4},
                                                                  {28, 24.2},
                                                                  {55, 16},
                                                                  {85, -2},
                                                                  {130, -40}}};
    if (y <= crest.front()[0]) {
        return crest.front()[1];
    }
    for (std::size_t i = 1; i < crest.size(); ++i) {
        if (y <= crest[i][0]) {
            const double t = smoothstep(crest[i - 1][0], crest[i][0], y);
            return crest[i - 1][1] + (crest[i][1] - crest[i - 1][1]) * t;
        }
    }
    return crest.back()[1];
}

double gaussian(double x, double y, double cx, double cy, double sigma)
{
    return std::exp(-((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (2 * sigma * sigma));
}

constexpr double kLowland = -18;

// The relief before pinning: lowland, spine, the wooded plateau with its lake, a few round hills, and the
// coast that brings everything down to the sea floor.
double shapedHeight(double x, double y)
{
    const double lowland = kLowland + (fractalNoise(x / 60, y / 60, 5, 2) - 0.5) * 2;
    // The spine: a flat crest 20 wide falling away in a bell, roughened on its flanks only, so that the
    // crest keeps the brightest area of the heightmap.
    const double across = std::max(0.0, std::abs(x - 7) - 10);
    const double crest = spineCrest(y);
    const double flankNoise = (fractalNoise(x / 18, y / 18, 9, 3) - 0.5) * 5 * smoothstep(0, 14, across);
    const double spine = kLowland + (crest - kLowland) * std::exp(-across * across / (2 * 28.0 * 28.0)) + flankNoise;
    // The wooded plateau west of the spine's north end, irregular in outline, with the grove's knoll.
    const double plateauEdge = std::hypot(x + 40, y - 38) + (fractalNoise(x / 25, y / 25, 13, 2) - 0.5) * 24;
    const double plateau = kLowland + 31 * smoothstep(62, 30, plateauEdge) + 5 * gaussian(x, y, -26, 23, 7);
    double h = smoothMax(lowland, spine, 6);
    h = smoothMax(h, plateau, 6);
    h = smoothMax(h, kLowland + 16 * gaussian(x, y, -95, -120, 35), 6);
    h = smoothMax(h, kLowland + 10 * gaussian(x, y, 95, 10, 40), 6);
    h = smoothMax(h, kLowland + 8 * gaussian(x, y, 80, -90, 30), 6);
    h -= 13 * (1 - smoothstep(6, 16, std::hypot(x + 43, y - 44)));
    const double shore = smoothstep(0, 14, inland(x, y));
    return -25 + shore * (h + 25);
}

struct HeightTarget {
    double x, y, height, sigma;
};

// Heights the placed objects need under them, set inside the range each object allows so that the blur
// and the rounding to grey levels keep them there.
constexpr std::array<HeightTarget, 41> kTargets{{
    // East town and the building model beside it: one level shelf.
    {170, 110, -18, 10},
    {210, 140, -18, 10},
    {215, 130, -18, 10},
    {220, 120, -18, 10},
    {219, 140, -18, 10},
    {200, 110, -18, 10},
    {200, 120, -18, 10},
    {190, 140, -18, 10},
    {170, 150, -18, 10},
    {190, 130, -18, 10},
    {170, 140, -18, 10},
    {170, 175, -18, 10},
    {170, 160, -18, 10},
    {180, 100, -18, 10},
    // North-west hamlet: rises towards the hall at (-150, 190).
    {-165, 200, -18.5, 8},
    {-155, 205, -17.8, 8},
    {-150, 190, -14.3, 8},
    // West town: level, rising to the east end of its southern row.
    {-165, -62, -17.5, 8},
    {-160, -62, -17.4, 8},
    {-155, -62, -17.2, 8},
    {-150, -62, -16.4, 8},
    {-145, -62, -15.5, 8},
    {-155, -45, -17.8, 8},
    {-160, -50, -17.4, 8},
    {-155, -55, -17.3, 8},
    {-135, -45, -17.2, 8},
    {-145, -50, -16.8, 8},
    // Lighthouse, turbine mast, flagpole.
    {150, -195, -19.3, 10},
    {7, -145, 22.3, 10},
    {7, 28, 24.2, 8},
    // The grove: each tree's foot.
    {-25, 18, 17.6, 5},
    {-25, 22, 18.0, 5},
    {-24, 25, 17.4, 5},
    {-15, 23, 15.6, 5},
    {-19, 28, 15.5, 5},
    {-25, 33, 16.6, 5},
    {-20, 20, 16.6, 5},
    // Lake: the basin stays under the water plane, its rim above it.
    {-43, 44, 1, 8},
    {-57, 44, 8, 6},
    {-43, 58, 8, 6},
    {-30, 50, 9, 6},
}};

// Solves a small dense system by Gaussian elimination with partial pivoting.
std::vector<double> solve(std::vector<std::vector<double>> a, std::vector<double> b)
{
    const std::size_t n = b.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < n; ++r) {
            if (std::abs(a[r][col]) > std::abs(a[pivot][col])) {
                pivot = r;
            }
        }
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (std::size_t r = col + 1; r < n; ++r) {
            const double f = a[r][col] / a[col][col];
            for (std::size_t c = col; c < n; ++c) {
                a[r][c] -= f * a[col][c];
            }
            b[r] -= f * b[col];
        }
    }
    std::vector<double> x(n);
    for (std::size_t i = n; i-- > 0;) {
        double s = b[i];
        for (std::size_t c = i + 1; c < n; ++c) {
            s -= a[i][c] * x[c];
        }
        x[i] = s / a[i][i];
    }
    return x;
}

// Where point (x, y) of a square grid n points wide sits in its row-major values.
std::size_t gridIndex(int x, int y, int n)
{
    return static_cast<std::size_t>(y * n + x);
}

// The separable triangle blur of the terrain, in floating point, for the design loop.
std::vector<double> blurred(const std::vector<double>& in, int n)
{
    constexpr int r = kHeightmapBlurRadius;
    constexpr double norm = (r + 1) * (r + 1);
    std::vector<double> across(in.size()), out(in.size());
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            double s = 0;
            for (int k = -r; k <= r; ++k) {
                s += (r + 1 - std::abs(k)) * in[gridIndex(std::clamp(x + k, 0, n - 1), y, n)];
            }
            across[gridIndex(x, y, n)] = s / norm;
        }
    }
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            double s = 0;
            for (int k = -r; k <= r; ++k) {
                s += (r + 1 - std::abs(k)) * across[gridIndex(x, std::clamp(y + k, 0, n - 1), n)];
            }
            out[gridIndex(x, y, n)] = s / norm;
        }
    }
    return out;
}

void appendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
}

// Turns the wanted grey levels into the picture's bytes. Each channel is rounded with Floyd-Steinberg
// error diffusion, so a gentle slope does not become bands wider than the blur. The terrain's horizontal
// blur pass rounds down per channel, which alone leaves steps of one grey level in every channel at once;
// shifting the channels a third of a level apart makes the three steps fall at different places, so the
// drawn ground (which adds the channels) climbs in steps a third as high.
std::vector<unsigned char> encodeHeightmapJpeg(const std::vector<double>& grey, int n)
{
    std::vector<unsigned char> pixels(grey.size() * 3);
    for (int channel = 0; channel < 3; ++channel) {
        const double shift = (channel - 1) / 3.0;
        std::vector<double> carry(grey.size(), 0.0);
        const auto width = static_cast<std::size_t>(n);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const std::size_t i = gridIndex(x, y, n);
                // Black stays exactly black: the open sea must give the drawn scale its zero.
                const double wanted = grey[i] <= 0 ? 0.0 : std::clamp(grey[i] + shift + carry[i], 0.0, 255.0);
                const auto level = static_cast<unsigned char>(std::lround(wanted));
                pixels[i * 3 + static_cast<std::size_t>(channel)] = level;
                const double error = wanted - level;
                if (x + 1 < n) {
                    carry[i + 1] += error * 7 / 16;
                }
                if (y + 1 < n) {
                    if (x > 0) {
                        carry[i + width - 1] += error * 3 / 16;
                    }
                    carry[i + width] += error * 5 / 16;
                    if (x + 1 < n) {
                        carry[i + width + 1] += error * 1 / 16;
                    }
                }
            }
        }
    }
    std::vector<unsigned char> jpeg;
    if (stbi_write_jpg_to_func(&appendBytes, &jpeg, n, n, 3, pixels.data(), 100) == 0) {
        throw std::runtime_error("JPEG encoding of the heightmap failed");
    }
    return jpeg;
}

double greyOf(double height)
{
    return (height + 25) * 255.0 / 50.0;
}

} // namespace

IslandDesign::IslandDesign()
{
    const std::size_t n = kTargets.size();
    std::vector<std::vector<double>> a(n, std::vector<double>(n));
    std::vector<double> b(n);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& t = kTargets[i];
        for (std::size_t j = 0; j < n; ++j) {
            a[i][j] = gaussian(t.x, t.y, kTargets[j].x, kTargets[j].y, kTargets[j].sigma);
        }
        b[i] = t.height - shapedHeight(t.x, t.y);
    }
    const std::vector<double> w = solve(a, b);
    for (std::size_t j = 0; j < n; ++j) {
        pins_.push_back({kTargets[j].x, kTargets[j].y, kTargets[j].sigma, w[j]});
    }
}

double IslandDesign::height(double x, double y) const
{
    double h = shapedHeight(x, y);
    for (const Pin& p : pins_) {
        h += p.weight * gaussian(x, y, p.x, p.y, p.sigma);
    }
    return std::clamp(h, -25.0, 25.0);
}

std::vector<unsigned char> synthesiseHeightmapJpeg(const IslandDesign& design)
{
    constexpr int n = kHeightmapSize;
    std::vector<double> target(n * n);
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            target[gridIndex(col, row, n)] = greyOf(design.height(col - n / 2, row - n / 2));
        }
    }
    // Van Cittert deconvolution: the triangle kernel's spectrum is never negative, so repeatedly adding
    // back what the blur takes away converges on the smooth relief, clamped to what a grey level can hold.
    std::vector<double> grey = target;
    for (int pass = 0; pass < 60; ++pass) {
        const std::vector<double> seen = blurred(grey, n);
        for (std::size_t i = 0; i < grey.size(); ++i) {
            grey[i] = std::clamp(grey[i] + target[i] - seen[i], 0.0, 255.0);
        }
    }
    // Then correct through the real path (dithering, JPEG, integer blur, scaling by the brightest point).
    // Only the smooth part of the error is fed back: its fine grain is the dither's and averages out.
    std::vector<unsigned char> jpeg = encodeHeightmapJpeg(grey, n);
    for (int pass = 0; pass < 4; ++pass) {
        engine::image::Bitmap decoded;
        decoded.loadFromMemory(jpeg.data(), jpeg.size(), "heightmap");
        const DrawnGround drawn(std::move(decoded));
        std::vector<double> error(grey.size());
        for (int row = 0; row < n; ++row) {
            for (int col = 0; col < n; ++col) {
                error[gridIndex(col, row, n)] = target[gridIndex(col, row, n)] - greyOf(drawn.atGrid(col, row));
            }
        }
        error = blurred(error, n);
        for (std::size_t i = 0; i < grey.size(); ++i) {
            if (target[i] > 0) {
                grey[i] = std::clamp(grey[i] + error[i], 0.0, 255.0);
            }
        }
        jpeg = encodeHeightmapJpeg(grey, n);
    }
    return jpeg;
}

DrawnGround::DrawnGround(engine::image::Bitmap heightmap) : size_(std::min(heightmap.width(), heightmap.height()))
{
    engine::image::stackBlur(heightmap, kHeightmapBlurRadius);
    heights_.resize(static_cast<std::size_t>(size_ * size_));
    double hmax = 0;
    for (int row = 0; row < size_; ++row) {
        for (int col = 0; col < size_; ++col) {
            const auto p = heightmap.pixel(col, row);
            const double h = ((p.r + p.g + p.b) / 255.0) * 512 / 25;
            heights_[gridIndex(col, row, size_)] = h;
            hmax = std::max(hmax, h);
        }
    }
    for (double& h : heights_) {
        h = hmax > 0 ? h * 50 / hmax - 25 : -25;
    }
}

double DrawnGround::atGrid(int column, int row) const
{
    return heights_[gridIndex(std::clamp(column, 0, size_ - 1), std::clamp(row, 0, size_ - 1), size_)];
}

double DrawnGround::at(double x, double y) const
{
    const double fx = x + size_ / 2, fy = y + size_ / 2;
    const int cx = static_cast<int>(std::floor(fx)), cy = static_cast<int>(std::floor(fy));
    const double tx = fx - cx, ty = fy - cy;
    const double top = atGrid(cx, cy) * (1 - tx) + atGrid(cx + 1, cy) * tx;
    const double bottom = atGrid(cx, cy + 1) * (1 - tx) + atGrid(cx + 1, cy + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

} // namespace tools
