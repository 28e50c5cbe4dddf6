#pragma once

#include <array>

#include "host/item_motion.h"
#include "support/node_graph.h"

namespace satchel::nodalmotion {

/// The node that stands for the item in its graph: the motion as it was leaves by its outputs, and the motion to be
/// arrives at its inputs.
class RootNode {
public:
    /// Gives the graph's root its inputs and outputs. Throws when the host refuses.
    explicit RootNode(NodeGraph& graph);

    /// Evaluates the inputs into the motion. An input that yields nothing leaves its parameter as it was.
    void Drive(QZItemID item, const ItemMotionAccess& motion) const;

private:
    std::array<NodeInput*, 3> inputs_{};
};

/// Sets nothing outside `RootNode::Drive`, as when the editor draws a preview.
void NodalMotionOutputs(NodeEditor*, const NodeAccess* access, NodeOutput* output, NodeValue* value);

}  // namespace satchel::nodalmotion
