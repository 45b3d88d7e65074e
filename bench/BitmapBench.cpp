// Start-up cost of the heightmap: decoding the JPEG and the radius-8 Stack Blur of a 512 x 512 picture.
#include "engine/image/Bitmap.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using engine::image::Bitmap;

void StackBlur512Radius8(benchmark::State& state)
{
    Bitmap picture(512, 512);
    std::mt19937 rng(1);
    for (std::size_t i = 0; i < picture.byteCount(); ++i) {
        picture.bits()[i] = static_cast<std::uint8_t>(rng());
    }
    // The cost does not depend on the pixels, so blurring the same picture again and again is fair.
    for (auto _ : state) {
        engine::image::stackBlur(picture, 8);
        benchmark::DoNotOptimize(picture.bits());
    }
}
BENCHMARK(StackBlur512Radius8)->Unit(benchmark::kMillisecond);

void LoadHeightmapJpeg(benchmark::State& state)
{
    for (auto _ : state) {
        Bitmap heightmap;
        heightmap.loadFromFile("./textures/heightmap.jpg");
        benchmark::DoNotOptimize(heightmap.bits());
    }
}
BENCHMARK(LoadHeightmapJpeg)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
