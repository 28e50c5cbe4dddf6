#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace standin {

/// A place between the nodes of a table.
struct TablePlace {
    /// `place` counts nodes, and is kept within the `count` that there are. NaN is the first.
    TablePlace(float place, int count) {
        const float inside = std::min(std::max(0.0F, place), static_cast<float>(count) - 1.001F);
        node = static_cast<int>(inside);
        fraction = inside - static_cast<float>(node);
    }

    float Between(float here, float next) const { return here + (next - here) * fraction; }
    template <class Table>
    float In(const Table& table) const {
        return Between(table[node], table[node + 1]);
    }

    int node;
    float fraction;
};

/// A clear sky over a round Earth, seen from the ground in light of one wavelength. Air, haze and ozone lie in shells.
/// Light that is scattered once is traced through them, and the rest follows the two-stream approximation. Radiances
/// are per unit of irradiance above the atmosphere.
class Atmosphere {
public:
    /// The table's nodes crowd towards the horizon and the sun, where the sky changes fastest.
    static constexpr int kElevations = 48;
    static constexpr int kSunAngles = 56;

    /// A view, by its angles in radians from the zenith and from the sun.
    struct View {
        View(float theta, float gamma)
            : elevation{Spread(1 - theta * (2 / kPi), kElevations)}, sunAngle{Spread(gamma * (1 / kPi), kSunAngles)} {}

        TablePlace elevation;
        TablePlace sunAngle;

    private:
        static constexpr float kPi = std::numbers::pi_v<float>;

        static TablePlace Spread(float share, int count) {
            return {std::sqrt(std::max(0.0F, share)) * static_cast<float>(count - 1), count};
        }
    };

    /// The sun's elevation is in radians, and the wavelength in nm. A turbidity of 1 is air without haze.
    Atmosphere(double sunElevation, double turbidity, double wavelength);

    /// The flux that leaves a ground of that albedo.
    float GroundFlux(float albedo) const { return albedo * irradiance_ / (1 - albedo * skyAlbedo_); }

    float Radiance(const View& view, float groundFlux) const {
        const int row = view.elevation.node;
        return view.elevation.Between(view.sunAngle.In(sunlit_[row]) + groundFlux * groundlit_[row],
                                      view.sunAngle.In(sunlit_[row + 1]) + groundFlux * groundlit_[row + 1]);
    }

    /// The share of the light from space that arrives along the view.
    float Transmittance(const View& view) const { return std::exp(-view.elevation.In(opticalDepth_)); }

private:
    std::array<std::array<float, kSunAngles>, kElevations> sunlit_{};  ///< Over a black ground.
    std::array<float, kElevations> groundlit_{};                       ///< Per unit of flux from the ground.
    std::array<float, kElevations> opticalDepth_{};
    float irradiance_;  ///< Of a black ground.
    float skyAlbedo_;   ///< The share of the ground's flux that returns to it.
};

}  // namespace standin
