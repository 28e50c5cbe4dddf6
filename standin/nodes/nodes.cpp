/*
 * Evaluates graphs on demand and offers node servers the functions for their inputs and outputs.
 * An input passes the request to its source. The output then asks the editor's owner, the node's
 * server or, for a built-in node, the node's own inputs, and so the request travels upstream.
 * Owners and servers answer by calling `SetValue` on the `NodeValue` that `NodeOutput::Evaluate`
 * made for that one request.
 */
#include "standin/nodes/nodes.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "standin/core/host.h"
#include "standin/core/lists.h"
#include "standin/core/services.h"
#include "standin/nodes/node_graph.h"

namespace standin {
namespace {

template <class T>
T& Named(const std::vector<T*>& list, std::string_view name) {
    return *list[PlaceOfText(list, T::kKind, name, &T::name)];
}

NodeInput* CreateInput(Node* node, NodeType type, const char* name, NodeInputCallback callback) {
    return Alive(node) ? Attach(HandOut<NodeInput>(), *node, type, name, callback) : nullptr;
}

void DestroyInput(NodeInput* input) {
    if (TakeBack(input)) std::erase(input->node->inputs, input);
}

PerHost<bool> unconnectedInputsSucceed;

bool EvaluateInput(NodeInput* input, const NodeAccess* access, void* out) {
    if (!Alive(input)) return false;
    if (!input->source) return *unconnectedInputsSucceed;
    const NodeValue value = input->Evaluate(*access);
    // The source gave no value, so `out` is left as it was.
    if (!value.isSet) return false;
    // The input's type decides what is written, whatever the output's type: three doubles for a
    // vector, one for a scalar, or a 32-bit integer. From (2.5, 7, 9) a scalar input gets 2.5 and
    // an integer input 2.
    switch (input->type) {
        case NodeType::Scalar: *static_cast<double*>(out) = value.Scalar(); break;
        case NodeType::Vector: value.vector.Store(static_cast<double*>(out)); break;
        case NodeType::Integer: *static_cast<std::int32_t*>(out) = value.Integer(); break;
    }
    return true;
}

constexpr NodeInputFuncs kInputFuncs{
    .create = CreateInput, .destroy = DestroyInput, .evaluate = EvaluateInput, .isConnected = [](NodeInput* input) {
        return Alive(input) && input->source;
    }};

NodeOutput* CreateOutput(Node* node, NodeType type, const char* name) {
    return Alive(node) ? Attach(HandOut<NodeOutput>(), *node, type, name) : nullptr;
}

NodeOutput* CreateCustomOutput(Node* node, NodeType type, const char* name, std::uint32_t vendor, std::uint32_t id) {
    NodeOutput* const output = CreateOutput(node, type, name);
    // Both numbers must match; any other custom output is treated by its plain `type`.
    if (output) output->carriesItems = vendor == kHostVendorID && id == kItemTypeID;
    return output;
}

void DestroyOutput(NodeOutput* output) {
    if (!TakeBack(output)) return;
    // Without this, inputs would keep pointing to an output that is no longer in the node.
    Unlink(*output);
    std::erase(output->node->outputs, output);
}

template <class Number>
Number ReadAs(const void* data) {
    Number number;
    // Copies bytes, so `data` needs no particular alignment.
    std::memcpy(&number, data, sizeof number);
    return number;
}

void SetValue(NodeValue* value, const void* data) {
    const auto setNumber = [value](double number) { value->vector = {number, number, number}; };
    value->isSet = true;
    // Comes before the switch, because here `data` holds an item ID whatever `type` says. The ID
    // is also stored as a number, for inputs that read numbers.
    if (value->output->carriesItems) {
        value->item = ReadAs<QZItemID>(data);
        return setNumber(static_cast<double>(value->item));
    }
    switch (value->output->type) {
        case NodeType::Scalar: setNumber(ReadAs<double>(data)); break;
        case NodeType::Vector: value->vector = Vec::From(static_cast<const double*>(data)); break;
        case NodeType::Integer: setNumber(ReadAs<std::int32_t>(data)); break;
    }
}

// Counts from 1, and 0 means a dead output. Numbers shift: after the first of three outputs is
// destroyed, the third has number 2.
std::int32_t NumberOf(NodeOutput* output) { return Alive(output) ? PlaceOf(output->node->outputs, output) + 1 : 0; }

constexpr NodeOutputFuncs kOutputFuncs{.create = CreateOutput,
                                       .destroy = DestroyOutput,
                                       .setValue = SetValue,
                                       .number = NumberOf,
                                       .createCustom = CreateCustomOutput};

constexpr NodeFuncs kNodeFuncs{.envelopeGroup = [](Node* node) { return Alive(node) ? node->group : nullptr; },
                               .setPreview = [](Node* node, NodePreview) { Alive(node); }};

const Offer inputFuncs{kInputFuncs};
const Offer outputFuncs{kOutputFuncs};
const Offer nodeFuncs{kNodeFuncs};

}  // namespace

bool& UnconnectedInputsSucceed() { return *unconnectedInputsSucceed; }

}  // namespace standin

using namespace standin;

std::int32_t NodeValue::Integer() const {
    using Limits = std::numeric_limits<std::int32_t>;
    // NaN is caught first, since `clamp` would let it through and converting it is undefined.
    // Clamping does the same for large values: 3e9 becomes 2147483647. Fractions are cut toward
    // zero, so -2.7 gives -2.
    return std::isnan(vector.x) ? 0
                                : static_cast<std::int32_t>(std::clamp<double>(vector.x, Limits::min(), Limits::max()));
}

NodeValue NodeOutput::Evaluate(const NodeAccess& access) {
    // Carries the output along, because `SetValue` reads the type from it, and stays unset if
    // nobody answers.
    NodeValue value{.output = this};
    if (NodeEditor* const editor = node->editor; node == &editor->Root()) {
        // Without an owner's function the value stays unset, as it does below for a server without
        // `evaluate`.
        if (editor->rootOutputs) editor->rootOutputs(editor, &access, this, &value);
    } else if (node->server) {
        if (const auto evaluate = node->server->Slots().evaluate) evaluate(node->server->Get(), &access, this, &value);
    } else {
        // Places 0 and 1 are "A" and "B", in the order `MakeNode` attached them. Only the vector
        // is used, so an unconnected operand counts as zero and the result is still set.
        const auto operand = [&](int index) { return node->inputs[index]->Evaluate(access).vector; };
        value.vector = node->operation ? node->operation(operand(0), operand(1)) : node->constant;
        value.isSet = true;
    }
    return value;
}

NodeInput& Node::Input(std::string_view inputName) const { return Named(inputs, inputName); }

NodeOutput& Node::Output(std::string_view outputName) const { return Named(outputs, outputName); }

Node& NodeEditor::Find(std::string_view nodeName) const { return Named(nodes, nodeName); }
