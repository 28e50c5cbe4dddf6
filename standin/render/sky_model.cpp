/*
 * Answers the sky model's calls from atmospheres computed at 17 wavelengths. Creating a state
 * finds or builds the atmospheres for its sun and haze, then adds what is cheap: the ground's
 * flux, the star's spectrum and its size. A radiance query interpolates between the two nearest
 * wavelengths. The atmospheres work per unit of irradiance, so the state's surface radiance and
 * solid angle bring in the star's real brightness.
 */
#include "standin/render/sky_model.h"

#include <memory>
#include <numeric>
#include <utility>
#include <vector>

#include "standin/core/host.h"
#include "standin/core/ledger.h"
#include "standin/render/atmosphere.h"

// This host has no fitted coefficients. Behind the model's functions it computes an atmosphere of its own.

namespace standin {
namespace {

constexpr double kPi = std::numbers::pi;

// The wavelengths at which the atmosphere is computed, in nm.
constexpr double kShortest = 320;
constexpr double kLongest = 720;
constexpr int kWavelengths = 17;
// The step is 400 / 16 = 25 nm.
constexpr double kWavelengthStep = (kLongest - kShortest) / (kWavelengths - 1);

constexpr double kSunTemperature = 5778;
constexpr double kSunSolidAngle = 6.8e-5;
constexpr double kLargestSolidAngle = 1;
constexpr double kLimbDarkening = 0.6;

using Spectrum = std::array<float, kWavelengths>;

/// NaN becomes `low`.
double Within(double value, double low, double high) { return std::min(std::max(low, value), high); }

/// Planck's law, in W/(m² sr nm).
Spectrum BlackBody(double temperature) {
    Spectrum radiance;
    for (int i = 0; i < kWavelengths; ++i) {
        const double wavelength = kShortest + i * kWavelengthStep;
        radiance[i] = static_cast<float>(1.191043e20 / std::pow(wavelength, 5) /
                                         std::expm1(1.438777e7 / (wavelength * temperature)));
    }
    return radiance;
}

// A plain sum without the wavelength step is enough, because it serves only in a ratio of two such
// sums, where the step cancels.
double Power(const Spectrum& radiance) { return std::accumulate(radiance.begin(), radiance.end(), 0.0); }

struct SpectralAtmosphere {
    SpectralAtmosphere(double elevation, double haze) : sunElevation{elevation}, turbidity{haze} {
        bands.reserve(kWavelengths);
        for (int i = 0; i < kWavelengths; ++i) bands.emplace_back(elevation, haze, kShortest + i * kWavelengthStep);
    }

    double sunElevation;
    double turbidity;
    std::vector<Atmosphere> bands;
};

/// States tend to differ only in what is cheap, and then share the rest. It depends on nothing of a host, so the next
/// host may have it too.
std::shared_ptr<const SpectralAtmosphere> AtmosphereFor(double sunElevation, double turbidity) {
    // Ordered from the most recently used to the least. The list is shared by all hosts, and empty
    // slots are null.
    static std::array<std::shared_ptr<const SpectralAtmosphere>, 4> recent;
    auto found = std::find_if(recent.begin(), recent.end(), [&](const auto& known) {
        // Exact equality is meant: the key is the clamped input itself. Clamping has also removed
        // NaN, which would never match and so would be computed anew each time.
        return known && known->sunElevation == sunElevation && known->turbidity == turbidity;
    });
    // On a miss, found steps back from the end to the last slot, the least recently used. States
    // that still use the atmosphere replaced there keep it alive through their own pointers.
    if (found == recent.end()) *--found = std::make_shared<SpectralAtmosphere>(sunElevation, turbidity);
    // Brings the slot to the front and shifts those before it back by one: with A, B, C, D, a hit
    // on C gives C, A, B, D.
    std::rotate(recent.begin(), found, found + 1);
    return recent.front();
}

PerHost<int> statesMade;

}  // namespace

int TakeSkyStateCount() { return std::exchange(*statesMade, 0); }

}  // namespace standin

using namespace standin;

struct ArHosekSkyModelState : Tracked {
    static constexpr const char* kKind = "sky model state";

    /// A view at one wavelength.
    struct Sample {
        // A wavelength of 550 nm lands at 9.2, a fifth of the way from band 9 (545 nm) to band 10
        // (570 nm). TablePlace holds 720 nm just below 16, so node + 1 is still a band.
        Sample(double theta, double gamma, double wavelength)
            : view{static_cast<float>(theta), static_cast<float>(gamma)},
              band{static_cast<float>((wavelength - kShortest) * (1 / kWavelengthStep)), kWavelengths} {}

