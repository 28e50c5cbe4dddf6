/*
 * Keeps the tree of groups and morphs as two flat lists, where a group refers to its parent by
 * index and a morph to its group. Siblings stand in list order, so a move rotates the list, and
 * moving a group also renumbers the indices that refer to groups. Nodes identify records across
 * such changes: the selection is held as nodes, and their indices are searched for when needed.
 * Deleting a group can leave the selection pointing at nothing, so it ends with a repair.
 */
#include "morphmixer/morph_table.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "host/morph_mixer_functions.h"
#include "support/text.h"

namespace satchel::morphmixer {
namespace {

constexpr std::string_view kMorphIcon = Icon<"MIMG_BULLET1">;

/// The part of a full name after its groups. A separator that only opens the name makes no group.
std::string_view ShortPart(std::string_view fullName) {
    // With | standing for a separator, "face|wink" gives "wink" and "|wink" stays whole. A name
    // that ends in a separator gives an empty part.
    const std::size_t last = fullName.find_last_of(kNameSeparators);
    return last == std::string_view::npos || last == 0 ? fullName : fullName.substr(last + 1);
}

/// The label before its field cuts it.
std::string LabelText(std::string_view fullName) { return std::string{kMorphIcon}.append(ShortPart(fullName)); }

template <class List, class Value, class Field = std::identity>
std::int32_t IndexOf(const List& list, const Value& value, Field field = {}) {
    const auto found = std::ranges::find(list, value, field);
    return found == list.end() ? kNone : static_cast<std::int32_t>(found - list.begin());
}

template <class Entry>
std::vector<std::int32_t> IndicesOf(const std::vector<Entry>& list, std::int32_t value, std::int32_t Entry::*field) {
    // The indices ascend, and `DropTarget` depends on that when it counts gaps between siblings.
    std::vector<std::int32_t> indices;
    for (std::int32_t i = 0; i < std::ssize(list); ++i) {
        if (list[i].*field == value) indices.push_back(i);
    }
    return indices;
}

template <class Entry>
TreeNode NodeAt(const std::vector<Entry>& list, std::int32_t index) {
    // An index taken from another table can lie past the end of this one, and then gives the root.
    return index != kNone && index < std::ssize(list) ? list[index].node : TreeNode::Root;
}

/// The table index at which `moved`, already one of the `siblings`, comes to lie in the gap `position`.
std::int32_t DropTarget(const std::vector<std::int32_t>& siblings, std::int32_t moved, bool wasSibling,
                        std::int32_t position) {
    // Gaps are counted with a sibling still in its old place, so those behind it move up once it
    // leaves. For siblings 1, 4 and 6, moving 1 to gap 2 makes the position 1 and the target 4,
    // which is between the other two.
    if (wasSibling && position > IndexOf(siblings, moved)) --position;
    // The list holds at least `moved`, so it is not empty, and a position past the end means the
    // last place.
    return siblings[std::min<std::size_t>(position, siblings.size() - 1)];
}

template <class Entry>
void MoveRecord(std::vector<Entry>& list, std::int32_t from, std::int32_t to) {
    const auto record = list.begin() + from;
    // Records between the two places shift by one and the rest stay. In ABCD, moving 1 to 3 gives
    // ACDB, and moving 3 to 1 gives ADBC. Equal places change nothing.
    if (to < from) {
        std::rotate(list.begin() + to, record, record + 1);
    } else {
        std::rotate(record, record + 1, list.begin() + to + 1);
    }
}

/// Passes every reference to a group through `renumber`.
template <class Renumber>
void RenumberGroups(MorphTable& table, const Renumber& renumber) {
    for (MorphGroupEntry& group : table.Groups) group.Parent = renumber(group.Parent);
    // A group may have `kNone` as its parent, but a morph has to be in a group, so a lower result
    // is raised to the own group.
    for (MorphEntry& morph : table.Morphs) morph.GroupIndex = std::max(renumber(morph.GroupIndex), kOwnGroup);
}

std::int32_t FindOrAddGroup(MorphTable& table, std::string_view name, std::int32_t parent) {
    const auto isWanted = [&](const MorphGroupEntry& group) { return group.Parent == parent && group.Name == name; };
    // The predicate serves as the projection, hence the search for true. An equal name under
    // another parent is a different group.
    const std::int32_t found = IndexOf(table.Groups, true, isWanted);
    return found != kNone ? found : table.AddGroup(name, parent);
}

}  // namespace

TreeNode NewTreeNode() {
    // Nodes count up and are not handed out again, so the node of a deleted record does not match
    // a later one.
    static std::uintptr_t made = 0;
    return TreeNode{++made};
}

std::string MorphEntry::ShortName() const {
    // The icon takes up room in the field during the cut and is dropped afterwards, so the result
    // can be shorter than a cut of the bare name.
    return CutKeyToField(LabelText(FullName), kMorphNameSize).substr(kMorphIcon.size());
}

std::int32_t MorphTable::MorphOf(TreeNode node) const { return IndexOf(Morphs, node, &MorphEntry::node); }

std::int32_t MorphTable::GroupOf(TreeNode node) const { return IndexOf(Groups, node, &MorphGroupEntry::node); }

std::int32_t MorphTable::FindMorph(std::string_view fullName) const {
    return IndexOf(Morphs, fullName, &MorphEntry::FullName);
}

std::vector<std::int32_t> MorphTable::GroupsIn(std::int32_t parent) const {
    return IndicesOf(Groups, parent, &MorphGroupEntry::Parent);
}

std::vector<std::int32_t> MorphTable::MorphsIn(std::int32_t group) const {
    return IndicesOf(Morphs, group, &MorphEntry::GroupIndex);
}

std::vector<TreeNode> MorphTable::Children(TreeNode node) const {
    std::vector<TreeNode> children;
    // The root gives `kNone`, but so does a morph or an unknown node; the next line tells them
    // apart, and those two have no children.
    const std::int32_t parent = GroupOf(node);
    if (parent == kNone && node != TreeNode::Root) return children;
    // Groups come before morphs, and `MoveMorph` relies on this when it turns a position among
    // children into one among morphs.
    for (const std::int32_t group : GroupsIn(parent)) children.push_back(Groups[group].node);
    for (const std::int32_t morph : MorphsIn(parent)) children.push_back(Morphs[morph].node);
    return children;
}

void MorphTable::ResetOwnGroup(std::string_view objectName) {
    if (Groups.empty()) Groups.emplace_back();
    Groups[kOwnGroup].Name = CutKeyToField(objectName, kMorphNameSize);
    Groups[kOwnGroup].Expanded = 1;
}

void MorphTable::AddMorph(std::string_view mapName, VertexMapType type, MarrowVertexMap* map) {
    MorphEntry morph{.FullName = CutKeyToField(mapName, kMorphNameSize), .VertexMap = map, .MapType = type};
    // A view into `morph`, as is `groups` below, so the record may not be moved into the list
    // before the label is made.
    const std::string_view fullName = morph.FullName;
    // For "face|eye|wink", with | standing for a separator, this is "face|eye|". The loop finds or
    // adds "face", then "eye" inside it, and leaves the morph in "eye".
    std::string_view groups = fullName.substr(0, fullName.size() - ShortPart(fullName).size());
    for (std::size_t end = 0; (end = groups.find_first_of(kNameSeparators)) != std::string_view::npos;) {
        morph.GroupIndex = FindOrAddGroup(*this, groups.substr(0, end), morph.GroupIndex);
        groups.remove_prefix(end + 1);
    }
    morph.Label = CutToField(LabelText(fullName), kMorphNameSize);
    Morphs.push_back(std::move(morph));
}

std::int32_t MorphTable::AddGroup(std::string_view name, std::int32_t parent) {
    Groups.push_back({CutKeyToField(name, kMorphNameSize), parent});
    if (GroupCount() > GroupCapacity) GroupCapacity += kCapacityStep;
    return GroupCount() - 1;
}

void MorphTable::DeleteGroup(std::int32_t group) {
    if (group == kOwnGroup) return;
    // Read before the record is erased. Subgroups and morphs of the deleted group go up to this
    // parent.
    const std::int32_t heir = Groups[group].Parent;
    Groups.erase(Groups.begin() + group);
    RenumberGroups(*this, [=](std::int32_t index) {
        // The heir then takes the same shift as other indices. If group 2 with parent 4 is
        // deleted, a reference to 2 becomes 4 and then 3.
        if (index == group) index = heir;
        return index > group ? index - 1 : index;
    });
    RepairSelection();
}

MoveResult MorphTable::MoveGroup(std::int32_t group, std::int32_t parent, std::int32_t position) {
    if (group == kOwnGroup) return MoveResult::Done;
    if (parent == group) return MoveResult::IntoItself;
    // Climbs from the new parent to the top. Putting a group below its own descendant would close
    // a ring, on which this walk would not end.
    for (std::int32_t above = parent; above != kNone; above = Groups[above].Parent) {
        if (above == group) return MoveResult::UnderOwnChild;
    }
    position = std::max(position, 0);
    // Gap 0 of the top level lies before the own group, which has to stay at index `kOwnGroup`.
    if (parent == kNone && position == 0) return MoveResult::Done;

    // The parent changes before the siblings are listed, because `DropTarget` expects the group
    // among them.
    const bool wasSibling = std::exchange(Groups[group].Parent, parent) == parent;
    const std::int32_t target = DropTarget(GroupsIn(parent), group, wasSibling, position);
    MoveRecord(Groups, group, target);
    // Follows the rotation. When group 1 moves to 4, references to 1 become 4, and those to 2, 3
    // and 4 become 1, 2 and 3.
    RenumberGroups(*this, [=](std::int32_t index) {
        if (index == group) return target;
        if (index >= target && index < group) return index + 1;
        if (index > group && index <= target) return index - 1;
        return index;
    });
    return MoveResult::Done;
}

void MorphTable::MoveMorph(std::int32_t morph, std::int32_t group, std::int32_t position) {
    if (group == kNone) return;
    const std::int32_t subGroups = CountOf(GroupsIn(group));
    const bool wasSibling = std::exchange(Morphs[morph].GroupIndex, group) == group;
    // Positions among the subgroups give no place between morphs, so the morph joins the group and
    // keeps its place in the list.
    if (position < subGroups) return;
    // Morphs are not referred to by index in the table, so nothing is renumbered.
    MoveRecord(Morphs, morph, DropTarget(MorphsIn(group), morph, wasSibling, position - subGroups));
}

void MorphTable::Select(TreeNode node) {
    if (const std::int32_t morph = MorphOf(node); morph != kNone) {
        selected = node;
        current = Groups[Morphs[morph].GroupIndex].node;
    } else {
        // A group becomes both selected and current. The root and unknown nodes fall back to the
        // own group.
        selected = current = GroupOf(node) != kNone ? node : NodeAt(Groups, kOwnGroup);
    }
}

void MorphTable::RepairSelection() {
    if (selected == TreeNode::Root) return;
    if (SelectedGroup() == kNone && SelectedMorph() == kNone) Select(TreeNode::Root);
    // Covers a selected record that is still there while the current group is gone.
    if (CurrentGroup() == kNone) current = NodeAt(Groups, kOwnGroup);
}

void MorphTable::CopySelection(const MorphTable& source) {
    const std::int32_t morph = source.SelectedMorph();
    // Goes by index, since the nodes of one table mean nothing in another.
    selected = morph != kNone ? NodeAt(Morphs, morph) : NodeAt(Groups, source.SelectedGroup());
    current = NodeAt(Groups, source.CurrentGroup());
    // The root here means that this table has no record at the source's index. `RepairSelection`
    // leaves a selected root alone, so the own group is chosen first.
    if (selected == TreeNode::Root && source.selected != TreeNode::Root) Select(TreeNode::Root);
    RepairSelection();
}

}  // namespace satchel::morphmixer
