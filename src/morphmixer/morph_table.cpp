#include "morphmixer/morph_table.h"

#include <algorithm>
#include <utility>

#include "host/morph_mixer_functions.h"
#include "support/text.h"

namespace satchel::morphmixer {
namespace {

constexpr std::string_view kMorphIcon = Icon<"MIMG_BULLET1">;

template <class List, class Value, class Field = std::identity>
std::int32_t IndexOf(const List& list, const Value& value, Field field = {}) {
    const auto found = std::ranges::find(list, value, field);
    return found == list.end() ? kNone : static_cast<std::int32_t>(found - list.begin());
}

template <class Entry>
std::vector<std::int32_t> IndicesOf(const std::vector<Entry>& list, std::int32_t value, std::int32_t Entry::*field) {
    std::vector<std::int32_t> indices;
    for (std::int32_t i = 0; i < std::ssize(list); ++i) {
        if (list[i].*field == value) indices.push_back(i);
    }
    return indices;
}

template <class Entry>
TreeNode NodeAt(const std::vector<Entry>& list, std::int32_t index) {
    return index != kNone && index < std::ssize(list) ? list[index].node : TreeNode::Root;
}

/// The table index at which `moved`, already one of the `siblings`, comes to lie in the gap `position`.
std::int32_t DropTarget(const std::vector<std::int32_t>& siblings, std::int32_t moved, bool wasSibling,
                        std::int32_t position) {
    if (wasSibling && position > IndexOf(siblings, moved)) --position;
    return siblings[std::min<std::size_t>(position, siblings.size() - 1)];
}

template <class Entry>
void MoveRecord(std::vector<Entry>& list, std::int32_t from, std::int32_t to) {
    const auto record = list.begin() + from;
    if (to < from) {
        std::rotate(list.begin() + to, record, record + 1);
    } else {
        std::rotate(record, record + 1, list.begin() + to + 1);
    }
}

/// Passes every reference to a group through `renumber`.
template <class Renumber>
void RenumberGroups(MorphTable& table, const Renumber& renumber) {
    for (MorphGroupEntry& group : table.groups) group.parent = renumber(group.parent);
    for (MorphEntry& morph : table.morphs) morph.groupIndex = std::max(renumber(morph.groupIndex), kOwnGroup);
}

std::int32_t FindOrAddGroup(MorphTable& table, std::string_view name, std::int32_t parent) {
    const auto isWanted = [&](const MorphGroupEntry& group) { return group.parent == parent && group.name == name; };
    const std::int32_t found = IndexOf(table.groups, true, isWanted);
    return found != kNone ? found : table.AddGroup(name, parent);
}

}  // namespace

TreeNode NewTreeNode() {
    static std::uintptr_t made = 0;
    return TreeNode{++made};
}

std::string MorphEntry::ShortName() const { return label.substr(kMorphIcon.size()); }

std::int32_t MorphTable::MorphOf(TreeNode node) const { return IndexOf(morphs, node, &MorphEntry::node); }

std::int32_t MorphTable::GroupOf(TreeNode node) const { return IndexOf(groups, node, &MorphGroupEntry::node); }

std::int32_t MorphTable::FindMorph(std::string_view fullName) const {
    return IndexOf(morphs, fullName, &MorphEntry::fullName);
}

std::vector<std::int32_t> MorphTable::GroupsIn(std::int32_t parent) const {
    return IndicesOf(groups, parent, &MorphGroupEntry::parent);
}

std::vector<std::int32_t> MorphTable::MorphsIn(std::int32_t group) const {
    return IndicesOf(morphs, group, &MorphEntry::groupIndex);
}

std::vector<TreeNode> MorphTable::Children(TreeNode node) const {
    std::vector<TreeNode> children;
    const std::int32_t parent = GroupOf(node);
    if (parent == kNone && node != TreeNode::Root) return children;
    for (const std::int32_t group : GroupsIn(parent)) children.push_back(groups[group].node);
    for (const std::int32_t morph : MorphsIn(parent)) children.push_back(morphs[morph].node);
    return children;
}

void MorphTable::ResetOwnGroup(std::string_view objectName) {
    if (groups.empty()) groups.emplace_back();
    groups[kOwnGroup].name = CutToField(objectName, kMorphNameSize);
    groups[kOwnGroup].expanded = 1;
}

void MorphTable::AddMorph(std::string_view mapName, VertexMapType type, MarrowVertexMap* map) {
    MorphEntry morph{.fullName = CutToField(mapName, kMorphNameSize), .vertexMap = map, .mapType = type};
    std::string_view rest = morph.fullName;
    // A separator that only opens the name makes no group.
    if (rest.find_first_of(kNameSeparators, 1) != std::string_view::npos) {
        for (std::size_t end = 0; (end = rest.find_first_of(kNameSeparators)) != std::string_view::npos;) {
            morph.groupIndex = FindOrAddGroup(*this, rest.substr(0, end), morph.groupIndex);
            rest.remove_prefix(end + 1);
        }
    }
    morph.label = CutToField(std::string{kMorphIcon}.append(rest), kMorphNameSize);
    morphs.push_back(std::move(morph));
}

std::int32_t MorphTable::AddGroup(std::string_view name, std::int32_t parent) {
    groups.push_back({CutToField(name, kMorphNameSize), parent});
    if (GroupCount() > groupCapacity) groupCapacity += kCapacityStep;
    return GroupCount() - 1;
}

void MorphTable::DeleteGroup(std::int32_t group) {
    if (group == kOwnGroup) return;
    const std::int32_t heir = groups[group].parent;
    groups.erase(groups.begin() + group);
    RenumberGroups(*this, [=](std::int32_t index) {
        if (index == group) index = heir;
        return index > group ? index - 1 : index;
    });
    RepairSelection();
}

MoveResult MorphTable::MoveGroup(std::int32_t group, std::int32_t parent, std::int32_t position) {
    if (group == kOwnGroup) return MoveResult::Done;
    if (parent == group) return MoveResult::IntoItself;
    for (std::int32_t above = parent; above != kNone; above = groups[above].parent) {
        if (above == group) return MoveResult::UnderOwnChild;
    }
    position = std::max(position, 0);
    if (parent == kNone && position == 0) return MoveResult::Done;

    const bool wasSibling = std::exchange(groups[group].parent, parent) == parent;
    const std::int32_t target = DropTarget(GroupsIn(parent), group, wasSibling, position);
    MoveRecord(groups, group, target);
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
    const auto subGroups = static_cast<std::int32_t>(GroupsIn(group).size());
    const bool wasSibling = std::exchange(morphs[morph].groupIndex, group) == group;
    if (position < subGroups) return;
    MoveRecord(morphs, morph, DropTarget(MorphsIn(group), morph, wasSibling, position - subGroups));
}

void MorphTable::Select(TreeNode node) {
    if (const std::int32_t morph = MorphOf(node); morph != kNone) {
        selected = node;
        current = groups[morphs[morph].groupIndex].node;
    } else {
        selected = current = GroupOf(node) != kNone ? node : NodeAt(groups, kOwnGroup);
    }
}

void MorphTable::RepairSelection() {
    if (selected == TreeNode::Root) return;
    if (SelectedGroup() == kNone && SelectedMorph() == kNone) Select(TreeNode::Root);
    if (CurrentGroup() == kNone) current = NodeAt(groups, kOwnGroup);
}

void MorphTable::CopySelection(const MorphTable& source) {
    const std::int32_t morph = source.SelectedMorph();
    selected = morph != kNone ? NodeAt(morphs, morph) : NodeAt(groups, source.SelectedGroup());
    current = NodeAt(groups, source.CurrentGroup());
    if (selected == TreeNode::Root && source.selected != TreeNode::Root) Select(TreeNode::Root);
    RepairSelection();
}

}  // namespace satchel::morphmixer
