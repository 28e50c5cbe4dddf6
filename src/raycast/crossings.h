#pragma once

#include <array>
#include <functional>
#include <optional>

#include "host/mesh.h"
#include "support/vector.h"

namespace satchel::raycast {

/// Where a ray passes through a surface.
struct Crossing {
    Vec3d point;
    QZItemID item;
    QZPol* polygon;                                          ///< Null where the finder does not tell.
    std::optional<std::array<std::uint32_t, 3>> triangle{};  ///< Within the polygon, where the finder tells.
    bool counts = true;
};

/// Answers the first crossing from an origin on.
using FindCrossing = std::function<std::optional<Crossing>(Vec3d origin)>;

/// How near to a crossing, found by a cast from `origin`, another crossing of the same item and polygon may be found
/// and still be taken for it.
using RepeatSlack = double (*)(Vec3d origin, Vec3d point);

/// Whether a ray crosses the surfaces that count an odd number of times. After each crossing the search goes on from
/// `step` times the direction beyond it. A ray without a direction crosses nothing.
bool CrossesOddly(Vec3d origin, Vec3d direction, double step, const FindCrossing& find, RepeatSlack slack);

}  // namespace satchel::raycast
