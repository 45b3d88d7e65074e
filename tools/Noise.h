// Deterministic value noise for the generated pictures: the same seed always gives the same picture.
#pragma once

#include <cstdint>

namespace tools {

// A hash of integer lattice coordinates to [0, 1).
double latticeValue(std::int64_t x, std::int64_t y, std::uint32_t seed);

// Smooth value noise in [0, 1). With period > 0 the lattice wraps every `period` cells, so a picture that
// samples one full period tiles seamlessly.
double valueNoise(double x, double y, std::uint32_t seed, int period = 0);

// Sum of `octaves` noise layers, each twice the frequency and half the weight of the previous, scaled back
// to [0, 1).
double fractalNoise(double x, double y, std::uint32_t seed, int octaves, int period = 0);

} // namespace tools
