/*
 * Keeps a star's cached state up to date and evaluates its light. `UpdateStar` reads the star's
 * parameters at a time, derives its direction and scale, and rebuilds the sky model's states, one
 * per band, when something they depend on has changed. `StarRadiance` then only reads the star and
 * gives the light of the disc and of the air along a view direction. It needs the states, so
 * `UpdateStar` has to come first.
 */
#include "physicalsky/star.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "module/shared_host_globals.h"
#include "physicalsky/clamp.h"
#include "physicalsky/instance.h"
#include "physicalsky/physicalsky.h"
#include "support/callback.h"
#include "support/instance_events.h"
#include "support/items.h"
#include "support/parameter.h"
#include "support/text.h"
#include "support/vector.h"

namespace satchel::physicalsky {
namespace {

// A change to a star's parameter is passed on as a change to its sky, the instance that update
// requests name.
std::int32_t StarParamEvent(VParm* parameter, Star* star, VParmEvent event) {
    return UpdateOnParameterEvent(parameter, &star->sky, event);
}

/// A linked star stands where its item's light comes from.
SkyAngles AnglesOfItem(const ItemInfo& items, QZItemID item, double time) {
    // The last column of the inverse is the forward axis divided by the item's scale along it, so its length goes.
    const auto forward = [&](ItemParam row) { return ItemVector(items, item, row, time).z; };
    // The light shines along the forward axis, so the minus gives the direction back towards its
    // source.
    return DirectionToSkyAngles(-Normalized(
        Vec3d{forward(ItemParam::WorldRight), forward(ItemParam::WorldUp), forward(ItemParam::WorldForward)}));
}

SkyAngles AnglesOf(const Star& star, double time) {
    const ItemInfo* const items = SharedServices().items;
    if (star.item != 0 && items) return AnglesOfItem(*items, star.item, time);
    // Theta runs down from the zenith: elevation 0 gives π/2 and elevation π/2 gives 0. Phi runs
    // against the azimuth, and a negative azimuth takes it past 2π, which does not matter to
    // `SkyDirection`, as it takes only the sine and cosine.
    return {kPi - Clamp(star.Elevation.Scalar(time) + kPi / 2, 0.0, kPi),
            2 * kPi - std::fmod(star.Azimuth.Scalar(time), 2 * kPi)};
}

void RebuildStates(Star& star, double turbidity, const SkySpectrum& albedoSpectrum) {
    // A star below the horizon gets the sky of one on the horizon. The angles, size and
    // temperature are read from the star, so `UpdateStar` must store them before it calls this.
    const double elevation = AtLeast(kPi / 2 - star.angles.theta, 0.0);
    star.states = {};
    for (std::size_t i = 0; i < kBands; ++i) {
        star.states[i] = {arhosekskymodelstate_alienworld_alloc_init(elevation, star.size, star.temperature, turbidity,
                                                                     albedoSpectrum[i]),
                          arhosekskymodelstate_free};
        // After a failure the states from this band on stay empty.
        if (!star.states[i]) return;
    }
}

// Rounding can push a dot product of unit vectors just past 1, where the arc cosine would be NaN.
double AngleWithCosine(double cosine) { return std::acos(Clamp(cosine, -1.0, 1.0)); }

float ToBand(double radiance) { return static_cast<float>(AtLeast(radiance, 0.0)); }

}  // namespace

Star::Star(PhysicalSky& owner, std::string_view starName)
    : sky{owner},
      name{CutToField(starName, kStarNameSize)},
      group{MakeEnvelopeGroup(*SharedServices().envelopes, owner.group.Get(), name.c_str())} {
    CreateParameters(*this, kStarSettings,
                     {SharedServices().parameters, group.Get(), kServerName, Callback<StarParamEvent>, this});
}

void Star::Rename(std::string_view newName) {
    // The group is renamed from the stored name, so both carry the same cut text.
    name = CutToField(newName, kStarNameSize);
    SharedServices().envelopes->renameGroup(group.Get(), name.c_str());
}

void UpdateStar(Star& star, bool force, double turbidity, const SkySpectrum& albedoSpectrum, double time) {
    const double temperature = star.Temperature.Scalar(time);
    // The intensity is divided by the size below, so the size must stay above zero.
    const double size = AtLeast(star.Size.Scalar(time), std::numeric_limits<double>::epsilon());
    const SkyAngles angles = AnglesOf(star, time);
    // Compared before the new values are stored. Intensity is left out because it affects only the
    // scale, not the states. Turbidity and albedo are not compared, so a caller that changes them
    // must pass `force`.
    const bool changed = angles != star.angles || size != star.size || temperature != star.temperature;

    star.angles = angles;
    star.direction = SkyDirection{angles};
    star.temperature = temperature;
    star.size = size;
    // A damaged Intensity gives no light, rather than a sky of NaN: one that is not finite, or so large that the scale
    // overflows the single precision of the evaluation.
    const double scale = star.Intensity.Scalar(time) / size;
    // A comparison with NaN is false, so NaN ends up as 0 just as infinity does.
    star.scale = std::abs(scale) <= std::numeric_limits<float>::max() ? scale : 0;
    if (force || changed || !star.HasStates()) RebuildStates(star, turbidity, albedoSpectrum);
}

void StarRadiance(const Star& star, double horizonBlend, const SkyDirection& view, const SkySpectrum& scatter,
                  SkySpectrum& sun, SkySpectrum& sky) {
    const SkyDirection& toStar = star.direction;
    // Both headings are level unit vectors, so this is the cosine of the angle between the two
    // azimuths.
    const double cosAzimuth = Dot(view.heading, toStar.heading);

    if (view.IsAboveHorizon()) {
        const double gamma =
            AngleWithCosine(view.sinTheta * toStar.sinTheta * cosAzimuth + view.cosTheta * toStar.cosTheta);
        // Narrowing waits for a loop of its own, which runs several bands at a time.
        double disc[kBands], air[kBands];
        // The band picks the state while the scatter weight picks the wavelength: a weight of 0.5
        // evaluates the band at 550 nm.
        for (std::size_t i = 0; i < kBands; ++i) {
            arhosekskymodel_solar_radiance_sunsky(star.states[i].Get(), view.theta, gamma,
                                                  ScatterWavelength(scatter[i]), &disc[i], &air[i]);
        }
        std::ranges::transform(disc, sun.bands.begin(), ToBand);
        std::ranges::transform(air, sky.bands.begin(), ToBand);
    } else {
        // Below the horizon the view is raised to theta π/2, where its sine is 1 and its cosine 0,
        // so the formula above shrinks to this product. `sun` is not written here and keeps what
        // the caller put in it.
        const double gamma = AngleWithCosine(cosAzimuth * toStar.sinTheta);
        for (std::size_t i = 0; i < kBands; ++i) {
            sky[i] =
                ToBand(arhosekskymodel_radiance(star.states[i].Get(), kPi / 2, gamma, ScatterWavelength(scatter[i])));
        }
        // Only the sky below the horizon is faded by `horizonBlend`.
        SpectrumScale(sky, static_cast<float>(horizonBlend));
    }
}

}  // namespace satchel::physicalsky
