/*
 * Times the instance generator in two modes: a regular array, and a scatter over a ground mesh.
 * Both evaluate once before the clock starts, which keeps first-time work out of the figures. The
 * thread count is a parameter, so that runs on one thread can be set against runs on eight.
 */
#include <benchmark/benchmark.h>

#include "bench/bench_host.h"
#include "standin/drivers/instancer.h"
#include "standin/mesh/mesh.h"
#include "tests/instancer/generator_data.h"

namespace standin {
namespace {

/// An entry with a random scale and rotation.
Bytes Rocks() {
    return Entry(AddObject("Rock", CubeMesh(1)).id, Stored(ParameterBlock("MSMX", 2), ParameterBlock("MRMX", 6)));
}

/// `layers` times 10,000 instances, built again.
void Array(benchmark::State& state, int layers, int threads) {
    const BenchHost host{threads};
    Instancer generator{"InstanceGenerator", AddObject("Ground", {}).id};
    // The sides multiply: 100 by 10 by 100 gives the 100,000 instances of the smaller array, and
    // 100 layers give the million.
    generator.Load(GeneratorData(kRectangle, Sides(100, layers, 100), Rocks()));
    generator.Evaluate();
    for ([[maybe_unused]] auto iteration : state) generator.Evaluate();
}

/// As many instances as quads. Loading the data again makes each scatter a fresh one.
void Scatter(benchmark::State& state, int columns, int rows, int threads) {
    const BenchHost host{threads};
    Instancer generator{"InstanceGenerator", AddObject("Ground", GridMesh(columns, rows, columns, rows)).id};
    const Bytes data = GeneratorData(kSurface, Relaxed(columns * rows), Rocks());
    generator.Load(data);
    generator.Evaluate();
    for ([[maybe_unused]] auto iteration : state) {
        generator.Load(data);
        generator.Evaluate();
    }
}

// Takes wall-clock time, because work done on other threads would not show in the CPU time of the
// benchmark's own thread.
void InRealTime(benchmark::internal::Benchmark* run) { run->UseRealTime()->Unit(benchmark::kMillisecond); }

BENCHMARK_CAPTURE(Array, , 10, 8)->Name("array/100k")->Apply(InRealTime);
BENCHMARK_CAPTURE(Array, , 100, 8)->Name("array/1M")->Apply(InRealTime);
BENCHMARK_CAPTURE(Array, , 100, 1)->Name("array/1M/one-thread")->Apply(InRealTime);
BENCHMARK_CAPTURE(Scatter, , 100, 100, 8)->Name("scatter/10k")->Apply(InRealTime);
BENCHMARK_CAPTURE(Scatter, , 400, 250, 8)->Name("scatter/100k")->Apply(InRealTime);
BENCHMARK_CAPTURE(Scatter, , 400, 250, 1)->Name("scatter/100k/one-thread")->Apply(InRealTime);

}  // namespace
}  // namespace standin
