// The float nearest to a value, worked out from the floats around it rather than by a cast.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace tidewick::testing {

// The nearer of a first guess and its two neighbours; a tie goes to the float whose last bit is 0.
inline float nearestFloat(long double x)
{
    const float guess = static_cast<float>(x);
    float best = guess;
    for (float c : {std::nextafter(guess, -HUGE_VALF), std::nextafter(guess, HUGE_VALF)}) {
        const long double d = std::abs(c - x), bestD = std::abs(best - x);
        if (d < bestD || (d == bestD && (std::bit_cast<std::uint32_t>(c) & 1) == 0))
            best = c;
    }
    return best;
}

} // namespace tidewick::testing
