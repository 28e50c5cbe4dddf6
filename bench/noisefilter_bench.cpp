/*
 * Times two ways to filter the same noisy image: pixel by pixel through a WindowFilter, and row by
 * row through a Kernel, with or without guide images and for a chosen instruction set. The filter
 * object is made inside the timed loop, so its set-up counts as part of each frame.
 */
#include <random>

#include <benchmark/benchmark.h>

#include "noisefilter/kernel.h"

namespace satchel::noisefilter {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

// The seed is fixed and each call starts the generator afresh, so every run filters the same
// pixels.
RGBAImage NoiseAround(Vec3d mean, double spread) {
    std::mt19937 random{1};
    std::uniform_real_distribution<double> noise{-spread, spread};
    RGBAImage image{kWidth, kHeight};
    for (RGBA& pixel : image.Pixels()) {
        pixel = {mean.x + noise(random), mean.y + noise(random), mean.z + noise(random), 1};
    }
    return image;
}

struct Frame {
    // The settings point into this frame, which must therefore outlive any use of them. Without
    // guides both pointers are null.
    KernelSettings Settings(bool guided) const {
        return {3, 0.1, guided ? &positions : nullptr, 0.05, {}, guided ? &normals : nullptr, 0.02};
    }

    RGBAImage source = NoiseAround({0.5, 0.4, 0.3}, 0.2);
    RGBAImage positions = NoiseAround({0, 0, 5}, 0.1);
    RGBAImage normals = NoiseAround({0, 1, 0}, 0.1);
    RGBAImage destination{kWidth, kHeight};
};

void Windows(benchmark::State& state) {
    Frame frame;
    for ([[maybe_unused]] auto iteration : state) {
        WindowFilter filter{frame.source, frame.Settings(false)};
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) frame.destination.Row(y)[x] = filter.FilterPixel(x, y);
        }
    }
}

void Rows(benchmark::State& state, bool guided, InstructionSet instructions) {
    // Relies on the instruction sets being ordered from narrow to wide: a set beyond the widest
    // one here is skipped with a message.
    if (instructions > WidestInstructionSet()) return state.SkipWithError("The processor lacks these instructions");
    Frame frame;
    for ([[maybe_unused]] auto iteration : state) {
        Kernel kernel{frame.source, frame.Settings(guided), instructions};
        for (int y = 0; y < kHeight; ++y) kernel.FilterRun(0, y, frame.destination.Row(y));
    }
}

constexpr auto kUnit = benchmark::kMillisecond;

BENCHMARK(Windows)->Name("denoise/windows")->Unit(kUnit);
BENCHMARK_CAPTURE(Rows, , false, WidestInstructionSet())->Name("denoise/rows")->Unit(kUnit);
BENCHMARK_CAPTURE(Rows, , true, WidestInstructionSet())->Name("denoise/guided")->Unit(kUnit);
BENCHMARK_CAPTURE(Rows, , false, InstructionSet::AVX2)->Name("denoise/rows_avx2")->Unit(kUnit);
BENCHMARK_CAPTURE(Rows, , false, InstructionSet::Baseline)->Name("denoise/rows_baseline")->Unit(kUnit);

}  // namespace
}  // namespace satchel::noisefilter
