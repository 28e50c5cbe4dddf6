/*
 * Times an audio channel modifier on a constant sound of 1 second and on one of 100 seconds, so
 * that the two costs can be compared. The sound is written beside the program, handed over through
 * the modifier's form, and evaluated at its middle.
 */
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_host.h"
#include "standin/drivers/channel_modifier.h"
#include "standin/scene/audio.h"
#include "standin/ui/forms.h"

namespace standin {
namespace {

/// The cost of a value must not grow with the length of the sound.
void SmoothedValue(benchmark::State& state) {
    constexpr int kSampleRate = 48000;
    constexpr FormID kName = 0x8003;
    const BenchHost host{1};
    const ChannelModifier audio{"QZ_AudioChannel"};
    const std::string file = PathToHost(BesideProgram("audiochannel_bench.wav"));
    if (!WriteSound(file, kSampleRate, std::vector<std::int16_t>(kSampleRate * state.range(0), 1000))) {
        return state.SkipWithError("Cannot write a sound file");
    }
    audio.Form().Set(kName, file);
    // The name is gone before the clock starts, so the loop cannot be timing a fresh opening of
    // the file.
    std::filesystem::remove(PathFromHost(file));

    const double middle = static_cast<double>(state.range(0)) / 2;
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(audio.Apply(middle));
}
BENCHMARK(SmoothedValue)->Name("audiochannel/smoothed")->ArgName("seconds")->Arg(1)->Arg(100);

}  // namespace
}  // namespace standin
