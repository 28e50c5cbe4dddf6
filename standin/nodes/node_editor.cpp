/*
 * Implements the node editor functions offered to callers, and the `NodeEditor` methods that act
 * like a user. Both change graphs through `MakeNode`, `Link`, `DestroyNode` and their like, which
 * call no callbacks; the methods add the announcements afterwards. An editor enters the shared
 * list together with its root node, and `Destroy` takes it out again. The offered functions check
 * that the editor is alive before they touch it, and otherwise answer null, an error or nothing.
 */
#include <algorithm>
#include <set>
#include <stdexcept>

#include "standin/core/host.h"
#include "standin/core/services.h"
#include "standin/nodes/node_graph.h"
#include "standin/scene/envelopes.h"
#include "standin/ui/display.h"

namespace standin {
namespace {

constexpr HostError kNoEditor = "No node editor";

struct Editors {
    std::vector<NodeEditor*> all;

    /// No instance of a node server may outlive the module.
    void CloseScene() {
        // The editors and their roots stay in the list; the other nodes go, and their servers with
        // them.
        for (NodeEditor* editor : all) ClearGraph(*editor);
    }
};

PerHost<Editors> editors;

NodeEditor* Enter(NodeEditor* editor) {
    // The root has to be entered before any other node, because `Root()` is simply the first
    // element of `nodes`.
    editor->nodes.emplace_back(Keep<Node>())->editor = editor;
    return editors->all.emplace_back(editor);
}

NodeEditor* Create(const char* /*name*/, const char* title, const RootPanelRecord* panel,
                   const RootOutputsRecord* outputs, void* userData, std::uint32_t /*flags*/) {
    auto* const editor = HandOut<NodeEditor>();
    // Without an editor nothing is entered, so the list never holds null.
    if (!editor) return nullptr;
    editor->title = Shown(title);
    editor->rootPanel = panel->panel;
    editor->rootOutputs = outputs->evaluate;
    editor->userData = userData;
    return Enter(editor);
}

void Destroy(NodeEditor* editor) {
    if (!TakeBack(editor)) return;
    // Checked before `ClearGraph`, which detaches the groups that `MakeNode` added to this one for
    // the server nodes.
    if (editor->group && editor->group->IsReleased()) Violation("a group was destroyed before its node editor");
    ClearGraph(*editor);
    // `ClearGraph` spares the root, so the root's own inputs and outputs have to be marked here.
    for (NodeInput* input : editor->Root().inputs) input->MarkReleased();
    for (NodeOutput* output : editor->Root().outputs) output->MarkReleased();
    std::erase(editors->all, editor);
}

HostError Copy(NodeEditor* to, NodeEditor* from) {
    if (!Alive(to) || !Alive(from)) return kNoEditor;
    CopyGraph(*to, *from);
    return nullptr;
}

HostError Save(NodeEditor* editor, const HostSaveState* channel) {
    if (!Alive(editor)) return kNoEditor;
    SaveGraph(*editor, *channel);
    return nullptr;
}

HostError Load(NodeEditor* editor, const HostLoadState* channel) {
    return Alive(editor) && LoadGraph(*editor, *channel) ? nullptr : "No node data";
}

/// Calls one of the render callbacks of every node server that has it.
template <auto Callback, class Result, class... Arguments>
Result TellServers(NodeEditor* editor, Arguments... arguments) {
    if (!Alive(editor)) return Result();
    for (const Node* node : editor->nodes) {
        // The root and the built-in nodes have no server, and a server may leave this slot null;
        // both are passed over.
        const auto callback = node->server ? node->server->RenderSlots().*Callback : nullptr;
        if (callback) callback(node->server->Get(), arguments...);
    }
    return Result();
}

NodeInput* AddInput(NodeEditor* editor, NodeType type, const char* name, NodeInputCallback callback) {
    // The fault is asked only for a living editor, so a call on a dead one does not count toward
    // it.
    if (!Alive(editor) || AllocationFault().Strikes()) return nullptr;
    return Attach(Keep<NodeInput>(), editor->Root(), type, name, callback);
}

NodeOutput* AddOutput(NodeEditor* editor, NodeType type, const char* name) {
    if (!Alive(editor) || AllocationFault().Strikes()) return nullptr;
    return Attach(Keep<NodeOutput>(), editor->Root(), type, name);
}

void SetBoundsCallback(NodeEditor* editor, NodeBoundsFunc bounds, void* data) {
    if (!Alive(editor)) return;
    editor->bounds = bounds;
    editor->boundsData = data;
}

void OpenWindow(NodeEditor* editor) {
    if (Alive(editor)) ++editor->windowsOpened;
}

const QZItemID* UseItems(NodeEditor* editor) {
    if (!Alive(editor)) return nullptr;
    // The set sorts the items and drops repeats: nodes that use {7, 3} and {3} give 3, 7 and then
    // the closing 0.
    std::set<QZItemID> items;
    for (const Node* node : editor->nodes) {
        if (node->server) std::ranges::copy(node->server->UsedItems(), std::inserter(items, items.end()));
    }
    editor->usedItems.assign(items.begin(), items.end());
    // Zero ends the list, so an editor without items yields a pointer to a single 0, and null
    // means a dead editor. The array belongs to the editor and holds only until the next call
    // refills it.
    editor->usedItems.push_back(0);
    return editor->usedItems.data();
}

// `init`, `newTime` and `cleanup` share one loop, which gets the slot to call as a member pointer.
constexpr NodeEditorFuncs kEditorFuncs{
    .create = Create,
    .destroy = Destroy,
    .setChangeCallback = SetProperty<&NodeEditor::onChange>,
    .copy = Copy,
    .save = Save,
    .load = Load,
    .init = TellServers<&RenderCallbacks::init, HostError, RenderMode>,
    .newTime = TellServers<&RenderCallbacks::newTime, HostError, std::int32_t, double>,
    .cleanup = TellServers<&RenderCallbacks::cleanup, void>,
    .addInput = AddInput,
    .addOutput = AddOutput,
    .setEnvelopeGroup = SetProperty<&NodeEditor::group>,
    .setBoundsCallback = SetBoundsCallback,
    .userData = [](NodeEditor* editor) { return Alive(editor) ? editor->userData : nullptr; },
    .openWindow = OpenWindow,
    .setContext = SetProperty<&NodeEditor::context>,
    .useItems = UseItems};

const Offer editorFuncs{kEditorFuncs};

void AnnounceChange(NodeEditor& editor) {
    if (editor.onChange) editor.onChange(&editor);
}

// The callers change `source` first, so the callbacks already see the new state. The input's own
// callback runs before the editor's change callback. It receives the server's instance, or the
// editor's user data when the node has no server, as with inputs of the root.
void Announce(NodeInput& input, NodeInputEvent event) {
    const Node& node = *input.node;
    if (input.callback) input.callback(node.server ? node.server->Get() : node.editor->userData, &input, event);
    AnnounceChange(*node.editor);
}

Node& MakeOrThrow(NodeEditor& editor, const std::string& name) {
    Node* const node = MakeNode(editor, name);
    if (!node) throw std::runtime_error{"Cannot make the node " + name};
    return *node;
}

}  // namespace

// Enters the same list as the editors made through `Create`, but has no callbacks, group or user
// data until someone sets them.
NodeEditor& AddHostEditor() { return *Enter(Keep<NodeEditor>()); }

const std::vector<NodeEditor*>& NodeEditors() { return editors->all; }

NodeEditor& EditorIn(const EnvGroup* group) {
    const auto found = std::ranges::find(editors->all, group, &NodeEditor::group);
    // Null needs its own test, because the search would match the first editor that has no group.
    if (!group || found == editors->all.end()) throw std::out_of_range{kNoEditor};
    return **found;
}

}  // namespace standin

