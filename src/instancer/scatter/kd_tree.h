#pragma once

#include <array>
#include <span>
#include <vector>

#include "instancer/scatter/scatter.h"
#include "support/vector.h"

namespace satchel::instancer {

/// A kd-tree that splits at the median of the widest axis. Of the points that lie exactly on a split, only the last is
/// in the tree. Stored scenes rely on that, and on the other points that a query misses.
class PointKdTree {
public:
    static constexpr std::size_t kMostResults = 512;

    /// There is at least one point.
    void PointKdTreeBuild(std::span<const SurfacePointRecord> points);

    /// Appends the first `kMostResults` points that may be nearer than the radius. A node's point counts by its
    /// distance along the split axis alone, and no point counts whose distance is 0. [any thread]
    void PointKdTreeRadius(Vec3f centre, float radiusSquared, std::vector<std::uint32_t>& results) const;

    /// Every point once, in an order that keeps those together that are close.
    std::uint32_t PointInSpatialOrder(std::uint32_t place) const { return nodes_[place].point; }

private:
    static constexpr std::uint32_t kNone = ~0U;
    static constexpr std::uint32_t kLeaf = 3;

    struct Node {
        std::array<float, 3> position;
        std::uint32_t point;
        std::uint32_t axis = kLeaf;
        std::uint32_t lower = kNone;
        std::uint32_t upper = kNone;
    };

    /// Arranges the nodes as lower side, split and upper side. Answers the place of their root.
    std::uint32_t Split(std::span<Node> nodes);

    std::vector<Node> nodes_;
    std::uint32_t root_ = kNone;
};

}  // namespace satchel::instancer
