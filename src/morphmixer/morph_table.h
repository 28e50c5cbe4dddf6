#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/mesh.h"
#include "support/lists.h"

struct Channel;
struct Envelope;

namespace satchel::morphmixer {

/// Names a group or a morph wherever in its table it moves. No two records ever get the same one, so a node that the
/// panel's tree or the selection still holds cannot come to mean another record.
enum class TreeNode : std::uintptr_t { Root = 0 };
TreeNode NewTreeNode();

/// The index of no record. As a parent, it is the top level.
inline constexpr std::int32_t kNone = -1;
/// The object's own group, which stays first and at the top level.
inline constexpr std::int32_t kOwnGroup = 0;

inline constexpr std::string_view kNameSeparators = ".:";

struct MorphGroupEntry {
    std::string Name;  ///< By which stored data finds the group, and so cut as a key.
    std::int32_t Parent = kNone;
    std::int32_t Expanded = 0;  ///< The tree's flags.
    TreeNode node = NewTreeNode();
};

struct MorphEntry {
    /// The label's text after its icon, as stored data holds it: cut by bytes at the end of the label's field, though
    /// the label itself, which is only shown, keeps whole characters.
    std::string ShortName() const;

    std::string Label;
    std::string FullName;  ///< By which stored data finds the morph, and so cut as a key.
    MarrowVertexMap* VertexMap = nullptr;
    VertexMapType MapType = VertexMapType::Morph;
    std::int32_t GroupIndex = kOwnGroup;
    std::int32_t TreeFlags = 0;
    ::Channel* Channel = nullptr;
    ::Envelope* Envelope = nullptr;
    float Weight = 0;
    bool Active = false;  ///< Animated away from 0. Kept up to date only while the panel is open.
    TreeNode node = NewTreeNode();
};

enum class MoveResult { Done, UnderOwnChild, IntoItself };

/// A mixer's morphs, the groups in which they show, and what is selected of them. Every index in it is in range, and
/// no group is its own ancestor. There is no group at all while the object has never had a morph map.
struct MorphTable {
    static constexpr std::int32_t kCapacityStep = 100;

    std::int32_t MorphCount() const { return CountOf(Morphs); }
    std::int32_t GroupCount() const { return CountOf(Groups); }

    /// These answer an index or `kNone`.
    std::int32_t MorphOf(TreeNode node) const;
    std::int32_t GroupOf(TreeNode node) const;
    std::int32_t FindMorph(std::string_view fullName) const;

    /// In table order.
    std::vector<std::int32_t> GroupsIn(std::int32_t parent) const;
    std::vector<std::int32_t> MorphsIn(std::int32_t group) const;
    /// What the tree shows under a node: first groups, then morphs.
    std::vector<TreeNode> Children(TreeNode node) const;

    /// Makes the own group, or starts it afresh.
    void ResetOwnGroup(std::string_view objectName);
    /// Appends a morph, in the groups that the parts of its name spell out under the own group.
    void AddMorph(std::string_view mapName, VertexMapType type, MarrowVertexMap* map);
    std::int32_t AddGroup(std::string_view name, std::int32_t parent);
    /// What the group holds goes to its parent. The own group stays.
    void DeleteGroup(std::int32_t group);

    /// `position` is a gap between the children of the destination, counted before the move.
    MoveResult MoveGroup(std::int32_t group, std::int32_t parent, std::int32_t position);
    void MoveMorph(std::int32_t morph, std::int32_t group, std::int32_t position);

    /// Also makes the group, or the morph's group, current. Any other node selects the own group.
    void Select(TreeNode node);
    /// The own group takes the place of a selected record or a current group that is gone.
    void RepairSelection();
    /// Selects the records that have the positions of those selected in `source`.
    void CopySelection(const MorphTable& source);

    /// These answer an index or `kNone`. At most one of the first two is an index.
    std::int32_t SelectedGroup() const { return GroupOf(selected); }
    std::int32_t SelectedMorph() const { return MorphOf(selected); }
    std::int32_t CurrentGroup() const { return GroupOf(current); }

    std::vector<MorphEntry> Morphs;
    std::vector<MorphGroupEntry> Groups;
    /// Stored data states it, and a snapshot has room for that many groups.
    std::int32_t GroupCapacity = kCapacityStep;
    TreeNode selected = TreeNode::Root;
    TreeNode current = TreeNode::Root;  ///< The group whose morphs have sliders.
};

}  // namespace satchel::morphmixer
