#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace satchel::spatialquery {

struct Point2 {
    double x, y;

    friend bool operator==(Point2, Point2) = default;
};

struct Rectangle2 {
    Point2 min, max;
};

/// A k-d tree over the corners of an outline, from which corners are removed as they are clipped.
class CornerTree {
public:
    void Reset(std::span<const Point2> corners);
    void Remove(std::uint32_t corner);

    /// Calls `visit(corner)` until it answers true, which this then does too. Corners in a rectangle for which
    /// `matters` answers false may be passed over, and those around `focus` come early.
    template <class Matters, class Visit>
    bool Search(Point2 focus, const Matters& matters, const Visit& visit) const {
        return Search(Root(), focus, matters, visit);
    }

private:
    static constexpr std::uint32_t kLeafSize = 8;
    static constexpr std::uint32_t kRemoved = UINT32_MAX;

    /// A node and its part of `order_`.
    struct Range {
        std::size_t node;
        std::uint32_t begin, end;

        bool IsLeaf() const { return end - begin <= kLeafSize; }
        std::uint32_t Middle() const { return begin + (end - begin) / 2; }
        Range Low() const { return {2 * node + 1, begin, Middle()}; }
        Range High() const { return {2 * node + 2, Middle(), end}; }
    };

    struct Node {
        Rectangle2 bounds;
        std::uint32_t remaining;
        double Point2::*axis;
    };

    Range Root() const { return {0, 0, static_cast<std::uint32_t>(order_.size())}; }
    void Build(Range range, std::span<const Point2> corners);

    template <class Matters, class Visit>
    bool Search(Range range, Point2 focus, const Matters& matters, const Visit& visit) const {
        const Node& node = nodes_[range.node];
        if (node.remaining == 0 || (range.node != 0 && !matters(node.bounds))) return false;
        if (range.IsLeaf()) {
            for (std::uint32_t place = range.begin; place < range.end; ++place) {
                if (order_[place] != kRemoved && visit(order_[place])) return true;
            }
            return false;
        }
        const bool lowFirst = focus.*node.axis <= nodes_[range.Low().node].bounds.max.*node.axis;
        return Search(lowFirst ? range.Low() : range.High(), focus, matters, visit) ||
               Search(lowFirst ? range.High() : range.Low(), focus, matters, visit);
    }

    std::vector<Node> nodes_;
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> places_;  ///< Of each corner in `order_`.
};

}  // namespace satchel::spatialquery
