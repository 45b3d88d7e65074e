// Signed distance shapes for the drawn icons: negative inside, in the icon's unit square from -1 to 1, y down.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace tools {

struct Vec {
    double x, y;
};

inline Vec operator-(Vec a, Vec b)
{
    return {a.x - b.x, a.y - b.y};
}
inline double dot(Vec a, Vec b)
{
    return a.x * b.x + a.y * b.y;
}
inline double length(Vec a)
{
    return std::hypot(a.x, a.y);
}

// With y down, a positive angle turns clockwise on screen: (1, 0) by 90 degrees becomes (0, 1),
// which points down.
inline Vec rotated(Vec p, double degrees)
{
    const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

inline double circle(Vec p, Vec centre, double radius)
{
    return length(p - centre) - radius;
}

inline double roundedBox(Vec p, Vec centre, Vec half, double radius)
{
    // half is the full half-size, rounding included, so the corner radius is taken off here and
    // given back below: half 0.94 with radius 0.24 leaves an inner half of 0.70.
    const Vec q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
    return length({std::max(q.x, 0.0), std::max(q.y, 0.0)}) + std::min(std::max(q.x, q.y), 0.0) - radius;
}

inline double capsule(Vec p, Vec a, Vec b, double radius)
{
    const Vec pa = p - a, ba = b - a;
    // The ends a and b must differ, since their squared distance is the divisor.
    const double t = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length({pa.x - ba.x * t, pa.y - ba.y * t}) - radius;
}

// A convex or concave polygon, corners in order.
template <std::size_t N>
double polygon(Vec p, const std::array<Vec, N>& v)
{
    // Distances stay squared until the return, which needs just one root.
    double d = dot(p - v[0], p - v[0]);
    double sign = 1;
    for (std::size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        const Vec e = v[j] - v[i], w = p - v[i];
        const double t = std::clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
        const Vec b{w.x - e.x * t, w.y - e.y * t};
        d = std::min(d, dot(b, b));
        // Each edge crossing the point's row on one side flips the sign, so an odd count means
        // inside. The half-open test counts a shared corner once.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            sign = -sign;
        }
    }
    return sign * std::sqrt(d);
}

inline double smoothUnion(double a, double b, double k)
{
    // Shapes k or more apart give the plain minimum; at a == b the result dips by k / 4, which
    // fills the seam.
    const double h = std::clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return b + (a - b) * h - k * h * (1 - h);
}

} // namespace tools
