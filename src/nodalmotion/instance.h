#pragma once

#include "nodalmotion/root_node.h"
#include "nodalmotion/texts.h"
#include "support/form.h"
#include "support/node_graph.h"
#include "support/parameter.h"

namespace satchel::nodalmotion {

inline constexpr const char* kUserName = Text<"[SERVER_USERNAME]NodalMotion">;

struct NodalMotionInstance {
    /// Throws when the host refuses it a handle.
    explicit NodalMotionInstance(QZItemID movedItem);

    /// Asks the host to evaluate the motion again.
    void RequestUpdate();

    QZItemID item;
    std::int32_t afterIK = 0;
    EnvelopeGroup group;
    Form panel;  ///< Made when the node editor first asks for it, and outlives the editor that shows it.
    NodeGraph graph;
    RootNode root;
};

}  // namespace satchel::nodalmotion
