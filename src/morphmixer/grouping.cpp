#include "morphmixer/grouping.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

#include "host/morph_mixer_functions.h"
#include "support/lists.h"
#include "support/text.h"

namespace satchel::morphmixer {
namespace {

using Groups = std::vector<MorphGroupEntry>;

/// Far beyond any real mixer. Every snapshot has room for the capacity, so a file may not make it as large as it likes.
constexpr std::int32_t kMaxCapacity = 100'000;

std::string_view UpToControlCharacter(std::string_view text) {
    return {text.begin(), std::ranges::find_if(text, IsControlCharacter)};
}

struct LineWriter {
    void Write(std::int32_t value) { Write(std::to_string(value)); }
    void Write(std::string_view name) { text.append(UpToControlCharacter(name)).push_back('\n'); }

    std::string text;
};

/// The lines of a group and of a morph.
constexpr std::ptrdiff_t kGroupLines = 2;
constexpr std::ptrdiff_t kMorphLines = 3;

struct LineReader {
    /// A file's groups fit the table that it announces, and nothing is made for a record whose lines are not there.
    bool HoldsGroups(std::int32_t capacity, std::int32_t count) const {
        return capacity <= kMaxCapacity && count > 0 && count <= capacity && count <= LinesLeft() / kGroupLines;
    }
    bool HoldsMorphs(std::int32_t count) const { return count >= 0 && count <= LinesLeft() / kMorphLines; }

    bool Read(std::string& name) {
        if (rest.empty()) return false;
        name = CutKeyToField(UpToControlCharacter(NextLine()), kMorphNameSize);
        return true;
    }

    bool Read(std::int32_t& value) {
        std::string_view line = NextLine();
        line.remove_prefix(std::min(line.find_first_not_of(" \t+"), line.size()));
        return std::from_chars(line.data(), line.data() + line.size(), value).ec == std::errc{};
    }

    std::ptrdiff_t LinesLeft() const {
        return std::ranges::count(rest, '\n') + static_cast<std::ptrdiff_t>(!rest.empty() && !rest.ends_with('\n'));
    }

    std::string_view NextLine() {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
        return line;
    }

    std::string_view rest;
};

/// Hands out each index once, those of equal keys in the order in which they were offered.
template <class Key>
class Unclaimed {
public:
    void Offer(const Key& key, std::int32_t index) { indices_.emplace(key, index); }

    std::int32_t Claim(const Key& key) {
        const auto found = indices_.lower_bound(key);
        return found != indices_.end() && found->first == key ? indices_.extract(found).mapped() : kNone;
    }

private:
    std::multimap<Key, std::int32_t> indices_;
};

Unclaimed<std::string_view> MorphsByName(const MorphTable& table) {
    Unclaimed<std::string_view> morphs;
    for (std::int32_t i = 0; i < table.MorphCount(); ++i) morphs.Offer(table.Morphs[i].FullName, i);
    return morphs;
}

/// For each of `wanted`, the index of a group of its name in `present` that is no other's match, or `kNone`. Groups
/// whose parents also share a name are paired first, which tells Left.Eye from Right.Eye. Only so is the own group
/// paired, and therefore never with a nested one.
std::vector<std::int32_t> MatchGroups(const Groups& wanted, const Groups& present) {
    using Key = std::pair<std::string_view, std::optional<std::string_view>>;
    std::vector<std::int32_t> matches(wanted.size(), kNone);
    std::vector<bool> taken(present.size());

    for (const bool withParent : {true, false}) {
        const auto keyOf = [withParent](const Groups& groups, std::size_t i) {
            const std::int32_t parent = groups[i].Parent;
            return withParent && parent != kNone ? Key{groups[i].Name, groups[parent].Name} : Key{groups[i].Name, {}};
        };
        Unclaimed<Key> unclaimed;
        for (std::int32_t i = withParent ? kOwnGroup : kOwnGroup + 1; i < std::ssize(present); ++i) {
            if (!taken[i]) unclaimed.Offer(keyOf(present, i), i);
        }
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (matches[i] == kNone) matches[i] = unclaimed.Claim(keyOf(wanted, i));
            if (matches[i] != kNone) taken[matches[i]] = true;
        }
    }
    return matches;
}

/// Moves to the top level each group whose parent is out of range, and the last group of every cycle. Answers whether
/// there was any.
bool RepairParents(Groups& groups) {
    bool repaired = false;
    const auto detach = [&](MorphGroupEntry& group) {
        group.Parent = kNone;
        repaired = true;
    };
    for (MorphGroupEntry& group : groups) {
        if (group.Parent != kNone && !IsIndexInto(groups, group.Parent)) detach(group);
    }

    std::vector<std::int32_t> reachedFrom(groups.size(), kNone);
    for (std::int32_t start = 0; start < std::ssize(groups); ++start) {
        std::int32_t at = start;
        for (; at != kNone && reachedFrom[at] == kNone; at = groups[at].Parent) reachedFrom[at] = start;
        if (at == kNone || reachedFrom[at] != start) continue;
        std::int32_t last = at;
        for (std::int32_t i = groups[at].Parent; i != at; i = groups[i].Parent) last = std::max(last, i);
        detach(groups[last]);
    }
    return repaired;
}

/// `place` turns a member's stored index into one of the table.
template <class Place>
void PlaceMembers(MorphTable& table, const Grouping& grouping, const Place& place) {
    auto morphs = MorphsByName(table);
    for (const auto& [fullName, group] : grouping.members) {
        const std::int32_t morph = morphs.Claim(fullName);
        if (morph != kNone) {
            table.Morphs[morph].GroupIndex = place(IsIndexInto(grouping.groups, group) ? group : kOwnGroup);
        }
    }
}

/// Keeps the own group, the `saved` ones, and those that lead to a morph.
void DeleteUnusedGroups(MorphTable& table, const std::vector<std::int32_t>& saved) {
    if (table.Groups.empty()) return;
    std::vector<bool> used(table.Groups.size());
    used[kOwnGroup] = true;
    for (const std::int32_t group : saved) used[group] = true;
    for (const MorphEntry& morph : table.Morphs) {
        for (std::int32_t i = morph.GroupIndex; i != kNone && !used[i]; i = table.Groups[i].Parent) used[i] = true;
    }
    for (std::int32_t group = table.GroupCount() - 1; group >= 0; --group) {
        table.Groups[group].Expanded = 1;
        if (!used[group]) table.DeleteGroup(group);
    }
}

}  // namespace

