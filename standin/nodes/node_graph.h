#pragma once

#include "standin/nodes/nodes.h"

// Changes to a graph that its owner does not hear of.
namespace standin {

inline constexpr const char* kConstantNode = "Constant";

/// Enters a new input or output, which may be null, in its node.
NodeInput* Attach(NodeInput* input, Node& node, NodeType type, const char* name, NodeInputCallback callback = nullptr);
NodeOutput* Attach(NodeOutput* output, Node& node, NodeType type, const char* name);

/// Null when the graph is full, or when there is no such node or its server makes no instance.
Node* MakeNode(NodeEditor& editor, const std::string& name);
void DestroyNode(Node& node);
/// Leaves the root alone, with nothing connected.
void ClearGraph(NodeEditor& editor);

/// Answers false, and changes nothing, when the graph could then not be evaluated within its limits.
bool Link(NodeOutput& from, NodeInput& to);
/// Disconnects every input that the output feeds.
void Unlink(const NodeOutput& output);

/// Copy and load replace the graph, and leave out the nodes and links that cannot be made.
void CopyGraph(NodeEditor& to, const NodeEditor& from);
void SaveGraph(const NodeEditor& editor, const HostSaveState& channel);
/// Answers whether there was a graph.
bool LoadGraph(NodeEditor& editor, const HostLoadState& channel);

}  // namespace standin
