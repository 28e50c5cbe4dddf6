#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "physicalsky/clamp.h"
#include "support/vector.h"

namespace satchel::physicalsky {

inline constexpr std::size_t kBands = 30;
/// In nm.
inline constexpr float kShortestWavelength = 400;
inline constexpr float kLongestWavelength = 700;

/// Bands of 10 nm, from 400 to 700 nm.
struct SkySpectrum {
    constexpr float& operator[](std::size_t band) { return bands[band]; }
    constexpr float operator[](std::size_t band) const { return bands[band]; }

    std::array<float, kBands> bands{};
};

constexpr void SpectrumScale(SkySpectrum& spectrum, float factor) {
    for (float& band : spectrum.bands) band *= factor;
}

/// Adds `other` times `weight`.
constexpr void SpectrumAdd(SkySpectrum& spectrum, const SkySpectrum& other, float weight = 1) {
    for (std::size_t i = 0; i < kBands; ++i) spectrum[i] += other[i] * weight;
}

constexpr void SpectrumMultiply(SkySpectrum& spectrum, const SkySpectrum& other) {
    for (std::size_t i = 0; i < kBands; ++i) spectrum[i] *= other[i];
}

constexpr void SpectrumClamp(SkySpectrum& spectrum, float low, float high) {
    for (float& band : spectrum.bands) band = Clamp(band, low, high);
}

/// The mean from `wl0` to `wl1` of the line through the samples, which stays level beyond both ends. `lambdas` ascend.
constexpr float BandAverage(std::span<const float> lambdas, std::span<const float> values, float wl0, float wl1) {
    if (wl1 <= lambdas.front()) return values.front();
    if (wl0 >= lambdas.back()) return values.back();

    float sum = 0;
    if (wl0 < lambdas.front()) sum += values.front() * (lambdas.front() - wl0);
    if (wl1 > lambdas.back()) sum += values.back() * (wl1 - lambdas.back());

    const auto first =
        static_cast<std::size_t>(std::ranges::lower_bound(lambdas.subspan(1), wl0) - lambdas.begin()) - 1;
    for (std::size_t j = first; j + 1 < lambdas.size() && wl1 >= lambdas[j]; ++j) {
        const auto valueAt = [&](float wavelength) {
            const float t = (wavelength - lambdas[j]) / (lambdas[j + 1] - lambdas[j]);
            return (1 - t) * values[j] + t * values[j + 1];
        };
        const float from = std::max(wl0, lambdas[j]);
        const float to = std::min(wl1, lambdas[j + 1]);
        sum += 0.5F * (valueAt(from) + valueAt(to)) * (to - from);
    }
    return sum / (wl1 - wl0);
}

/// The illuminant form of Smits' method. No band is negative, and a colour with a channel that is not finite, as a
/// damaged scene can hold, gives all zeros.
SkySpectrum SpectrumFromRGB(Vec3f rgb);

Vec3f SpectrumToXYZ(const SkySpectrum& spectrum);

/// To the primaries of Rec. 709 with the D65 white point.
constexpr Vec3f XYZToLinearRGB(Vec3f xyz) {
    return {Dot({3.240479F, -1.537150F, -0.498535F}, xyz), Dot({-0.969256F, 1.875991F, 0.041556F}, xyz),
            Dot({0.055648F, -0.204043F, 1.057311F}, xyz)};
}

constexpr float RGBLuminance(Vec3f rgb) { return Dot({0.212671F, 0.715160F, 0.072169F}, rgb); }

/// The wavelength in nm at which a band with this much scattering is evaluated: the more, the bluer.
constexpr float ScatterWavelength(float weight) {
    return (1 - weight) * kLongestWavelength + weight * kShortestWavelength;
}

}  // namespace satchel::physicalsky
