/*
 * Builds a source entry and the node graph that can drive its parameters. The constructor creates
 * the envelope group, then the parameters from `kEntrySettings`, then the graph if the host has
 * node services. The graph keeps a pointer to the entry, through which its callbacks find the
 * settings and the owning generator. The rest resolves the items an entry refers to and copies its
 * settings.
 */
#include "instancer/entry.h"

#include "instancer/instancer.h"
#include "instancer/random.h"
#include "instancer/services.h"
#include "instancer/settings.h"
#include "instancer/texts.h"
#include "support/bounding_box.h"
#include "support/callback.h"
#include "support/items.h"

namespace satchel::instancer {
namespace {

// Relies on the `userData` given in `CreateNodeGraph`. The address has to stay valid as long as
// the graph does, so an entry must not be moved.
MeshEntry& EntryOf(NodeEditor* editor) { return *GraphOwner<MeshEntry>(*services.nodeEditors, editor); }

// Prefers the host's id for the instance. Otherwise the number is the low 28 bits of `IndexWord`,
// so 0x10000005 gives 5, and the marker for no instance gives 0.
std::uint32_t InstanceNumber(const NodeAccess& access) {
    if (access.instance && services.instanceInfo) return services.instanceInfo->id(access.instance);
    constexpr std::uint32_t kNumberBits = 0x0FFFFFFF;
    constexpr std::uint32_t kNoInstance = 0x7FFF;
    const std::uint32_t number = access.IndexWord & kNumberBits;
    return number == kNoInstance ? 0 : number;
}

void RootNodeOutputs(NodeEditor* editor, const NodeAccess* access, NodeOutput* output, NodeValue* value) {
    const MeshEntry& entry = EntryOf(editor);
    // Passes the host an untyped address, so the type of each answer has to match its output: a
    // 32-bit integer for the integer output, doubles for the scalars.
    const auto answer = [value](const auto& result) { services.nodeOutputs->setValue(value, &result); };
    if (output == entry.BasePositionOutput) return answer(access->objectPosition);

    const std::uint32_t number = InstanceNumber(*access);
    if (output == entry.IdIndexOutput) {
        answer(static_cast<std::int32_t>(number));
    } else if (output == entry.FixedRandomOutput) {
        answer(double{WangHashFraction(number)});
    } else if (output == entry.FixedFloatOutput) {
        const std::uint32_t count = entry.Owner.LastBuildCount;
        // Number 3 of 12 gives 0.25. Before any count is known the answer is 0 instead of a
        // division by zero.
        answer(count == 0 ? 0.0 : static_cast<double>(number) / count);
    }
}

void EntryNodeEditorChanged(NodeEditor* editor) {
    InstancerData& generator = EntryOf(editor).Owner;
    if (generator.Window) generator.Window->NodesEdited();
    generator.RequestUpdate();
}

std::int32_t EntryNodeInputChanged(MeshEntry* entry, NodeInput*, NodeInputEvent event) {
    const auto& window = entry->Owner.Window;
    // Only connecting and disconnecting change what `IsConnected` answers; other events leave the
    // window alone.
    if (!window || (event != NodeInputEvent::Connected && event != NodeInputEvent::Disconnected)) return 0;
    window->NodeInputChanged();
    return 1;
}

// The box is that of the generator's own item, not of the entry's mesh.
std::int32_t EntryBounds(NodeEditor*, const MeshEntry* entry, void*, double box[6]) {
    return ObjectBoundingBox(services.objects, entry->Owner.ItemID, box);
}

void CreateNodeGraph(MeshEntry& entry) {
    NodeGraph& nodes = entry.Nodes = {*services.nodeEditors,
                                      {.name = kServerName,
                                       .title = Text<"msg_PluginName">,
                                       .context = "Mesh/Spot/Surface/Instancing",
                                       .group = entry.EntryGroup.Get(),
                                       .userData = &entry,
                                       .outputs = Callback<RootNodeOutputs>,
                                       .onChange = Callback<EntryNodeEditorChanged>,
                                       .bounds = Callback<EntryBounds>}};
    entry.IdIndexOutput = nodes.AddOutput(NodeType::Integer, "ID Index");
    entry.FixedRandomOutput = nodes.AddOutput(NodeType::Scalar, "Fixed Random");
    entry.FixedFloatOutput = nodes.AddOutput(NodeType::Scalar, "Fixed Float");
    entry.BasePositionOutput = nodes.AddOutput(NodeType::Vector, "Base Position");

    // Rows that name an input must hold an `EntryParameter` field, or `std::get` throws. The input
    // is stored in that parameter, where `IsDriven` looks for it.
    for (const EntrySetting& row : kEntrySettings) {
        if (!row.input) continue;
        const bool isVector = row.parameter.texture == VParmTexture::Vector;
        const NodeInputCallback onEvent = Callback<EntryNodeInputChanged>;
        (entry.*std::get<EntryParameter MeshEntry::*>(row.field)).input = nodes.AddInput(
            isVector ? NodeType::Vector : NodeType::Scalar, row.input, row.Has(kWatchedInput) ? onEvent : nullptr);
    }
}

}  // namespace

bool EntryParameter::IsConnected() const { return input && services.nodeInputs->isConnected(input); }

MeshEntry::MeshEntry(InstancerData& owner, QZItemID item, const char* name)
    : Owner{owner},
      EntryGroup{MakeEnvelopeGroup(*services.envelopes, owner.EnvelopeGroup.Get(),
                                   name ? name : ItemName(*services.items, item).c_str())},
      Mesh{item},
      ReferenceItem{item} {
    CreateInOrder<EntryParameter>(*this, kEntrySettings, owner.HomeIn(EntryGroup.Get()));
    // Comes last because the graph is given the entry's group and hangs its inputs on the
    // parameters. Without a graph the inputs stay null and no parameter counts as connected.
    if (services.HasNodes()) CreateNodeGraph(*this);
}

QZItemID MeshEntry::Resolved(QZItemID item) const {
    return item == kOwnItem || item == kDefaultEntryItem ? Owner.ItemID : item;
}

// Also resets the reference item, so an ancestor chosen earlier is dropped until it is worked out
// again.
void MeshEntry::SetEntryItem(QZItemID item) { Mesh = ReferenceItem = item; }

void MeshEntry::SetTransformMode(std::int32_t mode) {
    TransformMode = mode;
    ParentStop = 0;
    // Level 0 gives the entry's item itself, or 0 if it has no parent.
    ReferenceItem = mode == Inherit::Parent ? AncestorAtLevel(EntryItem(), 0) : 0;
}

// The table covers most settings; the target and reference are copied by hand. A reference item
// that the constructor set is overwritten here.
void MeshEntry::CopyEntrySettings(const MeshEntry& from) {
    for (const EntrySetting& row : kEntrySettings) CopySetting(*this, from, row);
    TargetIndex = from.TargetIndex;
    TargetID = from.TargetID;
    ReferenceItem = from.ReferenceItem;
}

// For C under B under A, level 0 gives C, 1 gives B, and 2 or more gives A. The walk stops below
// the missing parent, so only an item without any parent yields 0.
QZItemID AncestorAtLevel(QZItemID item, std::int32_t levels) {
    const auto parentOf = services.items->parent;
    if (parentOf(item) == 0) return 0;
    for (; levels > 0 && parentOf(item) != 0; --levels) item = parentOf(item);
    return item;
}

}  // namespace satchel::instancer
