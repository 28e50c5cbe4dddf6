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
    /// Of unit length, where the finder tells: that of the face crossed, or of its polygon.
    std::optional<Vec3d> normal{};
    bool counts = true;
};

/// The unit vector along a normal that a finder gives, or none where it gives no direction.
inline std::optional<Vec3d> UnitNormal(Vec3d normal) {
    const Vec3d unit = Normalized(normal);
    return IsFinite(unit) && unit != Vec3d{} ? std::optional{unit} : std::nullopt;
}

/// Answers the first crossing from an origin on.
using FindCrossing = std::function<std::optional<Crossing>(Vec3d origin)>;

/// Whether two crossings of one item, through different polygons, both go into it or both out of it.
using SameWay = std::function<bool(const Crossing&, const Crossing&)>;

/// Whether a ray crosses the surfaces that count an odd number of times. After each crossing the search goes on from
/// `step` times the direction beyond it. A crossing of the item crossed last, found within float rounding at that
/// crossing's coordinates, is that one again, unless `sameWay` tells that it goes the other way. Where the finder tells
/// normals, so is one that goes the same way, found within that rounding divided by the sine of the angle at which the
/// ray meets its face, unless both lie on one polygon that the finder names, whose triangles then tell. The rounding is
/// that of where the crossing lies, not of where the ray starts. A ray without a direction crosses nothing.
bool CrossesOddly(Vec3d origin, Vec3d direction, double step, const FindCrossing& find, const SameWay& sameWay = {});

}  // namespace satchel::raycast
