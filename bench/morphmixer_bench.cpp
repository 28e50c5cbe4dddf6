#include <benchmark/benchmark.h>

#include "bench/bench_host.h"
#include "standin/drivers/displacement.h"
#include "standin/mesh/mesh.h"
#include "standin/scene/envelopes.h"

namespace standin {
namespace {

constexpr int kPoints = 100'000;
constexpr int kWeighted = 5;

/// Every map moves a region of the mesh, as those of a face do. Small ones make the host's share of the time small, so
/// that any cost of the morphs at rest would show.
void MixMorphs(benchmark::State& state, int morphs) {
    constexpr int kRegion = kPoints / 200;
    const BenchHost host{1};
    Mesh mesh{std::vector<Vec>(kPoints)};
    for (int i = 0; i < morphs; ++i) {
        MarrowVertexMap& map = mesh.maps.emplace_back(MarrowVertexMap{VertexMapType::Morph, std::to_string(i)});
        const int first = i * (kPoints / morphs);
        for (int point = first; point < first + kRegion; ++point) map.values[point] = {1, 2, 3};
    }
    const Item& head = AddObject("Head", std::move(mesh));
    Displacement mixer{"QZ_MorphMixer", head.id};
    for (int i = 0; i < morphs; i += morphs / kWeighted) {
        FindGroup({"Head", "MorphGroup"})->envelopes[i]->SetKey(0, 0.5);
    }

    for ([[maybe_unused]] auto iteration : state) mixer.Deform(head.id, 0);
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK_CAPTURE(MixMorphs, few, 5)->Name("morph/5-of-5")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MixMorphs, many, 200)->Name("morph/5-of-200")->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace standin
