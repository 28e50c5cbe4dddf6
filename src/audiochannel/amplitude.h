#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace satchel::audiochannel {

/// One channel of sound. Without samples there is no sound.
struct Sound {
    std::vector<std::int16_t> samples;
    std::uint32_t sampleRate = 0;
};

/// One half of a Gaussian over milliseconds, lowered so that it ends at 0, and scaled so that the whole sums to 1.
class AudioSmoothingKernel {
public:
    static constexpr int kSize = 16;

    /// `strength` is twice the variance, in square milliseconds. At 0 and below the kernel does not smooth.
    explicit AudioSmoothingKernel(float strength);

    float Strength() const { return strength_; }
    bool Smooths() const { return strength_ > 0; }
    float Weight(int distance) const { return weights_[distance]; }

private:
    float strength_;
    std::array<float, kSize> weights_{1};
};

/// The signed amplitude, with full scale at 1, at a time counted from the first sample. 0 outside the sound.
double Amplitude(const Sound& sound, const AudioSmoothingKernel& kernel, double seconds);

}  // namespace satchel::audiochannel
