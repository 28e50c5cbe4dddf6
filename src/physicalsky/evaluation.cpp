/*
 * Turns the sky's stars into a colour for one viewing direction, in two stages. The time callback
 * reads the sky's settings at that time, stores the limited values and updates the stars;
 * evaluation then only reads what was stored. There the stars' spectra are added up, tinted,
 * converted to linear RGB, compressed and finally passed through the colour converter. Below the
 * horizon the result fades into the colour that was there before.
 */
#include "physicalsky/evaluation.h"

#include <algorithm>
#include <limits>
#include <new>

#include "physicalsky/clamp.h"
#include "physicalsky/sky_angles.h"
#include "physicalsky/spectrum.h"
#include "physicalsky/star.h"
#include "support/color_converter.h"
#include "support/vector.h"

namespace satchel::physicalsky {
namespace {

/// The share of its radiance with which a solar disc shows.
constexpr float kDiscWeight = 0.01F;

/// How much of the sky shows below the horizon: the sine to the power 2048, which is gone some seven degrees down.
double HorizonBlend(const SkyDirection& view) {
    constexpr int kSquarings = 11;
    double blend = view.sinTheta;
    // Squaring 11 times raises the sine to 2^11 = 2048, so 0.999 comes down to about 0.13.
    for (int i = 0; i < kSquarings; ++i) blend *= blend;
    return std::min(blend, 1.0);
}

SkySpectrum RadianceOfStars(const PhysicalSky& sky, const SkyDirection& view, double horizonBlend) {
    SkySpectrum sunSum;
    SkySpectrum skySum;
    for (const auto& star : sky.stars) {
        if (star->enabled == 0 || !star->HasStates()) continue;
        SkySpectrum disc;
        SkySpectrum air;
        StarRadiance(*star, horizonBlend, view, sky.ScatterSpectrum, disc, air);
        const auto scale = static_cast<float>(star->scale);
        SpectrumScale(disc, scale);
        // The disc already carries the star's scale here, so a scale of 2 adds 0.02 of the disc
        // but twice the air.
        SpectrumAdd(sunSum, disc, kDiscWeight);
        SpectrumAdd(skySum, air, scale);
    }
    SpectrumAdd(skySum, sunSum);
    return skySum;
}

/// The extended Reinhard curve.
Vec3f Compressed(Vec3f rgb, float invLmax2) {
    const float luminance = RGBLuminance(rgb);
    // A luminance at the maximum comes out as 1: with both at 3, the factor is (3 / 9 + 1) / (3 +
    // 1) = 1/3. One factor for all three channels keeps their ratios.
    return rgb * ((luminance * invLmax2 + 1) / (luminance + 1));
}

}  // namespace

void SkyNewTime(PhysicalSky* sky, std::int32_t /*frame*/, double time) {
    const Limbo limbo{*sky};

    const double turbidity = Clamp(sky->Turbidity.Scalar(time), double{kLeastTurbidity}, double{kMostTurbidity});
    const Vec3d albedo = sky->SurfaceAlbedo.Vector(time);
    const SkySpectrum scatter = SpectrumFromRGB(sky->Wavelength.Vector(time).As<float>());
    const double white = AtLeast(sky->MaxLuminance.Scalar(time), 1.0);
    // Has to be worked out before the new values overwrite the old ones below. Tint and maximum
    // luminance are left out, since they are applied at evaluation and are not passed to the
    // stars.
    const bool force =
        turbidity != sky->turbidity || albedo != sky->albedo ||
        !std::equal(scatter.bands.begin(), scatter.bands.begin() + 3, sky->ScatterSpectrum.bands.begin());

    sky->time = time;
    sky->turbidity = turbidity;
    sky->albedo = albedo;
    sky->ScatterSpectrum = scatter;
    sky->TintSpectrum = SpectrumFromRGB(sky->Tint.Vector(time).As<float>());
    sky->invLmax2 = static_cast<float>(1 / (white * white));

    const SkySpectrum albedoSpectrum = SpectrumFromRGB(albedo.As<float>());
    for (const auto& star : sky->stars) UpdateStar(*star, force, turbidity, albedoSpectrum, time);
    if (!std::ranges::all_of(sky->stars, &Star::HasStates)) throw std::bad_alloc{};
}

void SkyEvaluate(const PhysicalSky* sky, EnvironmentAccess* access) {
    if (sky->stars.empty()) return;

    const SkyDirection view{Vec3d::From(access->direction)};
    double blend = 1;
    Vec3d backdrop;
    if (!view.IsAboveHorizon()) {
        blend = HorizonBlend(view);
        // Written as a negation so that NaN returns too, which leaves the incoming colour
        // untouched.
        if (!(blend > std::numeric_limits<float>::epsilon())) return;
        backdrop = Vec3d::From(access->color) * (1 - blend);
    }

    SkySpectrum radiance = RadianceOfStars(*sky, view, blend);
    SpectrumMultiply(radiance, sky->TintSpectrum);
    const Vec3f rgb = Compressed(XYZToLinearRGB(SpectrumToXYZ(radiance)), sky->invLmax2);
    const ColorConverter::RGBA converted = sky->converter({rgb.x, rgb.y, rgb.z, 0});
    (backdrop + Vec3d::From(converted.data())).Store(access->color);
}

}  // namespace satchel::physicalsky
