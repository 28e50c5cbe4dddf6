#pragma once

#include <algorithm>
#include <cmath>

#include "support/numbers.h"
#include "support/vector.h"

namespace satchel::physicalsky {

/// In radians.
struct SkyAngles {
    friend bool operator==(SkyAngles, SkyAngles) = default;

    double theta = 0;  ///< From +y.
    double phi = 0;    ///< From -z towards +x.
};

inline SkyAngles DirectionToSkyAngles(Vec3d direction) {
    const double phi = std::atan2(direction.x, -direction.z);
    return {std::acos(std::clamp(direction.y, -1.0, 1.0)), phi < 0 ? phi + 2 * kPi : phi};
}

/// Sky angles as the sines and cosines that an evaluation needs.
struct SkyDirection {
    explicit SkyDirection(SkyAngles angles = {})
        : theta{angles.theta},
          cosTheta{std::cos(theta)},
          sinTheta{std::sin(theta)},
          heading{std::sin(angles.phi), 0, -std::cos(angles.phi)} {}

    /// Spares the trigonometry of going by way of `DirectionToSkyAngles`.
    explicit SkyDirection(Vec3d direction)
        : theta{std::acos(std::clamp(direction.y, -1.0, 1.0))},
          cosTheta{std::clamp(direction.y, -1.0, 1.0)},
          sinTheta{std::sqrt(1 - cosTheta * cosTheta)},
          heading{Normalized(Vec3d{direction.x, 0, direction.z})} {}

    bool IsAboveHorizon() const { return theta <= kPi / 2; }

    double theta;
    double cosTheta;
    double sinTheta;
    Vec3d heading;  ///< The level unit vector at the same phi.
};

}  // namespace satchel::physicalsky
