#pragma once

#include <span>
#include <vector>

#include "spatialquery/corner_tree.h"
#include "spatialquery/ear_clipper.h"
#include "support/vector.h"

namespace satchel::spatialquery {

/// Splits polygons into well-shaped triangles. One object serves many polygons, so that it seldom allocates.
class EarClipTriangulator {
public:
    /// n - 2 triangles for n finite corners, and none for fewer than three. They last until the next call.
    std::span<const CornerTriple> Triangulate(std::span<const Vec3d> corners);

private:
    void ClipAlong(std::size_t axis, std::span<const Vec3d> corners, Touching touching,
                   std::vector<CornerTriple>& triples);

    EarClipper clipper_;
    std::vector<Point2> outline_;
    std::vector<CornerTriple> triples_;
    std::vector<CornerTriple> secondTry_;
};

}  // namespace satchel::spatialquery