        Atmosphere::View view;
        TablePlace band;
    };

    // Surface radiance times solid angle is the star's irradiance above the atmosphere, the unit
    // in which Radiance counts. The angle is the same for all bands and is applied once at the
    // end.
    double Sky(const Sample& sample) const {
        const auto at = [&](int i) { return surface[i] * atmosphere->bands[i].Radiance(sample.view, groundFlux[i]); };
        return solidAngle * sample.band.Between(at(sample.band.node), at(sample.band.node + 1));
    }

    // Needs gamma to be smaller in size than radius, or the root has no real value.
    double Disc(const Sample& sample, double gamma) const {
        const auto at = [&](int i) { return surface[i] * atmosphere->bands[i].Transmittance(sample.view); };
        const double facing = std::sqrt(1 - (gamma / radius) * (gamma / radius));
        // The divisor is the mean of the darkening over the disc, 0.8, so the mean radiance stays
        // that of the surface. The centre gets 1 / 0.8 = 1.25 times the mean, and the rim 0.4 /
        // 0.8 = 0.5.
        const double limb = (1 - kLimbDarkening * (1 - facing)) / (1 - kLimbDarkening / 3);
        return limb * sample.band.Between(at(sample.band.node), at(sample.band.node + 1));
    }

    std::shared_ptr<const SpectralAtmosphere> atmosphere;
    Spectrum surface{};  ///< The mean radiance of the star's disc.
    Spectrum groundFlux{};
    double solidAngle = 0;
    double radius = 0;
};

ArHosekSkyModelState* arhosekskymodelstate_alienworld_alloc_init(double solarElevation, double solarIntensity,
                                                                 double solarTemperature, double turbidity,
                                                                 double groundAlbedo) {
    auto* const state = HandOut<ArHosekSkyModelState>();
    if (!state) return nullptr;
    ++*statesMade;

    // Inputs are clamped before the lookup, so all elevations below the horizon share the
    // atmosphere for 0.
    state->atmosphere = AtmosphereFor(Within(solarElevation, 0, kPi / 2), Within(turbidity, 1, 10));
    for (int i = 0; i < kWavelengths; ++i) {
        state->groundFlux[i] = state->atmosphere->bands[i].GroundFlux(static_cast<float>(Within(groundAlbedo, 0, 1)));
    }

    // The temperature fixes how bright the surface is, so the star takes the size that gives it its intensity.
    static const double sunPower = Power(BlackBody(kSunTemperature));
    state->surface = BlackBody(Within(solarTemperature, 300, 1e6));
    // An intensity of 1 at 5778 K gives back the sun's own 6.8e-5. A cooler star has less power
    // per solid angle and grows to make up for it, up to the cap, beyond which it stays dimmer
    // than asked.
    state->solidAngle =
        Within(solarIntensity * kSunSolidAngle * sunPower / Power(state->surface), 0, kLargestSolidAngle);
    state->radius = std::sqrt(state->solidAngle / kPi);
    return state;
}

void arhosekskymodelstate_free(ArHosekSkyModelState* state) {
    // Gives up this state's share at once. The atmosphere itself lives on while the recent list or
    // another state holds it.
    if (TakeBack(state)) state->atmosphere.reset();
}

double arhosekskymodel_radiance(ArHosekSkyModelState* state, double theta, double gamma, double wavelength) {
    double sun = 0;
    double sky = 0;
    arhosekskymodel_solar_radiance_sunsky(state, theta, gamma, wavelength, &sun, &sky);
    return sky;
}

void arhosekskymodel_solar_radiance_sunsky(ArHosekSkyModelState* state, double theta, double gamma, double wavelength,
                                           double* sun, double* sky) {
    *sun = *sky = 0;
    // Both results are already 0 by now, which is what a rejected call returns. Negating the whole
    // range test also catches a NaN wavelength.
    if (!Alive(state) || !(wavelength >= kShortest && wavelength <= kLongest)) return;
    const ArHosekSkyModelState::Sample sample{theta, gamma, wavelength};
    *sky = state->Sky(sample);
    // The strict comparison means that a star of zero intensity, whose radius is 0, never reaches
    // the division by radius.
    if (std::abs(gamma) < state->radius) *sun = state->Disc(sample, gamma);
}
