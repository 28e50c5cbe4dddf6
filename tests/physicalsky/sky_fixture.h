/*
 * Shared ground for sky tests: control IDs, small helpers and a fixture that builds one
 * environment with its form. Tests change settings through the panel, then read radiance back
 * through the fixture's methods, which start a new time before sampling.
 */
#pragma once

#include <numbers>

#include "standin/drivers/environment.h"
#include "standin/scene/envelopes.h"
#include "standin/scene/parameters.h"
#include "standin/scene/scene.h"
#include "standin/ui/form_sheet.h"
#include "tests/harness/test_host.h"

namespace standin {

inline constexpr const char* kSky = "ArHosekSunSky";
inline constexpr double kDegree = std::numbers::pi / 180;
inline constexpr Vec kUp{0, 1, 0};

enum SkyControl : FormID {
    kAbout = 0x8001,
    kAlbedo = 0x8002,
    kTurbidity = 0x8003,
    kScattering = 0x8004,
    kTint = 0x8005,
    kMaxLuminance = 0x8006,
    kAddStar = 0x8007,
    kRemoveStar = 0x8008,
    kRenameStar = 0x8009,
    kSheet = 0x800a,
    kPickLocation = 0x800b,
    kItem = 0x800c,
    kAzimuth = 0x800d,
    kElevation = 0x800e,
    kTemperature = 0x800f,
    kIntensity = 0x8010,
    kSize = 0x8011,
};

enum SkyColumn { kEnabledColumn, kNameColumn };

/// Null when no star is selected.
inline const char* SelectedStar(const FormPanel& panel) {
    // The size control has a value only while a star is selected, and its group carries the star's
    // name. The pointer is into that group's string, so don't keep it across a rename or removal.
    return panel.HasValue(kSize) ? panel.Parameter(kSize).group->name.c_str() : nullptr;
}

// The weights add up to 1, so a grey of 0.5 has luminance 0.5.
inline double Luminance(Vec rgb) { return Dot(rgb, {0.212671, 0.715160, 0.072169}); }

/// A new sky with its panel open.
class SkyFixture : public HostTest {
protected:
    // Members are initialised before this body runs, so requests raised by building them are taken
    // here.
    SkyFixture() { TakeUpdateRequests(); }

    Vec Look(Vec direction, Vec backdrop = {}) {
        sky.NewTime(0);
        return sky.Radiance(direction, backdrop);
    }

    /// Expects the solar disc in that direction, in degrees, and no brighter spot anywhere.
    void ExpectSunAt(double bearing, double elevation, double time = 0) {
        sky.NewTime(time);
        const auto luminance = [&](double b, double e) {
            return Luminance(sky.Radiance(DirectionAt(b * kDegree, e * kDegree)));
        };
        // Starts just above the disc, so a broad glow there fails the test.
        double elsewhere = luminance(bearing, elevation + 0.7);
        for (int b = 0; b < 360; b += 20) {
            // Samples 18 bearings at elevations 3 to 83; the extra degree keeps them off the sun's
            // own bearing.
            for (int e = 3; e < 90; e += 20) elsewhere = std::max(elsewhere, luminance(bearing + b + 1, e));
        }
        EXPECT_GT(luminance(bearing, elevation), 5 * elsewhere) << bearing << ", " << elevation;
    }

    // Must stay first: the members below are initialised from it in declaration order.
    Environment sky{kSky};
    FormPanel& panel = sky.Form();
    const FormSheet sheet{panel, kSheet};
    const UpdateRequest update{"EnvironmentHandler", sky.Get()};
};

}  // namespace standin
