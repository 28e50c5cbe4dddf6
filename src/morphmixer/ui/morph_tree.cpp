/*
 * Feeds the host's tree control from the mixer's table, and carries out the user's selecting,
 * moving, adding, renaming and deleting. Nodes pass through the host as pointers that really hold
 * `TreeNode` values, and each call looks up their present index, so a change of order in the table
 * does not upset the tree. After a change, the rows of sliders are filled or rebuilt where the
 * groups or morphs they show may differ; otherwise a redraw is enough.
 */
#include "morphmixer/ui/morph_tree.h"

#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/morph_mixer_functions.h"
#include "morphmixer/morph_table.h"
#include "morphmixer/services.h"
#include "morphmixer/texts.h"
#include "support/callback.h"
#include "support/form.h"
#include "support/lists.h"

namespace satchel::morphmixer {
namespace {

// The pointer is only a number in disguise and must not be dereferenced. Null becomes
// `TreeNode::Root`.
TreeNode NodeOf(const void* word) { return TreeNode{reinterpret_cast<std::uintptr_t>(word)}; }

// Counts the same list that `MixerTreeChild` indexes, so the two agree as long as the table does
// not change between the calls.
std::int32_t MixerTreeCount(const MixerPanel* panel, const void* node) {
    return CountOf(panel->mixer.table.Children(NodeOf(node)));
}

void* MixerTreeChild(const MixerPanel* panel, const void* node, std::int32_t index) {
    const std::vector<TreeNode> children = panel->mixer.table.Children(NodeOf(node));
    return IsIndexInto(children, index) ? reinterpret_cast<void*>(children[index]) : nullptr;
}

const char* MixerTreeInfo(const MixerPanel* panel, const void* node, std::int32_t* flags) {
    const auto answer = [flags](std::int32_t& kept, const std::string& text) {
        // Nonzero flags from the host are stored, while 0 asks for the stored ones. With 2 stored,
        // an incoming 0 comes back as 2; an incoming 1 is stored and stays 1.
        if (*flags != 0) kept = *flags;
        *flags = kept;
        // `text` refers to the string in the table, so the pointer lasts only until that record is
        // renamed, moved or removed.
        return text.c_str();
    };
    MorphTable& table = panel->mixer.table;
    if (const std::int32_t group = table.GroupOf(NodeOf(node)); group != kNone) {
        return answer(table.Groups[group].Expanded, table.Groups[group].Name);
    }
    const std::int32_t morph = table.MorphOf(NodeOf(node));
    // The root, or a node whose record is gone, gets an empty text, and its flags stay as they
    // came.
    return morph == kNone ? "" : answer(table.Morphs[morph].TreeFlags, table.Morphs[morph].Label);
}

void ReportRefusal(MoveResult result) {
    if (result == MoveResult::Done) return;
    ShowMessage(Text<"Move Group Error!">, result == MoveResult::IntoItself
                                               ? Text<"Groups can not be nested within themselves!">
                                               : Text<"Groups can not be moved under their own children!">);
}

void MixerTreeMove(MixerPanel* panel, const void* node, const void* destination, std::int32_t position) {
    panel->rows.SliderDragging = false;
    MorphTable& table = panel->mixer.table;
    const std::int32_t parent = table.GroupOf(NodeOf(destination));
    // A null destination is the root, where `kNone` rightly means the top level. Any other
    // destination without a group, such as a morph, ends the move without a message.
    if (destination && parent == kNone) return;

    if (const std::int32_t group = table.GroupOf(NodeOf(node)); group != kNone) {
        ReportRefusal(table.MoveGroup(group, parent, position));
    } else if (const std::int32_t morph = table.MorphOf(NodeOf(node)); morph != kNone) {
        // Unlike a group's move, this can change which morphs a group directly holds, so the rows
        // are filled again.
        table.MoveMorph(morph, parent, position);
        panel->rows.FillRows();
        panel->window.Redraw();
        panel->mixer.CollectContributions();
    }
}

/// Nothing when the user cancels. A form that cannot be made counts as confirmed.
std::optional<std::string> AskGroupName(const std::string& name) {
    constexpr FormID kName = 0x8001;
    constexpr FormRow kRows[] = {{kName, Text<"Group Name">, "string", "string"}};

    Form form = Form::Dialog(services.forms, kRows, Hints{}.Title(Text<"Morph Mixer">));
    if (!form) return name;
    form.Set(kName, name.c_str());
    // The name is cut here, so both callers can store it as it is. Confirming an empty field gives
    // an empty name, which differs from the nothing of a cancel.
    return form.Post() ? std::optional{CutKeyToField(OrEmpty(form.Text(kName)), kMorphNameSize)} : std::nullopt;
}

}  // namespace

constinit const TreeControlCallbacks kMixerTree{.count = Callback<MixerTreeCount>,
                                                .child = Callback<MixerTreeChild>,
                                                .info = Callback<MixerTreeInfo>,
                                                .move = Callback<MixerTreeMove>};

void MixerTreeSelect(MixerPanel& panel) {
    MorphTable& table = panel.mixer.table;
    // Must be read before `Select`, which changes the current group.
    const TreeNode shown = table.current;
    table.Select(NodeOf(panel.TreeControl.SelectedNode()));
    // Going from one morph to another in the group already shown needs only a redraw. Selecting a
    // group rebuilds the rows, even if that group was current.
    if (table.SelectedMorph() != kNone && table.current == shown) {
        panel.window.Redraw();
    } else {
        panel.rows.RebuildRows();
    }
}

void NewGroupPressed(MixerPanel& panel) {
    const std::optional<std::string> name = AskGroupName("");
    MorphTable& table = panel.mixer.table;
    const std::int32_t morph = table.SelectedMorph();
    // With a morph selected, the new group goes beside it, into the morph's group; with a group
    // selected, it goes under that group. With neither, `kNone` must stop here, as `AddGroup`
    // would take it for the top level.
    const std::int32_t parent = morph != kNone ? table.Morphs[morph].GroupIndex : table.SelectedGroup();
    if (!name || parent == kNone) return;
    try {
        table.AddGroup(*name, parent);
    } catch (const std::bad_alloc&) {
        ShowMessage(Text<"New Group Error!">, Text<"Could not allocate additional space!">);
    }
    panel.window.Redraw();
}

void RenameGroupPressed(MixerPanel& panel) {
    MorphTable& table = panel.mixer.table;
    if (const std::int32_t group = table.SelectedGroup(); group != kNone) {
        std::optional<std::string> name = AskGroupName(table.Groups[group].Name);
        if (!name) return;
        // Only the name changes. The node stays the same, so the tree and the selection still
        // refer to this group.
        table.Groups[group].Name = std::move(*name);
    } else {
        ShowMessage(Text<"Rename Group Error!">, Text<"You must select a Group to use the Rename Function">);
    }
    panel.window.Redraw();
}

void DeleteGroupPressed(MixerPanel& panel) {
    if (const std::int32_t group = panel.mixer.table.SelectedGroup(); group != kNone) {
        panel.mixer.table.DeleteGroup(group);
        // The parent takes over the deleted group's morphs and may be the group on show, so the
        // rows must be filled again.
        panel.rows.FillRows();
    } else {
        ShowMessage(Text<"Delete Group Error!">, Text<"You must select a Group to use the Delete Group Function">);
    }
    panel.window.Redraw();
}

}  // namespace satchel::morphmixer
