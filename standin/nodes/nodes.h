#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/nodes.h"
#include "standin/core/geometry.h"
#include "standin/core/ledger.h"
#include "standin/drivers/handlers.h"

/// What an output yielded, as each type reads it. A number fills all three components, and a vector's number is its x.
struct NodeValue {
    double Scalar() const { return vector.x; }
    std::int32_t Integer() const;

    const NodeOutput* output = nullptr;
    bool isSet = false;
    standin::Vec vector{};
    QZItemID item = 0;  ///< From an output that carries items.
};

struct NodeOutput : standin::Tracked {
    static constexpr const char* kKind = "node output";

    /// [any thread]
    NodeValue Evaluate(const NodeAccess& access);

    Node* node = nullptr;
    std::string name;
    NodeType type{};
    bool carriesItems = false;
};

struct NodeInput : standin::Tracked {
    static constexpr const char* kKind = "node input";

    /// Not set without a source. [any thread]
    NodeValue Evaluate(const NodeAccess& access) const { return source ? source->Evaluate(access) : NodeValue{}; }

    Node* node = nullptr;
    std::string name;
    NodeType type{};
    NodeInputCallback callback = nullptr;
    NodeOutput* source = nullptr;
};

/// The root of a graph, one of the host's own nodes, or an instance of a node server.
struct Node : standin::Tracked {
    static constexpr const char* kKind = "node";

    /// These throw when there is none of that name.
    NodeInput& Input(std::string_view inputName) const;
    NodeOutput& Output(std::string_view outputName) const;

    NodeEditor* editor = nullptr;
    std::string name;
    std::vector<NodeInput*> inputs;
    std::vector<NodeOutput*> outputs;
    EnvGroup* group = nullptr;

    standin::Vec constant;
    standin::Vec (*operation)(standin::Vec a, standin::Vec b) = nullptr;
    std::unique_ptr<standin::Handler<NodeHandler>> server;
};

/// Its functions act as the user would, so that the owner's callbacks hear of them.
struct NodeEditor : standin::Tracked {
    static constexpr const char* kKind = "node editor";
    static constexpr std::size_t kMostNodes = 64;
    /// Values are not cached, so this bounds both the time and the depth of an evaluation.
    static constexpr int kMostSteps = 500;

    /// "Add", "Subtract" or "Multiply", which make a "Result" of the vectors "A" and "B", or the name of a node server.
    /// Throws when the node cannot be made.
    Node& Add(const std::string& nodeName);
    /// The output of a new "Constant" node.
    NodeOutput& AddConstant(standin::Vec value);
    NodeOutput& AddConstant(double value) { return AddConstant({value, value, value}); }
    void Remove(Node& node);

    /// Refuses, and answers false, when a node would feed itself or take more than `kMostSteps` to evaluate.
    bool Connect(NodeOutput& from, NodeInput& to);
    void Disconnect(NodeInput& input);

    /// The first node of that name. Throws when there is none.
    Node& Find(std::string_view nodeName) const;
    /// Of the root.
    NodeInput& Input(std::string_view inputName) const { return Root().Input(inputName); }
    NodeOutput& Output(std::string_view outputName) const { return Root().Output(outputName); }
    Node& Root() const { return *nodes.front(); }

    /// What the owner answers when asked for the root's form, and for the box of its object.
    FormPanel* RootPanel();
    std::optional<std::array<double, 6>> Bounds();

    std::string title;
    std::string context;
    EnvGroup* group = nullptr;
    void* userData = nullptr;
    RootPanelFunc rootPanel = nullptr;
    RootOutputFunc rootOutputs = nullptr;
    NodeChangeFunc onChange = nullptr;
    NodeBoundsFunc bounds = nullptr;
    void* boundsData = nullptr;

    std::vector<Node*> nodes;  ///< The root comes first.
    std::vector<QZItemID> usedItems;
    int windowsOpened = 0;
};

namespace standin {

/// An editor of the host itself, as a surface has one, in which to try node servers. It lasts as long as the scene.
NodeEditor& AddHostEditor();

/// Whether evaluating an input that has no source answers success, as some hosts do. Either way it writes no value.
bool& UnconnectedInputsSucceed();

/// The editors that exist, in the order of their creation.
const std::vector<NodeEditor*>& NodeEditors();

/// The editor that keeps its envelopes in the group. Throws when there is none.
NodeEditor& EditorIn(const EnvGroup* group);

}  // namespace standin
