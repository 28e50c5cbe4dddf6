#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "morphmixer/morph_table.h"

namespace satchel::morphmixer {

/// The groups of a mixer as scene data and the grouping file both store them. Nothing in it has been checked.
struct Grouping {
    struct Member {
        std::string FullName;
        std::int32_t GroupIndex;
    };

    std::int32_t capacity = 0;
    std::vector<MorphGroupEntry> groups;
    std::vector<Member> members;
};

/// `out.Write` takes integers and strings.
template <class Writer>
void WriteGrouping(Writer& out, const MorphTable& table) {
    out.Write(table.GroupCapacity);
    out.Write(table.GroupCount());
    for (const MorphGroupEntry& group : table.Groups) {
        out.Write(group.Name);
        out.Write(group.Parent);
    }
    out.Write(table.MorphCount());
    for (const MorphEntry& morph : table.Morphs) {
        out.Write(morph.ShortName());
        out.Write(morph.FullName);
        out.Write(morph.GroupIndex);
    }
}

/// Reads as far as the data goes, and answers whether it held just what its counts announced. `in.Read` takes an
/// integer or a string, and answers false when there is none. Before the first group and the first morph, the reader
/// may refuse what the counts announce: `in.HoldsGroups(capacity, count)`, `in.HoldsMorphs(count)`.
template <class Reader>
bool ReadGrouping(Reader& in, Grouping& grouping) {
    std::int32_t groupCount = 0;
    if (!in.Read(grouping.capacity) || !in.Read(groupCount)) return false;
    if (!in.HoldsGroups(grouping.capacity, groupCount)) return false;
    while (std::ssize(grouping.groups) < groupCount) {
        MorphGroupEntry group{.Expanded = 1};
        if (!in.Read(group.Name) || !in.Read(group.Parent)) return false;
        grouping.groups.push_back(std::move(group));
    }
    std::int32_t morphCount = 0;
    if (!in.Read(morphCount) || !in.HoldsMorphs(morphCount)) return false;
    for (std::string shortName; std::ssize(grouping.members) < morphCount;) {
        Grouping::Member member{};
        if (!in.Read(shortName) || !in.Read(member.FullName) || !in.Read(member.GroupIndex)) return false;
        grouping.members.push_back(std::move(member));
    }
    return groupCount >= 0 && morphCount >= 0;
}

/// The text of a grouping file.
std::string FormatGrouping(const MorphTable& table);
/// Nothing unless the text is whole and sound.
std::optional<Grouping> ParseGrouping(std::string_view text);

/// For scene data, whatever it holds: the saved groups join those of the table, and the others go unless a morph that
/// the data does not know is in them.
void MergeGrouping(MorphTable& table, Grouping saved);
/// For what `ParseGrouping` answered: its groups are the only ones afterwards.
void ReplaceGrouping(MorphTable& table, Grouping parsed);

/// Gives the records of a table that was made afresh the nodes of their namesakes in `old`, and with them the
/// selection.
void InheritNodes(MorphTable& table, const MorphTable& old);

}  // namespace satchel::morphmixer
