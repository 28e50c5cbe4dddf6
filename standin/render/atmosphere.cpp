#include "standin/render/atmosphere.h"

namespace standin {
namespace {

constexpr double kPi = std::numbers::pi;

// Lengths are in km.
constexpr double kEarthRadius = 6371;
constexpr double kThickness = 60;
constexpr double kAirScaleHeight = 8;
constexpr double kHazeScaleHeight = 2.2;
constexpr double kOzoneHeight = 25;
constexpr double kOzoneSpread = 10;

constexpr double kHazeAlbedo = 0.92;
constexpr double kHazeBackscatter = 0.2;

constexpr int kShells = 24;

/// A line of sight ends where the sun stands up to this many radians higher or lower than it does for the viewer.
constexpr double kSunSwing = 0.14;
constexpr int kColumns = 15;

double Square(double x) { return x * x; }

/// Its coefficients are per km.
struct Shell {
    double Thickness() const { return outer - inner; }
    double Middle() const { return (inner + outer) / 2; }
    double Extinction() const { return air + haze + absorption; }

    double inner, outer;  ///< Radii.
    double air, haze;     ///< Scattering.
    double absorption;
};

using Shells = std::array<Shell, kShells>;

Shells MakeShells(double turbidity, double wavelength) {
    // Optical depths straight up: Rayleigh's law, Ångström's law, and ozone's Chappuis and Huggins bands. The air's
    // exponent is steeper than nature's 4.1, for the sake of richer colours.
    const double microns = wavelength / 1000;
    const double airDepth = 0.007 * std::pow(microns, -4.8);
    const double hazeDepth = 0.013 * (turbidity - 1) * std::pow(microns, -1.4);
    const double ozoneDepth =
        0.045 * std::exp(-Square((wavelength - 580) / 65)) + 0.3 * std::exp((320 - wavelength) / 7);

    Shells shells;
    for (int i = 0; i < kShells; ++i) {
        const double bottom = kThickness * std::pow(static_cast<double>(i) / kShells, 3);
        const double top = kThickness * std::pow(static_cast<double>(i + 1) / kShells, 3);
        const auto density = [&](auto shareAbove) { return (shareAbove(bottom) - shareAbove(top)) / (top - bottom); };
        const double air = airDepth * density([](double h) { return std::exp(-h / kAirScaleHeight); });
        const double haze = hazeDepth * density([](double h) { return std::exp(-h / kHazeScaleHeight); });
        const double ozone =
            ozoneDepth * density([](double h) { return std::erfc((h - kOzoneHeight) / kOzoneSpread) / 2; });
        shells[i] = {kEarthRadius + bottom, kEarthRadius + top, air, haze * kHazeAlbedo,
                     haze * (1 - kHazeAlbedo) + ozone};
    }
    return shells;
}

/// A ray that starts at `radius` from the Earth's centre, at that cosine with the vertical.
class Ray {
public:
    Ray(double radius, double cosine) : start_{radius * cosine}, nearestSquared_{Square(radius) - Square(start_)} {}

    bool HitsGround() const { return start_ < 0 && nearestSquared_ < Square(kEarthRadius); }
    /// How far it runs until it leaves the sphere of that radius.
    double Exit(double radius) const { return HalfChord(radius) - start_; }
    double LengthIn(const Shell& shell) const { return LengthIn(shell.outer) - LengthIn(shell.inner); }

private:
    double HalfChord(double radius) const { return std::sqrt(std::max(0.0, Square(radius) - nearestSquared_)); }
    double LengthIn(double radius) const {
        const double half = HalfChord(radius);
        return half - std::clamp(start_, -half, half);
    }

