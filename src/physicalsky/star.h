#pragma once

#include <array>
#include <string>
#include <string_view>

#include "host/sky_model.h"
#include "physicalsky/sky_angles.h"
#include "physicalsky/spectrum.h"
#include "support/numbers.h"
#include "support/owned.h"
#include "support/parameter.h"
#include "support/settings.h"
#include "support/vector.h"

namespace satchel::physicalsky {

struct PhysicalSky;

/// The size of a star's name, terminator included.
inline constexpr std::size_t kStarNameSize = 80;

/// One sun of a sky.
struct Star {
    /// Throws when the host refuses it a handle.
    Star(PhysicalSky& owner, std::string_view starName);
    Star(const Star&) = delete;
    Star& operator=(const Star&) = delete;

    /// Renames the envelope group too.
    void Rename(std::string_view newName);
    /// False until the star's first update, and after one in which the host refused a state.
    bool HasStates() const { return static_cast<bool>(states.back()); }

    PhysicalSky& sky;
    std::string name;
    std::int32_t enabled = 1;
    QZItemID item = 0;  ///< A light that shines the way the star does. It overrides `Azimuth` and `Elevation`.
    EnvelopeGroup group;
    Parameter Azimuth, Elevation, Temperature, Intensity, Size;

    // As of the last update.
    std::array<Owned<ArHosekSkyModelState>, kBands> states;
    SkyAngles angles;
    SkyDirection direction;  ///< The same as `angles`.
    double temperature = 5778;
    double size = 5;
    double scale = 5;  ///< Intensity over size, because the model's brightness grows with the size.
};

inline constexpr Setting<Star> kStarSettings[] = {
    {{FourCC("AZIM"), "Azimuth"}, &Star::Azimuth, {"Azimuth", VParmType::Angle, Vec3d::All(kPi)}},
    {{FourCC("ELEV"), "Elevation"}, &Star::Elevation, {"Elevation", VParmType::Angle, Vec3d::All(kPi / 4)}},
    {{FourCC("TEMP"), "Temperature"}, &Star::Temperature, {"Temperature", VParmType::Float, Vec3d::All(5778)}},
    {{FourCC("INTE"), "Intensity"}, &Star::Intensity, {"Intensity", VParmType::Float, Vec3d::All(5)}},
    {{FourCC("SIZE"), "Size"}, &Star::Size, {"Size", VParmType::Float, Vec3d::All(5)}},
};

/// Brings the star to `time`. It rebuilds its model states only when they depend on something that changed; `force`
/// says that the atmosphere did.
void UpdateStar(Star& star, bool force, double turbidity, const SkySpectrum& albedoSpectrum, double time);

/// The unscaled radiance of a star that has states. Below the horizon `sun` stays as it is, and `sky` becomes the sky
/// at the horizon times `horizonBlend`. [any thread]
void StarRadiance(const Star& star, double horizonBlend, const SkyDirection& view, const SkySpectrum& scatter,
                  SkySpectrum& sun, SkySpectrum& sky);

}  // namespace satchel::physicalsky
