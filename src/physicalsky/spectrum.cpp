#include "physicalsky/spectrum.h"

#include <cmath>
#include <limits>

#include "physicalsky/spectral_data.h"

namespace satchel::physicalsky {
namespace {

constexpr float BandEdge(std::size_t index) {
    const float t = static_cast<float>(index) * (1.0F / kBands);
    return (1 - t) * kShortestWavelength + t * kLongestWavelength;
}

template <class Wavelengths, std::size_t Count>
constexpr SkySpectrum Banded(const Wavelengths& lambdas, const float (&values)[Count]) {
    static_assert(sizeof lambdas == sizeof values);
    SkySpectrum spectrum;
    for (std::size_t i = 0; i < kBands; ++i) spectrum[i] = BandAverage(lambdas, values, BandEdge(i), BandEdge(i + 1));
    return spectrum;
}

struct SpectralTables {
    SkySpectrum BandCieX, BandCieY, BandCieZ;
    struct {
        SkySpectrum white, cyan, magenta, yellow, red, green, blue;
    } IlluminantBasisSpectra;
};

constexpr SpectralTables InitSpectralTables() {
    const auto observer = [](const auto& values) { return Banded(kCieWavelengths, values); };
    const auto basis = [](const auto& values) { return Banded(kBasisWavelengths, values); };
    return {observer(kCieX),
            observer(kCieY),
            observer(kCieZ),
            {basis(kBasisWhite), basis(kBasisCyan), basis(kBasisMagenta), basis(kBasisYellow), basis(kBasisRed),
             basis(kBasisGreen), basis(kBasisBlue)}};
}

// The compiler builds the tables, so no render thread can meet them half made.
constexpr SpectralTables kTables = InitSpectralTables();

}  // namespace

SkySpectrum SpectrumFromRGB(Vec3f rgb) {
    constexpr float kIlluminantScale = 0.86445F;
    const auto& basis = kTables.IlluminantBasisSpectra;
    // White up to the least channel, a secondary colour up to the middle one, and a primary for the rest. In single
    // precision the order of the sums shows in the colour, so the secondary and the primary join the white together.
    const auto mix = [](float least, float middle, float most, const SkySpectrum& secondary,
                        const SkySpectrum& primary) {
        SkySpectrum spectrum;
        for (std::size_t i = 0; i < kBands; ++i) {
            spectrum[i] = least * kTables.IlluminantBasisSpectra.white[i];
            spectrum[i] += (middle - least) * secondary[i] + (most - middle) * primary[i];
        }
        SpectrumScale(spectrum, kIlluminantScale);
        SpectrumClamp(spectrum, 0, std::numeric_limits<float>::infinity());
        return spectrum;
    };

    const auto [r, g, b] = rgb;
    if (!std::isfinite(r) || !std::isfinite(g) || !std::isfinite(b)) return {};
    if (r <= g && r <= b) return g <= b ? mix(r, g, b, basis.cyan, basis.blue) : mix(r, b, g, basis.cyan, basis.green);
    if (g <= r && g <= b) {
        return r <= b ? mix(g, r, b, basis.magenta, basis.blue) : mix(g, b, r, basis.magenta, basis.red);
    }
    return r <= g ? mix(b, r, g, basis.yellow, basis.green) : mix(b, g, r, basis.yellow, basis.red);
}

Vec3f SpectrumToXYZ(const SkySpectrum& spectrum) {
    // The width of a band, over the integral of the observer's y.
    constexpr float kNormalisation = 0.09358311F;

    Vec3f sum;
    for (std::size_t i = 0; i < kBands; ++i) {
        sum += Vec3f{kTables.BandCieX[i], kTables.BandCieY[i], kTables.BandCieZ[i]} * spectrum[i];
    }
    return sum * kNormalisation;
}

}  // namespace satchel::physicalsky
