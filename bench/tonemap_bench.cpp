/*
 * Times a single application of the tone mapping filter to one constant pixel, in a host with one
 * thread.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_host.h"
#include "standin/drivers/pixel_filter.h"

namespace standin {
namespace {

void TonemapPixel(benchmark::State& state) {
    const BenchHost host{1};
    const PixelFilter filter{"Tonemap"};
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(filter.Apply({3, 2, 1, 1}));
}
BENCHMARK(TonemapPixel)->Name("tonemap/pixel");

}  // namespace
}  // namespace standin
