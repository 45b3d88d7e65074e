// The program's pseudo-random generator.
#include "engine/core/Random.h"

#include <chrono>

namespace engine {

void Random::seedFromClock()
{
    seed(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

int Random::next(int bound)
{
    if (bound <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
}

double Random::next()
{
    // 53 random bits scaled below 1: never 1 itself.
    return double(engine_() >> 11) * 0x1.0p-53;
}

} // namespace engine
