/*
 * Builds a tree from loose links by matching each head to a tail, and answers questions about it.
 * The constructor first indexes all tails, then picks parents, with Chains refusing those that
 * would close a cycle. Nodes live in a hash map whose elements keep their address, so the parent
 * and child pointers stay valid when the forest is moved.
 */
#include "spindletree/forest.h"

#include <numeric>

namespace satchel::spindletree {
namespace {

/// Which links hang together so far, as a disjoint-set forest with path halving.
class Chains {
public:
    explicit Chains(std::size_t links) : above_(links) { std::iota(above_.begin(), above_.end(), std::size_t{0}); }

    /// Answers false when the two were joined already.
    bool Join(std::size_t child, std::size_t parent) {
        const std::size_t childTop = Top(child);
        const std::size_t parentTop = Top(parent);
        above_[childTop] = parentTop;
        return childTop != parentTop;
    }

private:
    // Each step hangs the link under its grandparent: with 3 under 2 under 1 under 0, a search
    // from 3 puts 3 under 1, goes on to 1 and ends at 0.
    std::size_t Top(std::size_t link) {
        while (above_[link] != link) link = above_[link] = above_[above_[link]];
        return link;
    }

    std::vector<std::size_t> above_;
};

}  // namespace

SpindleForest::SpindleForest(const std::vector<Link>& links) {
    // Filled completely before parents are sought, so a child may be listed before its parent.
    std::unordered_map<QZPnt*, std::size_t> firstEndingAt;
    for (std::size_t i = 0; i < links.size(); ++i) {
        nodes_.try_emplace(links[i].polygon, SpindleNode{links[i].polygon});
        if (links[i].HasTail()) firstEndingAt.try_emplace(links[i].Tail(), i);
    }

    Chains chains{links.size()};
    for (std::size_t i = 0; i < links.size(); ++i) {
        SpindleNode* const node = FindSpindleNode(links[i].polygon);
        const auto parent = links[i].points.empty() ? firstEndingAt.end() : firstEndingAt.find(links[i].Head());
        // Links A to B and B to A: the first becomes a child of the second, then the second finds
        // the two joined and stays at the top level.
        if (parent != firstEndingAt.end() && chains.Join(i, parent->second)) {
            node->ParentNode = FindSpindleNode(links[parent->second].polygon);
        }
        ChildrenOf(node->ParentNode).push_back(node);
    }
}

SpindleNode* SpindleForest::FindSpindleNode(QZPol* polygon) {
    const auto found = nodes_.find(polygon);
    return found == nodes_.end() ? nullptr : &found->second;
}

// `parent` must not lie in the subtree of `node`, or climbing by ParentNode would never end. The
// node is taken out first, so among siblings A and B any position but 0 gives A, node, B.
void SpindleForest::Relink(SpindleNode& node, SpindleNode* parent, int position) {
    std::erase(ChildrenOf(node.ParentNode), &node);
    node.ParentNode = parent;
    std::vector<SpindleNode*>& siblings = ChildrenOf(parent);
    siblings.insert(siblings.begin() + (position == 0 || siblings.empty() ? 0 : 1), &node);
}

bool IsInSubtree(const SpindleNode* node, const SpindleNode& top) {
    while (node && node != &top) node = node->ParentNode;
    return node != nullptr;
}

std::vector<const SpindleNode*> Descendants(const SpindleNode& top) {
    std::vector<const SpindleNode*> found{top.ChildNodes.begin(), top.ChildNodes.end()};
    // The list is its own queue, growing while it is read, level by level. An index survives the
    // reallocation that would invalidate an iterator.
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::vector<SpindleNode*>& children = found[i]->ChildNodes;
        found.insert(found.end(), children.begin(), children.end());
    }
    return found;
}

}  // namespace satchel::spindletree