    double start_;  ///< Along the ray, from its point nearest to the centre.
    double nearestSquared_;
};

double OpticalDepth(const Shells& shells, const Ray& ray) {
    double depth = 0;
    for (const Shell& shell : shells) depth += shell.Extinction() * ray.LengthIn(shell);
    return depth;
}

using PerShell = std::array<double, kShells>;

PerShell Sunlight(const Shells& shells, double sunCosine) {
    PerShell light;
    for (int i = 0; i < kShells; ++i) {
        const Ray toSun{shells[i].Middle(), sunCosine};
        light[i] = toSun.HitsGround() ? 0 : std::exp(-OpticalDepth(shells, toSun));
    }
    return light;
}

/// The scattered light above one spot.
struct DiffuseLight {
    PerShell radiance;  ///< The mean over all directions.
    double groundIrradiance;
};

/// Solves the two-stream equations by adding shell to shell, over a ground that reflects nothing.
DiffuseLight Diffuse(const Shells& shells, const PerShell& sunlight, double groundFlux) {
    // At each boundary: what all below sends up of its own, and what share of the light from above it returns.
    std::array<double, kShells + 1> rising{groundFlux};
    std::array<double, kShells + 1> returned{0};
    // For each shell: what leaves it downwards of its own, and what share of the light from above does.
    PerShell falling;
    PerShell passed;
    for (int i = 0; i < kShells; ++i) {
        const Shell& shell = shells[i];
        const double backward = (shell.air / 2 + shell.haze * kHazeBackscatter) * shell.Thickness();
        const double forward = (shell.air + shell.haze) * shell.Thickness() - backward;
        // Diffuse light crosses a shell on a path twice its thickness.
        const double transmittance = 1 / (1 + 2 * (backward + shell.absorption * shell.Thickness()));
        const double reflectance = 2 * backward * transmittance;
        const double echoes = 1 / (1 - reflectance * returned[i]);

        falling[i] = (sunlight[i] * forward + reflectance * rising[i]) * echoes;
        passed[i] = transmittance * echoes;
        rising[i + 1] = sunlight[i] * backward + transmittance * (rising[i] + returned[i] * falling[i]);
        returned[i + 1] = reflectance + transmittance * returned[i] * passed[i];
    }

    DiffuseLight light{};
    double down = 0;
    for (int i = kShells - 1; i >= 0; --i) {
        const double atTop = down * (1 + returned[i + 1]) + rising[i + 1];
        down = falling[i] + passed[i] * down;
        const double atBottom = down * (1 + returned[i]) + rising[i];
        light.radiance[i] = (atTop + atBottom) / (4 * kPi);
    }
    light.groundIrradiance = down;
    return light;
}

/// The light in each shell, for the heights of the sun that a line of sight can meet.
struct LightField {
    LightField(const Shells& shells, double viewerSunCosine) : middle{viewerSunCosine} {
        for (int column = 0; column < kColumns; ++column) {
            const double cosine = std::min(middle + kSunSwing * (2.0 * column / (kColumns - 1) - 1), 1.0);
            const PerShell sunlight = Sunlight(shells, cosine);
            const DiffuseLight scattered = Diffuse(shells, sunlight, 0);
            for (int i = 0; i < kShells; ++i) {
                direct[i][column] = static_cast<float>(sunlight[i]);
                diffuse[i][column] = static_cast<float>(scattered.radiance[i]);
            }
            if (column == kColumns / 2) skyIrradiance = scattered.groundIrradiance;
        }
    }

    TablePlace Column(double sunCosine) const {
        return {static_cast<float>((sunCosine - middle + kSunSwing) * ((kColumns - 1) / (2 * kSunSwing))), kColumns};
    }

    double middle;
    std::array<std::array<float, kColumns>, kShells> direct{};
    std::array<std::array<float, kColumns>, kShells> diffuse{};
    double skyIrradiance = 0;  ///< At the viewer.
};

double HenyeyGreenstein(double cosine, double g) {
    return (1 - g * g) / (4 * kPi * std::pow(1 + g * g - 2 * g * cosine, 1.5));
}

/// The phase functions at one angle from the sun.
struct Phases {
    explicit Phases(double angle = 0)
        : cosine{std::cos(angle)},
          air{3 / (16 * kPi) * (1 + Square(cosine))},
          // The narrow lobe is the aureole.
          haze{0.9 * HenyeyGreenstein(cosine, 0.64) + 0.1 * HenyeyGreenstein(cosine, 0.93)} {}

    double cosine, air, haze;
};

double NodeAngle(int node, int count, double range) { return range * Square(static_cast<double>(node) / (count - 1)); }

}  // namespace

Atmosphere::Atmosphere(double sunElevation, double turbidity, double wavelength) {
    const Shells shells = MakeShells(turbidity, wavelength);
    const double sunCosine = std::sin(sunElevation);
    const LightField light{shells, sunCosine};
    const DiffuseLight fromGround = Diffuse(shells, {}, 1);

    const double sunIrradiance = sunCosine * std::exp(-OpticalDepth(shells, {kEarthRadius, sunCosine}));
    irradiance_ = static_cast<float>(sunIrradiance + light.skyIrradiance);
    skyAlbedo_ = static_cast<float>(fromGround.groundIrradiance);

    std::array<Phases, kSunAngles> phases;
    for (int j = 0; j < kSunAngles; ++j) phases[j] = Phases{NodeAngle(j, kSunAngles, kPi)};

    for (int row = 0; row < kElevations; ++row) {
        const Ray sight{kEarthRadius, std::sin(NodeAngle(row, kElevations, kPi / 2))};
        double depth = 0;
        for (int i = 0; i < kShells; ++i) {
            const Shell& shell = shells[i];
            const double depthInShell = shell.Extinction() * sight.LengthIn(shell);
            // The length of the path through the shell, less what is lost on the way to the eye.
            const double seen = std::exp(-depth) * -std::expm1(-depthInShell) / shell.Extinction();
            const double air = shell.air * seen;
            const double haze = shell.haze * seen;
            depth += depthInShell;

            groundlit_[row] += static_cast<float>((air + haze) * fromGround.radiance[i]);
            const double overhead = kEarthRadius * sunCosine / shell.Middle();
            const double ahead = sight.Exit(shell.Middle()) / shell.Middle();
            for (int j = 0; j < kSunAngles; ++j) {
                const TablePlace column = light.Column(overhead + ahead * phases[j].cosine);
                const double once = (air * phases[j].air + haze * phases[j].haze) * column.In(light.direct[i]);
                sunlit_[row][j] += static_cast<float>(once + (air + haze) * column.In(light.diffuse[i]));
            }
        }
        opticalDepth_[row] = static_cast<float>(depth);
    }
}

}  // namespace standin
