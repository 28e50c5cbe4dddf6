#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct QZPnt;
struct QZPol;

namespace satchel::spindletree {

/// A skeleton polygon: a link from its first point, the head, to its second, the tail.
struct Link {
    QZPol* polygon;
    std::vector<QZPnt*> points;

    bool HasTail() const { return points.size() >= 2; }
    QZPnt* Head() const { return points[0]; }
    QZPnt* Tail() const { return points[1]; }
};

struct SpindleNode {
    QZPol* BonePolygon;
    SpindleNode* ParentNode = nullptr;
    std::vector<SpindleNode*> ChildNodes{};
    std::optional<std::string> CachedName{};
    std::string CachedWeightMap{};
    bool expanded = true;
};

/// The links of a mesh as a tree. Nothing here recurses, since a chain may be very long.
class SpindleForest {
public:
    SpindleForest() = default;
    /// A link is the child of the first link that ends at its head, unless that would close a cycle.
    explicit SpindleForest(const std::vector<Link>& links);
    SpindleForest(SpindleForest&&) = default;
    SpindleForest& operator=(SpindleForest&&) = default;

    /// Null for a polygon that is not listed.
    SpindleNode* FindSpindleNode(QZPol* polygon);
    /// The top level for null.
    std::vector<SpindleNode*>& ChildrenOf(SpindleNode* parent) { return parent ? parent->ChildNodes : RootNodes; }

    /// Makes `node` the first child of `parent` for position 0, and its second for any other.
    void Relink(SpindleNode& node, SpindleNode* parent, int position);

private:
    std::unordered_map<QZPol*, SpindleNode> nodes_;
    std::vector<SpindleNode*> RootNodes;
};

/// Whether `node`, which may be null, is `top` or lies below it.
bool IsInSubtree(const SpindleNode* node, const SpindleNode& top);

std::vector<const SpindleNode*> Descendants(const SpindleNode& top);

}  // namespace satchel::spindletree