std::string FormatGrouping(const MorphTable& table) {
    LineWriter out;
    WriteGrouping(out, table);
    return std::move(out.text);
}

std::optional<Grouping> ParseGrouping(std::string_view text) {
    LineReader in{text};
    Grouping grouping;
    if (!ReadGrouping(in, grouping) || RepairParents(grouping.groups)) return std::nullopt;
    for (const Grouping::Member& member : grouping.members) {
        // Older files hold morphs that are in no group.
        if (member.GroupIndex != kNone && !IsIndexInto(grouping.groups, member.GroupIndex)) return std::nullopt;
    }
    return grouping;
}

void MergeGrouping(MorphTable& table, Grouping saved) {
    RepairParents(saved.groups);
    std::vector<std::int32_t> places = MatchGroups(saved.groups, table.Groups);
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i] == kNone) places[i] = table.AddGroup(saved.groups[i].Name, kNone);
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        const std::int32_t parent = saved.groups[i].Parent;
        if (places[i] != kOwnGroup) table.Groups[places[i]].Parent = parent == kNone ? kNone : places[parent];
    }
    if (!places.empty()) PlaceMembers(table, saved, [&](std::int32_t group) { return places[group]; });
    DeleteUnusedGroups(table, places);
}

void ReplaceGrouping(MorphTable& table, Grouping parsed) {
    parsed.groups[kOwnGroup].Parent = kNone;
    MorphTable regrouped{table.Morphs, parsed.groups, parsed.capacity};
    for (MorphEntry& morph : regrouped.Morphs) morph.GroupIndex = kOwnGroup;
    PlaceMembers(regrouped, parsed, std::identity{});
    InheritNodes(regrouped, table);
    table = std::move(regrouped);
}

void InheritNodes(MorphTable& table, const MorphTable& old) {
    const std::vector<std::int32_t> oldGroups = MatchGroups(table.Groups, old.Groups);
    for (std::size_t i = 0; i < oldGroups.size(); ++i) {
        if (oldGroups[i] != kNone) table.Groups[i].node = old.Groups[oldGroups[i]].node;
    }
    auto oldMorphs = MorphsByName(old);
    for (MorphEntry& morph : table.Morphs) {
        if (const std::int32_t found = oldMorphs.Claim(morph.FullName); found != kNone) {
            morph.node = old.Morphs[found].node;
        }
    }
    table.selected = old.selected;
    table.current = old.current;
    table.RepairSelection();
}

}  // namespace satchel::morphmixer
