#pragma once

#include "host/environment.h"
#include "standin/core/geometry.h"
#include "standin/drivers/handlers.h"

namespace standin {

/// What lies beyond the scene.
class Environment : public Handler<EnvironmentHandler> {
public:
    using Handler::Handler;

    /// The colour seen along a unit vector, in front of the backdrop. [any thread]
    Vec Radiance(Vec direction, Vec backdrop = {}) const {
        EnvironmentAccess access{{direction.x, direction.y, direction.z}, {backdrop.x, backdrop.y, backdrop.z}};
        Slots().evaluate(Get(), &access);
        return Vec::From(access.color);
    }
};

/// The unit vector with a bearing from +z towards +x and an elevation towards +y, both in radians.
inline Vec DirectionAt(double bearing, double elevation) {
    return {std::sin(bearing) * std::cos(elevation), std::sin(elevation), std::cos(bearing) * std::cos(elevation)};
}

}  // namespace standin
