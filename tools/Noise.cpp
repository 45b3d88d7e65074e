// Value noise on a hashed lattice with quintic interpolation.
#include "Noise.h"

#include <cmath>

namespace tools {

namespace {

// The first and second derivatives are zero at t = 0 and t = 1, so neighbouring cells join without
// a crease.
double fade(double t)
{
    return t * t * t * (t * (t * 6 - 15) + 10);
}

std::int64_t wrap(std::int64_t v, int period)
{
    if (period <= 0) {
        return v;
    }
    // The remainder takes the sign of v, so a negative one is shifted up: v = -1 with period 8
    // gives 7.
    const std::int64_t m = v % period;
    return m < 0 ? m + period : m;
}

} // namespace

double latticeValue(std::int64_t x, std::int64_t y, std::uint32_t seed)
{
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                      static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^ seed * 0x165667B19E3779F9ull;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 32;
    // Keeps the top 53 bits, which a double holds exactly, so the result cannot round up to 1.
    return static_cast<double>(h >> 11) / static_cast<double>(1ull << 53);
}

double valueNoise(double x, double y, std::uint32_t seed, int period)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
    const double tx = fade(x - fx), ty = fade(y - fy);
    const auto at = [&](std::int64_t dx, std::int64_t dy) {
        // Wrapping after the offset lets the last cell of a period blend towards lattice column 0.
        return latticeValue(wrap(ix + dx, period), wrap(iy + dy, period), seed);
    };
    const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
    const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
    return top + (bottom - top) * ty;
}

double fractalNoise(double x, double y, std::uint32_t seed, int octaves, int period)
{
    double sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * valueNoise(x, y, seed + 977u * static_cast<std::uint32_t>(o), period);
        total += weight;
        weight *= 0.5;
        x *= 2;
        y *= 2;
        // Doubles with the coordinates, so each octave repeats over the same distance; 0 stays 0
        // and leaves wrapping off.
        period *= 2;
    }
    return sum / total;
}

} // namespace tools
