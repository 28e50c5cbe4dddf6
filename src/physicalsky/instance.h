#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "host/environment.h"
#include "host/location_picker.h"
#include "physicalsky/spectrum.h"
#include "physicalsky/star.h"
#include "support/color_converter.h"
#include "support/form.h"
#include "support/parameter.h"
#include "support/settings.h"
#include "support/subscription.h"
#include "support/vector.h"

namespace satchel::physicalsky {

/// The range that the sky model is fitted for.
inline constexpr std::int32_t kLeastTurbidity = 1;
inline constexpr std::int32_t kMostTurbidity = 10;

/// One environment. It takes no lock: the host changes no sky while it evaluates that sky.
struct PhysicalSky {
    /// Needs the envelope and parameter services, and throws when the host refuses it a handle.
    explicit PhysicalSky(const ColorSpaceFuncs* colorSpaces);
    PhysicalSky(const PhysicalSky&) = delete;
    PhysicalSky& operator=(const PhysicalSky&) = delete;

    /// Appends a star and selects it.
    Star& AddStar(std::string_view name);
    void RemoveAllStars();
    /// Selects none in a sky without stars.
    void SelectFirstStar();
    Star* SelectedStar() const { return selected ? stars[*selected].get() : nullptr; }

    /// Asks the host to render again, or with the interface's class to show the panel afresh.
    void RequestUpdate(const char* serverClass = EnvironmentHandler::kClass);

    EnvelopeGroup group;
    Parameter SurfaceAlbedo, Turbidity, Wavelength, Tint, MaxLuminance;
    std::vector<std::unique_ptr<Star>> stars;
    ColorConverter converter;

    // As of the last new time.
    double time = 0;
    double turbidity = 3;
    Vec3d albedo = Vec3d::All(0.376);
    SkySpectrum ScatterSpectrum;
    SkySpectrum TintSpectrum;
    float invLmax2 = 1;

    // The panel's state, which is neither saved nor copied.
    std::optional<std::size_t> selected;  ///< A place in `stars`.
    LocationRecord location{};
    Form panel;

    Subscription masterEvents;
};

namespace setting {
using Row = Setting<PhysicalSky>;
// clang-format off
inline constexpr Row kAlbedo{{FourCC("ALBD"), "SurfaceAlbedo"}, &PhysicalSky::SurfaceAlbedo,
                             {"Surface Albedo", VParmType::TexturedColor, Vec3d::All(0.376)}};
inline constexpr Row kTurbidity{{FourCC("TURB"), "Turbidity"}, &PhysicalSky::Turbidity,
                                {"Turbidity", VParmType::Float, Vec3d::All(3)}};
inline constexpr Row kScattering{{FourCC("SCAT"), "Scattering"}, &PhysicalSky::Wavelength,
                                 {"Wavelength", VParmType::TexturedFloatVector, {0.4, 0.5, 0.75}}};
inline constexpr Row kTint{{FourCC("TINT"), "Tint"}, &PhysicalSky::Tint,
                           {"Tint", VParmType::TexturedFloatVector, Vec3d::All(1)}};
inline constexpr Row kMaxLuminance{{FourCC("MAXL"), "MaxLuminance"}, &PhysicalSky::MaxLuminance,
                                   {"Max Luminance", VParmType::Float, Vec3d::All(1)}};
// clang-format on
}  // namespace setting

/// In the order in which they are stored.
inline constexpr setting::Row kSkySettings[] = {setting::kAlbedo, setting::kTurbidity, setting::kScattering,
                                                setting::kTint, setting::kMaxLuminance};

/// Tells the host, for as long as it lives, that the sky's stars are changing.
class [[nodiscard]] Limbo {
public:
    explicit Limbo(PhysicalSky& sky) : sky_{sky} { Announce(LimboBegin); }
    Limbo(const Limbo&) = delete;
    Limbo& operator=(const Limbo&) = delete;
    ~Limbo() { Announce(LimboEnd); }

private:
    void Announce(LimboCode code) const;

    PhysicalSky& sky_;
};

}  // namespace satchel::physicalsky
