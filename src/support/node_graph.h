#pragma once

#include "host/nodes.h"
#include "support/owned.h"

namespace satchel {

/// Any of the callbacks may be null.
struct NodeGraphDefinition {
    const char* name;
    const char* title;
    const char* context;
    EnvGroup* group;
    void* userData;
    RootPanelFunc panel;
    RootOutputFunc outputs;
    NodeChangeFunc onChange;
    NodeBoundsFunc bounds;
};

/// A node editor of the host. Declare it after its envelope group, so that it is destroyed first. One that was
/// default-constructed may only be assigned to.
class NodeGraph {
public:
    NodeGraph() = default;
    /// Throws when the host refuses, as `AddInput` and `AddOutput` do.
    NodeGraph(const NodeEditorFuncs& funcs, const NodeGraphDefinition& definition);

    NodeEditor* Get() const { return editor_.Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// An input or an output of the root node. It belongs to the graph.
    NodeInput* AddInput(NodeType type, const char* name, NodeInputCallback onEvent = nullptr) {
        return Required(funcs_->addInput(Get(), type, name, onEvent));
    }
    NodeOutput* AddOutput(NodeType type, const char* name) { return Required(funcs_->addOutput(Get(), type, name)); }

    void Init(RenderMode mode) { funcs_->init(Get(), mode); }
    void NewTime(std::int32_t frame, double time) { funcs_->newTime(Get(), frame, time); }
    void Cleanup() { funcs_->cleanup(Get()); }

    void CopyFrom(const NodeGraph& source) { funcs_->copy(Get(), source.Get()); }
    void Load(const HostLoadState& channel) { funcs_->load(Get(), &channel); }
    void Save(const HostSaveState& channel) const { funcs_->save(Get(), &channel); }

    /// Ends with 0, and lasts until the next call.
    const QZItemID* UsedItems() const { return funcs_->useItems(Get()); }
    void OpenWindow() const { funcs_->openWindow(Get()); }

private:
    const NodeEditorFuncs* funcs_ = nullptr;
    Owned<NodeEditor> editor_;
};

/// The user data of a graph, for the callbacks that receive only the editor.
template <class Owner>
Owner* GraphOwner(const NodeEditorFuncs& funcs, NodeEditor* editor) {
    return static_cast<Owner*>(funcs.userData(editor));
}

}  // namespace satchel
