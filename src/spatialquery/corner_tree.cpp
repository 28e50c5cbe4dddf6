/*
 * Builds a k-d tree over corner numbers and takes corners out of it without rebuilding. Node i has
 * its children at 2i + 1 and 2i + 2, so no links are stored. Reset must come first, with at least
 * one corner, and Remove then retraces the same halving of `order_`.
 */
#include "spatialquery/corner_tree.h"

#include <algorithm>
#include <numeric>

namespace satchel::spatialquery {

void CornerTree::Reset(std::span<const Point2> corners) {
    order_.resize(corners.size());
    std::iota(order_.begin(), order_.end(), 0U);
    Build(Root(), corners);

    places_.resize(corners.size());
    for (std::uint32_t place = 0; place < order_.size(); ++place) places_[order_[place]] = place;
}

void CornerTree::Build(Range range, std::span<const Point2> corners) {
    Point2 min = corners[order_[range.begin]];
    Point2 max = min;
    for (std::uint32_t place = range.begin + 1; place < range.end; ++place) {
        const Point2 corner = corners[order_[place]];
        min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
        max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
    }
    const auto axis = max.x - min.x > max.y - min.y ? &Point2::x : &Point2::y;
    if (nodes_.size() <= range.node) nodes_.resize(range.node + 1);
    nodes_[range.node] = {{min, max}, range.end - range.begin, axis};
    if (range.IsLeaf()) return;

    // Halves by count, not by coordinate, so equal corners split too and a place alone tells the
    // way down. Nine corners become leaves of four and five.
    std::nth_element(order_.begin() + range.begin, order_.begin() + range.Middle(), order_.begin() + range.end,
                     [&](std::uint32_t a, std::uint32_t b) { return corners[a].*axis < corners[b].*axis; });
    Build(range.Low(), corners);
    Build(range.High(), corners);
}

void CornerTree::Remove(std::uint32_t corner) {
    const std::uint32_t place = places_[corner];
    order_[place] = kRemoved;
    // Bounds stay as built and still enclose what remains. Each corner may be removed only once,
    // or the counts would fall too far.
    for (Range range = Root();; range = place < range.Middle() ? range.Low() : range.High()) {
        --nodes_[range.node].remaining;
        if (range.IsLeaf()) return;
    }
}

}  // namespace satchel::spatialquery
