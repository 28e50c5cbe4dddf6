#pragma once

#include <optional>
#include <vector>

#include "spatialquery/ear_clipper.h"
#include "spatialquery/snapshot.h"
#include "support/vector.h"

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

    /// A node stands for up to three splits in two, and so has up to four children.
    static constexpr std::size_t kWidth = 4;
    /// No path from the root passes more nodes.
    static constexpr std::size_t kMaxDepth = 192;

    /// One value for each child of a node, worked on side by side.
    using Lanes [[gnu::vector_size(kWidth * sizeof(float))]] = float;

    /// A node, or a run of triangles.
    struct Subtree {
        static constexpr std::uint32_t kNode = UINT32_MAX;

        bool IsNode() const { return triangleCount == kNode; }

        std::uint32_t index;
        std::uint32_t triangleCount;
    };

    /// Holds the boxes of its children. A child that it lacks has an empty box and no triangles.
    struct alignas(128) BvhNode {
        static constexpr std::size_t kMin = 0, kMax = 1;

        Lanes planes[3][2];  ///< By axis, then minimum or maximum.
        Subtree children[kWidth];
    };

    /// One cache line.
    struct alignas(64) Triangle {
        Vec3f corner, edge1, edge2;
        CornerTriple corners;
        QZPol* polygon;
    };

    Subtree root_{};
    std::vector<BvhNode> nodes_;
    std::vector<Triangle> triangles_;  ///< Polygon by polygon from left to right, so the lower index wins a tie.
};

}  // namespace satchel::spatialquery
