/*
 * Sets the cost of a whole sky evaluation by the environment server against that of the bare model
 * calls for 30 bands. Both go through the same 1024 directions.
 */
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_host.h"
#include "host/sky_model.h"
#include "standin/drivers/environment.h"

namespace standin {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kBands = 30;

struct Look {
    Vec direction;
    double theta;
    double gamma;  ///< From the sun of a new sky.
};

/// A spiral that covers the sky evenly.
std::vector<Look> Looks() {
    constexpr int kCount = 1024;
    std::vector<Look> looks;
    for (int i = 0; i < kCount; ++i) {
        // Heights in equal steps cut a sphere into bands of equal area, hence the even cover. They
        // run from about 0.0005 to 0.9995, so no direction lies on the horizon or at the zenith.
        const Vec direction = DirectionAt(2 * kPi * std::numbers::phi * i, std::asin((i + 0.5) / kCount));
        looks.push_back({direction, std::acos(direction.y), std::acos(Dot(direction, DirectionAt(0, kPi / 4)))});
    }
    return looks;
}

template <class Evaluate>
void ForAllLooks(benchmark::State& state, const Evaluate& evaluate) {
    const std::vector<Look> looks = Looks();
    // A batch is one pass over all the looks, so the reported time is that of a single direction.
    while (state.KeepRunningBatch(std::ssize(looks))) {
        for (const Look& look : looks) evaluate(look);
    }
}

/// The model calls alone, which no evaluation can do without.
void SkyModel(benchmark::State& state) {
    const Host host;
    ArHosekSkyModelState* states[kBands];
    // The elevation of pi / 4 must match the sun from which Looks measures gamma.
    for (auto& band : states) band = arhosekskymodelstate_alienworld_alloc_init(kPi / 4, 5, 5778, 3, 0.376);
    ForAllLooks(state, [&](const Look& look) {
        double sun = 0;
        double sky = 0;
        for (int i = 0; i < kBands; ++i) {
            arhosekskymodel_solar_radiance_sunsky(states[i], look.theta, look.gamma, 480 + 4 * i, &sun, &sky);
        }
    });
    for (auto* band : states) arhosekskymodelstate_free(band);
}
BENCHMARK(SkyModel)->Name("sky/model");

void SkyEvaluate(benchmark::State& state) {
    const BenchHost host{1};
    Environment sky{"ArHosekSunSky"};
    sky.NewTime(0);
    ForAllLooks(state, [&](const Look& look) { benchmark::DoNotOptimize(sky.Radiance(look.direction)); });
}
BENCHMARK(SkyEvaluate)->Name("sky/evaluate");

}  // namespace
}  // namespace standin
