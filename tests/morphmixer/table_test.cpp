/*
 * Checks the tree of groups and morphs apart from any host. Tables are built from map names,
 * edited by moves, merges or parsed text, and compared as one-line outlines, which show nesting
 * and order at once. A long random run instead compares the table with a plain map from each node
 * to its holder. Two rules recur: group 0 is the object's own group and stays first at the top
 * level, and a morph always lies in some group.
 */
#include <map>
#include <random>
#include <string>

#include <gmock/gmock.h>

#include "morphmixer/grouping.h"
#include "morphmixer/keys.h"
#include "tests/morphmixer/allocated_bytes.h"

namespace satchel::morphmixer {
namespace {

MorphTable TableOf(std::initializer_list<const char*> maps) {
    MorphTable table;
    // Comes before the maps, so that the own group takes index 0 and morphs without a group have a
    // place to go.
    table.ResetOwnGroup("Box");
    for (const char* map : maps) table.AddMorph(map, VertexMapType::Morph, nullptr);
    return table;
}

/// The tree on one line: `Box{Face{Smile} Blink}`.
std::string Outline(const MorphTable& table, TreeNode parent = TreeNode::Root) {
    std::string text;
    for (const TreeNode node : table.Children(parent)) {
        if (!text.empty()) text += ' ';
        const int group = table.GroupOf(node);
        // A node is either a group, printed with its children by recursion, or a morph. An empty
        // group still shows, as `A{}`.
        text += group != kNone ? table.Groups[group].Name + '{' + Outline(table, node) + '}'
                               : table.Morphs[table.MorphOf(node)].ShortName();
    }
    return text;
}

TEST(MorphTable, GroupsByTheSeparatorsOfAName) {
    // Both separators split alike, so the two Face maps share a group. ".X" has nothing but a
    // leading separator and stays whole in Box, while ".a.b" makes a group with an empty name.
    // Groups stand before the morphs beside them, although Smile was added first.
    EXPECT_EQ(Outline(TableOf({"Smile", "Face:Mouth.Open", "Face.Grin", ".X", ".a.b", "L.Eye.Shut", "R.Eye.Shut"})),
              "Box{Face{Mouth{Open} Grin} {a{b}} L{Eye{Shut}} R{Eye{Shut}} Smile .X}");
}

TEST(MorphTable, KeepsTheBytesOfTheFieldOfANewGroupsName) {
    MorphTable table = TableOf({});
    // 254 letters and a character of two bytes make 256. The name keeps 255, which cuts that
    // character in half.
    table.AddGroup(std::string(254, 'g') + "\xC3\xA9", kOwnGroup);
    EXPECT_EQ(table.Groups.back().Name, std::string(254, 'g') + "\xC3");
}

TEST(MorphTable, MovesGroups) {
    // Groups are numbered Box 0, A 1, B 2, C 3, D 4. A position counts the children before the
    // move: A to 2 lands before D, and A to 1 changes nothing. A null outline means the tree stays
    // as it was, which also holds for a move ahead of Box or of Box itself, though both report
    // Done.
    const struct {
        int group, parent, position;
        const char* outline;
        MoveResult result = MoveResult::Done;
    } cases[] = {{4, 0, 0, "Box{D{d} A{B{b}} C{c}}"},
                 {1, 0, 2, "Box{C{c} A{B{b}} D{d}}"},
                 {1, 0, 99, "Box{C{c} D{d} A{B{b}}}"},
                 {2, 0, 2, "Box{A{} C{c} B{b} D{d}}"},
                 {4, 1, 0, "Box{A{D{d} B{b}} C{c}}"},
                 {1, kNone, 1, "Box{C{c} D{d}} A{B{b}}"},
                 {1, 0, 1, nullptr},
                 {1, kNone, 0, nullptr},
                 {0, 1, 0, nullptr},
                 {1, 2, 0, nullptr, MoveResult::UnderOwnChild},
                 {1, 1, 0, nullptr, MoveResult::IntoItself}};
    for (const auto& [group, parent, position, outline, result] : cases) {
        MorphTable table = TableOf({"A.B.b", "C.c", "D.d"});
        const std::string before = Outline(table);
        EXPECT_EQ(table.MoveGroup(group, parent, position), result);
        EXPECT_EQ(Outline(table), outline ? outline : before) << group << " to " << parent << " at " << position;
    }
}

TEST(MorphTable, MovesMorphs) {
    // Positions count groups too, so c at 1 comes right after G. Position 0 would put g ahead of
    // the group G; it lands between a and b, the morphs numbered 0 and 2. A move to the top level
    // leaves the morph where it is.
    const struct {
        int morph, group, position;
        const char* outline;
    } cases[] = {{3, 0, 1, "Box{G{g} c a b}"},    {0, 0, 3, "Box{G{g} b a c}"},  {0, 0, 99, "Box{G{g} b c a}"},
                 {1, 0, 0, "Box{G{} a g b c}"},   {1, 0, 3, "Box{G{} a b g c}"}, {0, 1, 1, "Box{G{g a} b c}"},
                 {0, kNone, 1, "Box{G{g} a b c}"}};
    for (const auto& [morph, group, position, outline] : cases) {
        MorphTable table = TableOf({"a", "G.g", "b", "c"});
        table.MoveMorph(morph, group, position);
        EXPECT_EQ(Outline(table), outline);
    }
}

TEST(MorphTable, RandomEditsAgreeWithAModelOfWhoHoldsWhom) {
    MorphTable table = TableOf({"a", "A.b", "A.B.c", "C.d", "C.e", "D.E.F.f"});
    // Nodes identify groups and morphs throughout, because indices may shift with an edit.
    const auto nodeOf = [&](int group) { return group == kNone ? TreeNode::Root : table.Groups.at(group).node; };
    const auto holders = [&] {
        std::map<TreeNode, TreeNode> held;
        for (const auto& group : table.Groups) held[group.node] = nodeOf(group.Parent);
        // `at` throws for a group index out of range, so a morph without a group fails the test
        // too.
        for (const auto& morph : table.Morphs) held[morph.node] = table.Groups.at(morph.GroupIndex).node;
        return held;
    };
    const TreeNode own = nodeOf(0);
    auto model = holders();
    TreeNode selected = own;
    table.Select(own);

    // The fixed seed, with remainders in place of a library distribution, gives the same edits in
    // each run.
    std::mt19937 random{7};
    const auto below = [&](int count) { return static_cast<int>(random() % count); };
    for (int step = 0; step < 20'000; ++step) {
        const int group = below(table.GroupCount());
        const int morph = below(table.MorphCount());
        // Runs from -1, which stands for the top level, to the last group.
        const int parent = below(table.GroupCount() + 1) - 1;
        const int position = below(5);
        const TreeNode node = nodeOf(group);
        const int edit = below(5);
        if (edit == 0) {
            // Climbs from the new parent to the root. Meeting the moved group on the way means it
            // would end up inside itself, and the model then stays unchanged, as it does for the
            // own group and for the place ahead of it.
            TreeNode above = nodeOf(parent);
            while (above != TreeNode::Root && above != node) above = model.at(above);
            if (above != node && node != own && (parent != kNone || position != 0)) model[node] = nodeOf(parent);
            table.MoveGroup(group, parent, position);
        } else if (edit == 1) {
            model[table.Morphs[morph].node] = node;
            table.MoveMorph(morph, group, position);
        } else if (edit == 2) {
            table.Select(selected = node);
        } else if (below(30) >= table.GroupCount()) {
            // Adding becomes rarer as groups grow in number and stops at 30, which keeps the table
            // small over all the steps.
            model[nodeOf(table.AddGroup("New", group))] = node;
        } else if (node != own) {
            // Takes the deleted group out of the model and keeps its holder, which inherits the
            // children.
            const TreeNode heir = model.extract(node).mapped();
            for (auto& [held, holder] : model) {
                // Morphs cannot lie at the top level, so those of a deleted top-level group go to
                // the own group; its subgroups do move to the top.
                if (holder == node) holder = heir == TreeNode::Root && table.MorphOf(held) != kNone ? own : heir;
            }
            if (selected == node) selected = own;
            table.DeleteGroup(group);
        }
        // Stops at the first difference, since later steps would only repeat it.
        ASSERT_EQ(holders(), model) << "at step " << step;
        ASSERT_EQ(nodeOf(0), own);
        ASSERT_EQ(nodeOf(table.SelectedGroup()), selected);
        ASSERT_EQ(table.CurrentGroup(), table.SelectedGroup());
    }
}

TEST(SavedGrouping, JoinsTheGroupsOfTheObject) {
    // A saved morph refers to its group by index, which is how three groups named Eye stay apart.
    // Index 7 does not exist, so y falls back to Box. Groups that lose their morphs vanish unless
    // they were saved. L and R name each other as parent: the loop is broken by putting R at the
    // top, and S, its own parent, goes there too.
    const struct {
        Grouping saved;
        const char* outline;
        const char* why;
    } cases[] = {
        {{}, "Box{L{Eye{x}} R{Eye{y}}}", "nothing saved"},
        {{0, {{"Box"}}, {{"L.Eye.x", 0}, {"R.Eye.y", 7}, {"Gone", 0}}}, "Box{x y}", "emptied groups go"},
        {{0, {{"Box"}, {"R", 0}, {"Eye", 1}}, {{"R.Eye.y", 2}}}, "Box{L{Eye{x}} R{Eye{y}}}", "a new map stays"},
        {{0, {{"Box"}, {"Eye", 0}, {"Eye", 0}, {"Eye", 0}}, {{"L.Eye.x", 3}, {"R.Eye.y", 1}}},
         "Box{Eye{y} Eye{} Eye{x}}",
         "namesakes stay apart"},
        {{0, {{"Box", -5}, {"L", 2}, {"R", 1}, {"S", 3}}}, "Box{} R{L{Eye{x}} Eye{y}} S{}", "bad parents"},
        {{0, {{"Head"}, {"Box", 0}}, {{"L.Eye.x", 1}, {"R.Eye.y", 0}}}, "Box{} Head{Box{x} y}", "never nests group 0"}};
    for (const auto& [saved, outline, why] : cases) {
        MorphTable table = TableOf({"L.Eye.x", "R.Eye.y"});
        MergeGrouping(table, saved);
        EXPECT_EQ(Outline(table), outline) << why;
    }
}

TEST(GroupingText, IsRefusedUnlessWholeAndSound) {
    const std::string sound = FormatGrouping(TableOf({"G.a"}));
    ASSERT_EQ(sound, "100\n2\nBox\n-1\nG\n0\n1\na\nG.a\n1\n");
    EXPECT_TRUE(ParseGrouping(sound));
    // Stops before the text that lacks only its final line break, so nothing is claimed about that
    // one.
    for (std::size_t length = 0; length < sound.size() - 1; ++length) {
        EXPECT_FALSE(ParseGrouping(sound.substr(0, length))) << length;
    }
    // Among these are more groups than the capacity, counts of -1, no group at all, a parent or
    // group index outside the list, a group as its own parent, two groups inside each other, a
    // word for a number and a number beyond 32 bits.
    for (const char* text :
         {"1\n2\nA\n-1\nB\n0\n0\n", "2000000000\n1\nA\n-1\n0\n", "9\n-1\n0\n", "9\n0\n0\n", "9\n1\nA\n-1\n-1\n",
          "9\n1\nA\n1\n0\n", "9\n1\nA\n-2\n0\n", "9\n1\nA\n0\n0\n", "9\n3\nA\n-1\nB\n2\nC\n1\n0\n",
          "9\n1\nA\n-1\n1\na\na\n1\n", "9\n1\nA\n-1\n1\na\na\n-2\n", "9\n1\nA\ntop\n0\n", "9\n99999999999\n"}) {
        EXPECT_FALSE(ParseGrouping(text)) << text;
    }
}

TEST(GroupingText, CountsThatCannotBeAreRefusedBeforeTheirRecordsAreMade) {
    const auto repeated = [](std::string_view lines, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += lines;
        return text;
    };
    const std::string groups = repeated("G\n0\n", 100'000);
    const std::string morphs = repeated("a\nG.a\n0\n", 100'000);
    // The second text really has its 100001 groups, so only the capacity of 100 rules it out. The
    // third claims 100000 but holds 80000 / 4 = 20000 records, and the fourth is a single morph
    // short.
    const struct {
        std::string text;
        const char* why;
    } cases[] = {{"20000000\n20000000\nBox\n-1\n" + groups + "0\n", "a capacity beyond any mixer"},
                 {"100\n100001\nBox\n-1\n" + groups + "0\n", "more groups than the capacity"},
                 {"100000\n100000\nBox\n-1\n" + groups.substr(0, 80'000) + "0\n", "more groups than lines"},
                 {"9\n1\nBox\n-1\n100001\n" + morphs, "more morphs than lines"},
                 {"9\n1\nBox\n-1\n2000000000\n" + morphs, "more morphs than lines could hold"}};
    for (const auto& [text, why] : cases) {
        // Read right before parsing, so that the texts themselves do not count. Less than a tenth
        // of the text's size leaves no room for the claimed records.
        const std::size_t before = standin::AllocatedBytes();
        EXPECT_FALSE(ParseGrouping(text)) << why;
        EXPECT_LT(standin::AllocatedBytes() - before, text.size() / 10) << why;
    }
}

TEST(GroupingText, ReplacesTheGroupsAndTheSelectionFollows) {
    MorphTable table = TableOf({"G.a", "G.b", "H.c"});
    table.Select(table.Groups[2].node);
    // Names end at a control character, so "H\x7fidden" becomes H, and line ends with a carriage
    // return and a space before a number are accepted. H may name a parent that is listed after
    // it. Group -1 puts b into Box, where c goes as well, being absent from the text.
    ReplaceGrouping(table, ParseGrouping("7\r\n3\r\nBox\r\n-1\r\nH\x7fidden\r\n 2\r\nMündung\tx\r\n0\r\n"
                                         "2\r\na\r\nG.a\r\n1\r\nb\r\nG.b\r\n-1\r\n")
                               .value());
    EXPECT_EQ(Outline(table), "Box{Mündung{H{a}} b c}");
    EXPECT_EQ(table.GroupCapacity, 7);
    // H was selected at index 2, and the text lists H at index 1. The next text has no H, so the
    // selection falls back to group 0.
    EXPECT_EQ(table.SelectedGroup(), 1);

    ReplaceGrouping(table, ParseGrouping("2\n2\nBox\n-1\nOther\n0\n0\n").value());
    EXPECT_EQ(table.SelectedGroup(), 0);
    EXPECT_EQ(table.CurrentGroup(), 0);
}

TEST(KeyTime, RoundsToTicksWithTiesUpward) {
    EXPECT_DOUBLE_EQ(KeyTime(1.0001), 1);
    // 3600 / 32 = 112.5 ticks, rounded up to 113; below zero, -112.5 goes up to -112. Times too
    // large for a 32-bit tick count stop at its maximum.
    EXPECT_DOUBLE_EQ(KeyTime(1.0 / 32), 113.0 / 3600);
    EXPECT_DOUBLE_EQ(KeyTime(-1.0 / 32), -112.0 / 3600);
    EXPECT_DOUBLE_EQ(KeyTime(1e300), INT32_MAX / 3600.0);
}

}  // namespace
}  // namespace satchel::morphmixer
