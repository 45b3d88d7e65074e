// The program's pseudo-random generator: integers below a bound and reals in [0, 1).
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    void seed(std::uint64_t s) { engine_.seed(s); }
    void seedFromClock();
    // An integer in [0, bound); 0 when bound <= 0.
    int next(int bound);
    // A real in [0, 1).
    double next();

private:
    std::mt19937_64 engine_{0};
};

} // namespace engine
