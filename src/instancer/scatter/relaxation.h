#pragma once

#include <span>

#include "instancer/scatter/scatter.h"

namespace satchel::instancer {

/// Spreads the points more evenly over a surface of that area: each pushes its close neighbours away, and they move by
/// the sum of those pushes. Answers false when the host cut that short. [main thread]
bool RelaxInstances(std::span<SurfacePointRecord> points, float area, std::int32_t iterations);

}  // namespace satchel::instancer
