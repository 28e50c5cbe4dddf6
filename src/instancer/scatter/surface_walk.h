#pragma once

#include "instancer/scatter/scatter.h"
#include "support/vector.h"

namespace satchel::instancer {

/// Moves a point over the surface, from polygon to polygon. It stays where it is when the move would take it over a
/// border, or across more than 64 polygons.
void WalkSurfacePoint(SurfacePointRecord& point, Vec3f displacement);

}  // namespace satchel::instancer
