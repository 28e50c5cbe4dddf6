#pragma once

#include <span>
#include <vector>

#include "support/mesh_view.h"
#include "support/vector.h"

namespace satchel::spatialquery {

enum class MeshSpace : std::uint8_t { Object, World };

/// A copy of the polygons of a mesh that rays can hit, in the host's order.
struct LMesh {
    struct Polygon {
        QZPol* id;
        std::uint32_t firstCorner;
        std::uint32_t cornerCount;
    };

    /// Indices into `points`.
    std::span<const std::uint32_t> Corners(const Polygon& polygon) const {
        return std::span{corners}.subspan(polygon.firstCorner, polygon.cornerCount);
    }

    std::vector<Vec3f> points;
    std::vector<Polygon> polygons;
    std::vector<std::uint32_t> corners;
};

/// Takes the faces, and the patches too when the object is a subpatch surface.
LMesh BuildLMesh(const MeshView& view, MeshSpace space, bool subpatch);

}  // namespace satchel::spatialquery