using namespace standin;

Node& NodeEditor::Add(const std::string& nodeName) {
    Node& node = MakeOrThrow(*this, nodeName);
    AnnounceChange(*this);
    return node;
}

NodeOutput& NodeEditor::AddConstant(Vec value) {
    Node& node = MakeOrThrow(*this, kConstantNode);
    // Set before the announcement, so that a change callback that evaluates the graph finds the
    // value.
    node.constant = value;
    AnnounceChange(*this);
    return *node.outputs.front();
}

void NodeEditor::Remove(Node& node) {
    for (const Node* other : nodes) {
        for (NodeInput* input : other->inputs) {
            // `DestroyNode` would clear these links silently. Disconnecting first lets the fed
            // inputs hear of it while the node still exists. With two fed inputs, the change
            // callback runs three times: once for each, and once for the removal.
            if (input->source && input->source->node == &node) Disconnect(*input);
        }
    }
    DestroyNode(node);
    AnnounceChange(*this);
}

bool NodeEditor::Connect(NodeOutput& from, NodeInput& to) {
    // `Link` also refuses outputs of another editor and graphs that cost too much; a refusal
    // announces nothing. A source that `to` already had is replaced, and only `Connected` is
    // announced.
    if (to.node->editor != this || !Link(from, to)) return false;
    Announce(to, NodeInputEvent::Connected);
    return true;
}

void NodeEditor::Disconnect(NodeInput& input) {
    // An input without a source causes no event, so disconnecting twice announces once.
    if (input.node->editor != this || !input.source) return;
    input.source = nullptr;
    Announce(input, NodeInputEvent::Disconnected);
}

FormPanel* NodeEditor::RootPanel() { return rootPanel ? rootPanel(this) : nullptr; }

std::optional<std::array<double, 6>> NodeEditor::Bounds() {
    std::array<double, 6> box{};
    // The owner fills the six numbers and answers nonzero when they count. A missing callback or
    // an answer of 0 gives no box.
    return bounds && bounds(this, userData, boundsData, box.data()) != 0 ? std::optional{box} : std::nullopt;
}
