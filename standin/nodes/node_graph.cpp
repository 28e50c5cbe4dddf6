/*
 * Builds, links, copies and stores node graphs. A link exists only as the `source` pointer in the
 * fed input, so finding what an output feeds takes a scan of all inputs in the editor. Copying,
 * saving and loading describe links by list places instead: `LinksOf` lists them, and `Restore`
 * turns them back through `Link`, so that its limit holds there too. These places rely on the root
 * being first and on nodes that could not be made keeping a null place.
 */
#include "standin/nodes/node_graph.h"

#include <algorithm>
#include <span>
#include <utility>

#include "standin/core/lists.h"
#include "standin/scene/envelopes.h"

namespace standin {
namespace {

// The graph block holds the nodes block, which has one node block for each node except the root,
// and after it the links as bare integers.
constexpr std::uint32_t kGraphBlock = FourCC("GRPH");
constexpr std::uint32_t kNodesBlock = FourCC("NODS");
constexpr std::uint32_t kNodeBlock = FourCC("NODE");

struct Operation {
    std::string_view name;
    Vec (*apply)(Vec, Vec);
};

constexpr Operation kOperations[] = {
    {"Add", [](Vec a, Vec b) { return a + b; }},
    {"Subtract", [](Vec a, Vec b) { return a - b; }},
    {"Multiply",
     [](Vec a, Vec b) {
         // Component by component: (1, 2, 3) and (4, 5, 6) give (4, 10, 18).
         return Vec{a.x * b.x, a.y * b.y, a.z * b.z};
     }},
};

/// Counts down the steps of evaluating the node, and answers whether they sufficed. For a cycle they never do.
bool Affords(const Node& node, int& steps) {
    // `steps` is shared by all branches and counts visits, not distinct nodes, since evaluation
    // computes a source again for each input that reads it. An "Add" with both operands from one
    // "Constant" takes 3 steps. In a cycle the count runs out, which ends the recursion.
    return --steps >= 0 && std::ranges::all_of(node.inputs, [&](const NodeInput* input) {
        const Node* const source = input->source ? input->source->node : nullptr;
        // The root's outputs come from the owner's function, so the walk ends there. A path from
        // the root back to the root is therefore no cycle.
        return !source || source == &node.editor->Root() || Affords(*source, steps);
    });
}

/// By places in their lists: the source node, its output, the target node and its input.
using StoredLink = std::array<std::int32_t, 4>;

std::vector<StoredLink> LinksOf(const NodeEditor& editor) {
    std::vector<StoredLink> links;
    for (const Node* node : editor.nodes) {
        for (const NodeInput* input : node->inputs) {
            const NodeOutput* const source = input->source;
            if (!source) continue;
            // {1, 0, 2, 1} leads from the first output of node 1 to the second input of node 2;
            // place 0 is the root.
            links.push_back({PlaceOf(editor.nodes, source->node), PlaceOf(source->node->outputs, source),
                             PlaceOf(editor.nodes, node), PlaceOf(node->inputs, input)});
        }
    }
    return links;
}

/// `nodes` has null in the place of a node that could not be made.
void Restore(const StoredLink& link, const std::vector<Node*>& nodes) {
    const Node* const source = ElementAt(nodes, link[0]);
    const Node* const target = ElementAt(nodes, link[2]);
    NodeOutput* const output = source ? ElementAt(source->outputs, link[1]) : nullptr;
    NodeInput* const input = target ? ElementAt(target->inputs, link[3]) : nullptr;
    // The first link to an input wins; a later one for the same input is dropped. `Link` may still
    // refuse, and then the input stays unconnected.
    if (output && input && !input->source) Link(*output, *input);
}

void SaveNode(const Node& node, const HostSaveState& channel) {
    // The name comes first, because `LoadNode` needs it to make the node and so to know whether a
    // constant or the server's own data follows. The order here and there must stay the same.
    channel.writeString(channel.self, node.name.c_str());
    if (!node.server) {
        const double constant[] = {node.constant.x, node.constant.y, node.constant.z};
        channel.writeDouble(channel.self, constant, 3);
    } else if (const auto save = node.server->Callbacks().save) {
        save(node.server->Get(), &channel);
    }
}

Node* LoadNode(NodeEditor& editor, const HostLoadState& channel) {
    char name[256]{};
    channel.readString(channel.self, name, sizeof name);
    Node* const node = MakeNode(editor, name);
    if (!node) return nullptr;
    if (!node->server) {
        double constant[3]{};
        channel.readDouble(channel.self, constant, 3);
        node->constant = Vec::From(constant);
    } else if (const auto load = node->server->Callbacks().load) {
        load(node->server->Get(), &channel);
    }
    return node;
}

}  // namespace

NodeInput* Attach(NodeInput* input, Node& node, NodeType type, const char* name, NodeInputCallback callback) {
    // Lets callers pass on the result of `HandOut` unchecked. The order of attaching fixes the
    // place that stored links use.
    if (!input) return nullptr;
    input->node = &node;
    input->type = type;
    input->name = name;
    input->callback = callback;
    return node.inputs.emplace_back(input);
}

NodeOutput* Attach(NodeOutput* output, Node& node, NodeType type, const char* name) {
    if (!output) return nullptr;
    output->node = &node;
    output->type = type;
    output->name = name;
    return node.outputs.emplace_back(output);
}

Node* MakeNode(NodeEditor& editor, const std::string& name) {
    // The root is in the list but not in the limit: with 65 entries, the root and 64 others, the
    // graph is full.
    if (editor.nodes.size() > NodeEditor::kMostNodes) return nullptr;
    Node& node = *editor.nodes.emplace_back(Keep<Node>());
    node.editor = &editor;
    node.name = name;

    if (name == kConstantNode) {
        Attach(Keep<NodeOutput>(), node, NodeType::Vector, "Value");
    } else if (const auto* operation = std::ranges::find(kOperations, name, &Operation::name);
               operation != std::end(kOperations)) {
        node.operation = operation->apply;
        for (const char* operand : {"A", "B"}) Attach(Keep<NodeInput>(), node, NodeType::Vector, operand);
        Attach(Keep<NodeOutput>(), node, NodeType::Vector, "Result");
    } else {
        node.group = AddHostGroup(editor.group, name);
        // The handler gets the node's address, so the editor, name and group are set before the
        // instance is made.
        node.server = std::make_unique<Handler<NodeHandler>>(name, &node);
        if (!*node.server) DestroyNode(node);
    }
    // `DestroyNode` marks the node but does not free it, so it can still be asked here whether its
    // server failed.
    return node.IsReleased() ? nullptr : &node;
}

void DestroyNode(Node& node) {
    // Links go first, while the outputs are still listed. The server goes before the group, so
    // that the instance still has its group while it is torn down.
    for (const NodeOutput* output : node.outputs) Unlink(*output);
    node.server.reset();
    if (node.group) {
        DetachGroup(node.group);
        node.group->MarkReleased();
    }
    std::erase(node.editor->nodes, &node);
    node.MarkReleased();
}

void ClearGraph(NodeEditor& editor) {
    while (editor.nodes.size() > 1) DestroyNode(*editor.nodes.back());
    // Links from the removed nodes are already gone; this clears those from the root's own outputs
    // to its inputs.
    for (NodeInput* input : editor.Root().inputs) input->source = nullptr;
}

bool Link(NodeOutput& from, NodeInput& to) {
    const NodeEditor* const editor = to.node->editor;
    if (from.node->editor != editor) return false;
    // The link is made on trial, because `Affords` walks the real graph, and is taken back if the
    // test fails.
    NodeOutput* const previous = std::exchange(to.source, &from);
    // A new link raises the cost of everything downstream, so each node is tested with a budget of
    // its own. Take a chain of "Add" nodes over a "Constant", each fed twice by the one before:
    // the seventh costs 255 steps, but the eighth would cost 511, so its second link is refused.
    const bool affordable = std::ranges::all_of(editor->nodes, [](const Node* node) {
        int steps = NodeEditor::kMostSteps;
        return Affords(*node, steps);
    });
    if (!affordable) to.source = previous;
    return affordable;
}

void Unlink(const NodeOutput& output) {
    for (const Node* node : output.node->editor->nodes) {
        for (NodeInput* input : node->inputs) {
            if (input->source == &output) input->source = nullptr;
        }
    }
}

void CopyGraph(NodeEditor& to, const NodeEditor& from) {
    // Clearing the target would otherwise empty the source as well.
    if (&to == &from) return;
    ClearGraph(to);
    std::vector<Node*> copies{&to.Root()};
    for (const Node* original : std::span{from.nodes}.subspan(1)) {
        // A null is kept for a node that cannot be made, so that the places after it still match
        // those in `from`.
        Node* const copy = copies.emplace_back(MakeNode(to, original->name));
        if (copy) copy->constant = original->constant;
        if (copy && copy->server) copy->server->CopyFrom(*original->server);
    }
    // Links wait until all nodes exist, since a node may be fed by a later one. The root's inputs
    // and outputs are not copied; `to` needs its own in the same places.
    for (const StoredLink& link : LinksOf(from)) Restore(link, copies);
}

void SaveGraph(const NodeEditor& editor, const HostSaveState& channel) {
    SaveHostBlock(channel, kGraphBlock, [&] {
        SaveHostBlock(channel, kNodesBlock, [&] {
            for (const Node* node : std::span{editor.nodes}.subspan(1)) {
                SaveHostBlock(channel, kNodeBlock, [&] { SaveNode(*node, channel); });
            }
        });
        for (const StoredLink& link : LinksOf(editor)) channel.writeInt(channel.self, link.data(), 4);
    });
}

bool LoadGraph(NodeEditor& editor, const HostLoadState& channel) {
    return LoadHostBlock(channel, kGraphBlock, [&] {
        // Cleared only inside the block's body, so the old graph stays if that body is not run.
        ClearGraph(editor);
        std::vector<Node*> nodes{&editor.Root()};
        LoadHostBlock(channel, kNodesBlock, [&] {
            const auto loadNode = [&] { nodes.push_back(LoadNode(editor, channel)); };
            // `nodes` starts with the root, so this reads at most 64 nodes; the null places count
            // too. The body is empty because `loadNode` does the work.
            while (nodes.size() <= NodeEditor::kMostNodes && LoadHostBlock(channel, kNodeBlock, loadNode)) {
            }
        });
        // No number of links is stored; reading ends at the first group with fewer than four
        // integers.
        for (StoredLink link{}; channel.readInt(channel.self, link.data(), 4) == 4;) Restore(link, nodes);
    });
}

}  // namespace standin
