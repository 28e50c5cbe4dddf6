/*
 * Finds the points near a position with a tree laid out inside one array of nodes. Building orders
 * the array in place and links nodes by their index. The query walks it without recursion, keeping
 * a small stack of upper sides still to visit. It does not change the tree, so threads can share a
 * built one, and its answers are candidates that the caller must measure again.
 */
#include "instancer/scatter/kd_tree.h"

#include <algorithm>
#include <array>
#include <limits>

#include "support/vector.h"

namespace satchel::instancer {

void PointKdTree::PointKdTreeBuild(std::span<const SurfacePointRecord> points) {
    // What is no number could not be ordered, and is near nothing.
    const auto far = Vec3f::All(std::numeric_limits<float>::infinity());
    nodes_.clear();
    for (std::uint32_t i = 0; i < points.size(); ++i) nodes_.push_back({Min(far, points[i].Position).Array(), i});
    root_ = Split(nodes_);
}

std::uint32_t PointKdTree::Split(std::span<Node> nodes) {
    if (nodes.empty()) return kNone;
    if (nodes.size() == 1) return static_cast<std::uint32_t>(nodes.data() - nodes_.data());

    auto low = Vec3f::From(nodes.front().position.data());
    Vec3f high = low;
    for (const Node& node : nodes) {
        low = Min(low, Vec3f::From(node.position.data()));
        high = Max(high, Vec3f::From(node.position.data()));
    }
    const Vec3f extent = high - low;
    std::uint32_t axis = extent.x > extent.y ? 0 : 1;
    // Ties go to the later axis.
    if (extent.z >= extent[axis]) axis = 2;

    const auto coordinate = [axis](const Node& node) { return node.position[axis]; };
    const auto middle = nodes.begin() + std::ssize(nodes) / 2;
    std::ranges::nth_element(nodes, middle, {}, coordinate);
    const float median = coordinate(*middle);
    // With coordinates 1, 2, 2, 2, 3 one node goes below the median and one above. Of the three on
    // the split, the one with the highest point index becomes the root. The other two stay in the
    // array, but no node links to them.
    const auto onSplit = std::partition(nodes.begin(), middle, [&](const Node& n) { return coordinate(n) < median; });
    const auto above = std::partition(middle, nodes.end(), [&](const Node& n) { return coordinate(n) == median; });

    Node& root = *std::ranges::max_element(onSplit, above, {}, &Node::point);
    root.axis = axis;
    root.lower = Split({nodes.begin(), onSplit});
    root.upper = Split({above, nodes.end()});
    return static_cast<std::uint32_t>(&root - nodes_.data());
}

void PointKdTree::PointKdTreeRadius(Vec3f centre, float radiusSquared, std::vector<std::uint32_t>& results) const {
    const std::size_t full = results.size() + kMostResults;
    const std::array<float, 3> query = centre.Array();
    // Each level at least halves the points and leaves at most one node waiting.
    std::uint32_t waiting[std::numeric_limits<std::uint32_t>::digits];
    int depth = 0;

    for (std::uint32_t place = root_; place != kNone && results.size() < full;) {
        const Node& node = nodes_[place];
        const bool isLeaf = node.axis == kLeaf;
        // A leaf has no split axis to index by, so it is measured in full.
        const Vec3f away = isLeaf ? centre - Vec3f::From(node.position.data())
                                  : Vec3f{query[node.axis] - node.position[node.axis], 0, 0};
        const float distanceSquared = Dot(away, away);
        const bool isNear = distanceSquared < radiusSquared;
        if (isNear && distanceSquared > 0) results.push_back(node.point);

        place = node.lower != kNone ? node.lower : node.upper;
        if (node.lower != kNone && node.upper != kNone) {
            // Near the split, both sides can hold results. Otherwise only the centre's side can:
            // with the centre at 5, the split at 3 and a squared radius of 1, the walk takes the
            // upper side alone.
            if (isNear) {
                waiting[depth++] = node.upper;
            } else if (away.x > 0) {
                place = node.upper;
            }
        }
        if (place == kNone && depth > 0) place = waiting[--depth];
    }
}

}  // namespace satchel::instancer
