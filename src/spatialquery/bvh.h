#pragma once

#include <optional>

#include "spatialquery/ear_clipper.h"
#include "spatialquery/snapshot.h"

namespace satchel::spatialquery {

struct Ray {
    Vec3f origin;
    Vec3f direction;  ///< Of any length.
};

struct BvhHit {
    Vec3f point;
    QZPol* polygon;
    CornerTriple corners;
    Vec3f weights;
};

/// A bounding-volume hierarchy over the polygons of one mesh, in the space of its snapshot.
class ObjectBvh {
public:
    /// Leaves out polygons with a corner that is not finite.
    explicit ObjectBvh(const LMesh& mesh);

    /// The nearest hit. Among equals, that on the polygon which comes first in the hierarchy from left to right.
    std::optional<BvhHit> BvhRayQuery(Ray ray) const;

private:
    class Builder;
    class Walk;

    /// No path from the root passes more nodes.
    static constexpr std::size_t kMaxDepth = 192;

    /// A node, or a run of triangles.
    struct Subtree {
        static constexpr std::uint32_t kNode = UINT32_MAX;

        std::uint32_t index;
        std::uint32_t triangleCount;
    };

    /// Holds the boxes of both its children, so that one cache line decides where the walk goes next.
    struct alignas(64) BvhNode {
        static constexpr std::size_t kMin = 0, kMax = 1;

        float planes[3][2][2];  ///< By axis, then minimum or maximum, then child.
        Subtree children[2];
    };

    struct Triangle {
        Vec3f corner, edge1, edge2;
    };

    struct TriangleSource {
        QZPol* polygon;
        CornerTriple corners;
    };

    Subtree root_{};
    std::vector<BvhNode> nodes_;
    std::vector<Triangle> triangles_;  ///< Polygon by polygon from left to right, so the lower index wins a tie.
    std::vector<TriangleSource> sources_;
};

}  // namespace satchel::spatialquery
