#include "audiochannel/amplitude.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace satchel::audiochannel {
namespace {

constexpr double kSampleScale = 1.0F / 32767;
constexpr std::int64_t kBucketsPerSecond = 1000;

/// The mean of those samples from `begin` up to `end` that exist, or 0 when none does.
double Mean(const std::vector<std::int16_t>& samples, std::int64_t begin, std::int64_t end) {
    begin = std::max<std::int64_t>(begin, 0);
    end = std::min<std::int64_t>(end, std::ssize(samples));
    if (begin >= end) return 0;
    const std::int64_t sum = std::accumulate(samples.begin() + begin, samples.begin() + end, std::int64_t{0});
    return static_cast<double>(sum) * kSampleScale / static_cast<double>(end - begin);
}

/// Weighs the buckets on both sides alike, so that the motion does not lag behind the sound.
double SmoothedAmplitude(const Sound& sound, const AudioSmoothingKernel& kernel, std::int64_t index) {
    const std::int64_t width = std::max<std::int64_t>(sound.sampleRate / kBucketsPerSecond, 1);
    const auto centre =
        static_cast<std::int64_t>(std::trunc(static_cast<float>(index) / static_cast<float>(width) + 0.5F));
    const auto bucket = [&](int distance) {
        const std::int64_t begin = (centre + distance) * width;
        return Mean(sound.samples, begin, begin + width);
    };

    double amplitude = bucket(0) * kernel.Weight(0);
    for (int i = 1; i < AudioSmoothingKernel::kSize; ++i) amplitude += kernel.Weight(i) * (bucket(-i) + bucket(i));
    return amplitude;
}

}  // namespace

AudioSmoothingKernel::AudioSmoothingKernel(float strength) : strength_{strength} {
    if (!Smooths()) return;
    const auto gaussian = [strength](int distance) {
        return std::exp(static_cast<float>(-distance * distance) / strength);
    };
    for (int i = 0; i < kSize; ++i) weights_[i] = gaussian(i) - gaussian(kSize);

    const float sum = weights_[0] + 2 * std::accumulate(weights_.begin() + 1, weights_.end(), 0.0F);
    if (sum == 0) return;
    for (float& weight : weights_) weight *= 1 / sum;
}

double Amplitude(const Sound& sound, const AudioSmoothingKernel& kernel, double seconds) {
    // Compared before it becomes an integer, and so that NaN is outside too.
    const double nearest = std::trunc(seconds * sound.sampleRate + 0.5);
    if (!(nearest >= 0 && nearest < static_cast<double>(sound.samples.size()))) return 0;
    const auto index = static_cast<std::int64_t>(nearest);
    return kernel.Smooths() ? SmoothedAmplitude(sound, kernel, index) : sound.samples[index] * kSampleScale;
}

}  // namespace satchel::audiochannel
