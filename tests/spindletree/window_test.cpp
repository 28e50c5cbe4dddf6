/*
 * Drives the SpindleTree command through a test host and checks both the rows of its tree and the
 * mesh it edits. A bone runs from its first point, the head, to its last, the tip, and hangs under
 * a bone whose tip is its head. Tests queue what the window and dialogs are to do, start the
 * command, and look at the mesh once it has returned.
 */
#include "standin/core/servers.h"
#include "standin/mesh/mesh_edit.h"
#include "standin/scene/scene_objects.h"
#include "standin/ui/components.h"
#include "standin/ui/forms.h"
#include "standin/ui/tree_pane.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Pair;

constexpr FormID kName = 0x8690;
constexpr FormID kWeightMap = 0x8401;

MeshPolygon Bone(const char* name, std::vector<int> points) {
    return {std::move(points), PolygonType::Bone, {{PolygonTag::Bone, name}}};
}

// The square in y gives each pair of different points an offset of its own, so a move by the wrong
// offset is noticed.
Vec Place(int point) { return {1.0 * point, 1.0 * point * point, -2.0 * point}; }

Mesh Skeleton(std::vector<MeshPolygon> polygons, int points = 10) {
    Mesh mesh{.polygons = std::move(polygons)};
    for (int point = 0; point < points; ++point) mesh.points.push_back(Place(point));
    return mesh;
}

void Drop(TreePane& tree, const char* name, const char* parent, std::int32_t position = 0) {
    tree.Drag(tree.Find(name), parent ? std::optional{tree.Find(parent)} : std::nullopt, position);
}

// Dialogs take their answers in the order they were queued. The lambda copies the text, which may
// be gone when the dialog opens.
void Enter(FormID control, const std::string& text, bool confirm = true) {
    OnNextDialog([=](FormPanel& form) {
        form.Set(control, text);
        return confirm;
    });
}

class SpindleTree : public testing::Test {
protected:
    // The work is queued first, since the window takes its input before the command returns.
    void Run(const std::function<void(TreePane&)>& work) {
        OnNextInput([&](st_WindowObj& window) { work(window.Tree()); });
        EXPECT_EQ(RunModellingCommand("SpindleTree", mesh), ActivateResult::Ready);
    }

    std::vector<Vec> Corners(int polygon) const {
        std::vector<Vec> corners;
        for (const int point : mesh.polygons[polygon].points) corners.push_back(mesh.points.at(point));
        return corners;
    }

    TestHost host{{.kind = HostKind::Modelling}};
    /// Points 0 and 9 are loose.
    Mesh mesh = Skeleton({Bone("A", {1, 2}), Bone("B", {2, 3}), Bone("C", {2, 4}), Bone("D", {5, 6}), Bone("E", {6, 7}),
                          Bone("F", {6, 8})});
};

// A child may come before its parent. Where two bones end at one point, the first gets the child:
// A {C} B. A ring is opened at the link that would close it, here C. A bone of one point can hang
// under another but takes no children. Other polygons get no row, so the nameless bone is Bone 0
// although it is polygon 1.
TEST_F(SpindleTree, HangsEachLinkUnderTheFirstThatEndsAtItsHead) {
    const std::pair<std::vector<MeshPolygon>, const char*> cases[] = {
        {{}, ""},
        {mesh.polygons, "A {B C} D {E F}"},
        {{Bone("C", {3, 4}), Bone("B", {2, 3}), Bone("A", {1, 2})}, "A {B {C}}"},
        {{Bone("A", {1, 3}), Bone("B", {2, 3}), Bone("C", {3, 4})}, "A {C} B"},
        {{Bone("A", {1, 2}), Bone("B", {2, 3}), Bone("C", {3, 1})}, "C {A {B}}"},
        {{Bone("Loop", {1, 1}), Bone("A", {1, 2})}, "Loop {A}"},
        {{Bone("None", {}), Bone("Dot", {1}), Bone("A", {1, 2}), Bone("Tip", {2})}, "None Dot A {Tip}"},
        {{{{1, 2}}, {{2, 3}, PolygonType::Bone}}, "Bone 0"},
    };
    for (const auto& row : cases) {
        mesh = Skeleton(row.first);
        Run([&](TreePane& tree) { EXPECT_EQ(tree.Outline(), row.second); });
    }
}

TEST_F(SpindleTree, AttachingMovesEachPointOfTheChainOnceAndRemovesOnlyTheOldHead) {
    Run([](TreePane& tree) {
        Drop(tree, "D", "A");
        EXPECT_EQ(tree.Outline(), "A {B C D {E F}}");
    });
    // D's head goes from point 5 to point 2 and its chain follows. Point 6 belongs to D, E and F
    // yet moves once. Point 5 is then unused and goes, so later points move down by one and D
    // becomes {2, 5}.
    const Vec offset = Place(2) - Place(5);
    EXPECT_THAT(mesh.points, ElementsAre(Place(0), Place(1), Place(2), Place(3), Place(4), Place(6) + offset,
                                         Place(7) + offset, Place(8) + offset, Place(9)));
    EXPECT_THAT(mesh.polygons[3].points, ElementsAre(2, 5));
}

TEST_F(SpindleTree, AttachingKeepsAHeadThatAnyPolygonStillUses) {
    // This polygon still uses point 5, D's head, so the point must survive and stay in place.
    mesh.polygons.push_back({{0, 5, 9}});
    Run([](TreePane& tree) {
        Drop(tree, "D", "C");
        Drop(tree, "B", "F");
        Drop(tree, "C", "A");
        EXPECT_EQ(tree.Outline(), "A {C {D {E F {B}}}}");
    });
    // F's tip after D's chain moved from point 5 to point 4. B then starts there with its length
    // and direction unchanged. Dropping C on the parent it already has moves nothing.
    const Vec tip = Place(8) + Place(4) - Place(5);
    EXPECT_EQ(mesh.points.size(), 10U);
    EXPECT_THAT(Corners(1), ElementsAre(tip, tip + Place(3) - Place(2)));
    EXPECT_THAT(Corners(6), ElementsAre(Place(0), Place(5), Place(9)));
}

// Point 2 stays with A, and C still hangs there. B gets a copy of it as point 10, at the same
// position.
TEST_F(SpindleTree, DetachingGivesTheLinkAHeadOfItsOwn) {
    Run([](TreePane& tree) {
        Drop(tree, "B", nullptr);
        EXPECT_EQ(tree.Outline(), "A {C} B D {E F}");
    });
    EXPECT_EQ(mesh.points.size(), 11U);
    EXPECT_THAT(mesh.polygons[0].points, ElementsAre(1, 2));
    EXPECT_THAT(mesh.polygons[1].points, ElementsAre(10, 3));
    EXPECT_EQ(mesh.points[10], Place(2));
}

TEST_F(SpindleTree, DropsThatMakeNoSkeletonChangeNothing) {
    mesh.polygons.insert(mesh.polygons.end(), {Bone("Tip", {3}), Bone("Dot", {0}), Bone("G", {9, 7})});
    const Mesh before = mesh;
    Run([](TreePane& tree) {
        // A cannot go under itself or its own child. Bones of one point neither move nor take a
        // child. G ends at point 7, E's tip, so it would move along with the very chain that is to
        // hang from it.
        const std::pair<const char*, const char*> drops[] = {
            {"A", "A"}, {"A", "B"}, {"Tip", "D"}, {"Tip", nullptr}, {"Dot", nullptr}, {"D", "Tip"}, {"D", "G"}};
        for (const auto& [name, parent] : drops) Drop(tree, name, parent);
        EXPECT_EQ(tree.Outline(), "A {B {Tip} C} D {E F} Dot G");
    });
    EXPECT_EQ(mesh.points, before.points);
    for (std::size_t i = 0; i < mesh.polygons.size(); ++i) {
        EXPECT_EQ(mesh.polygons[i].points, before.polygons[i].points);
    }
}

TEST_F(SpindleTree, OrderAndFoldingLastUntilTheNextClick) {
    Run([](TreePane& tree) {
        Drop(tree, "D", nullptr, 0);
        tree.Expand(tree.Find("A"), false);
        EXPECT_EQ(tree.Outline(), "D {E F} A");
        // The click brings back polygon order and open rows, and selects D.
        tree.Click(tree.Find("D"));
        EXPECT_EQ(tree.Outline(), "A {B C} D {E F}");
        EXPECT_THAT(tree.SelectedRows(), ElementsAre(tree.Find("D")));
    });
}

TEST_F(SpindleTree, ADropBehindTheFirstRowLandsSecondAndALongNameIsCut) {
    mesh = Skeleton({Bone("A", {1, 2}), Bone(std::string(150, 'n').c_str(), {3, 4}), Bone("C", {5, 6})});
    Run([](TreePane& tree) {
        // Position 3 puts A second, not last. The 150 bytes of the name are cut to 99.
        Drop(tree, "A", nullptr, 3);
        EXPECT_EQ(tree.Outline(), std::string(99, 'n') + " A C");
    });
}

TEST_F(SpindleTree, ALongNameKeepsNoHalfOfACharacter) {
    // 98 bytes and a 2-byte character make 100, one more than a row shows. The whole character
    // goes, not just its second byte.
    mesh = Skeleton({Bone((std::string(98, 'n') + "\xC3\xA9").c_str(), {1, 2})});
    Run([](TreePane& tree) { EXPECT_EQ(tree.Outline(), std::string(98, 'n')); });
}

TEST_F(SpindleTree, ARenameSurvivesLaterClicksAndAnEmptyOrCancelledOneChangesNothing) {
    const std::string longName(79, 'n');
    OnNextDialog([](FormPanel& form) {
        EXPECT_EQ(form.Title(), "Rename Spindle");
        EXPECT_THAT(form.controls, ElementsAre(kName));
        EXPECT_EQ(form.Label(kName), "Name");
        EXPECT_EQ(form.elements.at(kName).controlClass, "string");
        EXPECT_EQ(form.Text(kName), "A");
        form.Set(kName, "Hip");
        return true;
    });
    // Answers for B, C and D: empty, cancelled, and 82 characters, of which 79 are kept.
    Enter(kName, "");
    Enter(kName, "Cancelled", false);
    Enter(kName, longName + "cut");
    Run([&](TreePane& tree) {
        for (const char* name : {"A", "B", "C", "D"}) tree.DoubleClick(tree.Find(name));
        EXPECT_EQ(tree.Outline(), "Hip {B C} " + longName + " {E F}");
    });
    // A rename writes the Part tag as well; B, left alone, gets none.
    EXPECT_THAT(mesh.polygons[0].tags, ElementsAre(Pair(PolygonTag::Bone, "Hip"), Pair(PolygonTag::Part, "Hip")));
    EXPECT_THAT(mesh.polygons[1].tags, ElementsAre(Pair(PolygonTag::Bone, "B")));
    EXPECT_EQ(mesh.polygons[3].tags[PolygonTag::Bone], longName);
}

TEST_F(SpindleTree, ANameOrWeightMapGivenInAFormKeepsTheBytesOfItsField) {
    const std::string e = "\xC3\xA9";
    const std::string weightMap = std::string(78, 'w') + e + 'x';
    AddSceneObject("Skin", {{std::make_shared<Mesh>(Mesh{.maps = {{VertexMapType::Weight, weightMap, {}}}})}});
    Enter(kName, std::string(78, 'n') + e + 'x');
    Enter(kWeightMap, weightMap);
    Run([](TreePane& tree) {
        tree.DoubleClick(0, 0);
        tree.DoubleClick(0, 1);
    });
    // 78 letters and the first byte of the 2-byte character fill 79 bytes. Unlike the rows, the
    // tags keep the half character.
    const std::string name = std::string(78, 'n') + "\xC3";
    EXPECT_EQ(mesh.polygons[0].tags[PolygonTag::Bone], name);
    EXPECT_EQ(mesh.polygons[0].tags[PolygonTag::Part], name);
    EXPECT_EQ(mesh.polygons[0].tags[PolygonTag::BoneWeight], std::string(78, 'w') + "\xC3");
}

TEST_F(SpindleTree, OffersTheWeightMapsOrAsksForAName) {
    Mesh skin{.maps = {{VertexMapType::Weight, "Arm", {}}, {VertexMapType::Morph, "Smile", {}}}};
    AddSceneObject("Skin", {{std::make_shared<Mesh>(std::move(skin))}});
    mesh.polygons[2].tags[PolygonTag::BoneWeight] = "Old";
    OnNextDialog([](FormPanel& form) {
        EXPECT_EQ(form.Title(), "Select Weight Map");
        EXPECT_THAT(form.controls, ElementsAre(kWeightMap));
        EXPECT_EQ(form.Label(kWeightMap), "Weight Map Name");
        EXPECT_EQ(form.elements.at(kWeightMap).controlClass, "sPresetText");
        EXPECT_THAT(form.Choices(kWeightMap), ElementsAre("Arm", "(new)"));
        form.Set(kWeightMap, "Arm");
        return true;
    });
    OnNextDialog([](FormPanel& form) {
        EXPECT_EQ(form.Title(), "Set Bone Weight Map");
        EXPECT_EQ(form.Text(kName), "Old");
        form.Set(kName, "Leg");
        return true;
    });
    Run([](TreePane& tree) {
        // Column 1 is the weight map. B picks from a list that leaves out the morph and ends with
        // (new).
        tree.DoubleClick(1, 1);
        // Without scene objects there is nothing to list, so the dialog asks for a name and starts
        // with the present one.
        Options().withheld = {SceneObjects::kName};
        tree.DoubleClick(2, 1);
        // Without forms no dialog opens and D stays without a map. The assignment also gives the
        // scene objects back.
        Options().withheld = {FormFuncs::kName};
        tree.DoubleClick(3, 1);
        EXPECT_THAT(tree.Cells(1), ElementsAre("--", "Arm", "Leg", "--", "--", "--"));
    });
    EXPECT_EQ(mesh.polygons[1].tags[PolygonTag::BoneWeight], "Arm");
    EXPECT_EQ(mesh.polygons[2].tags[PolygonTag::BoneWeight], "Leg");
}

TEST_F(SpindleTree, FitsItsTreeToTheWindowScrollsItAndEndsOnEscapeOrClose) {
    Run([](TreePane& tree) {
        st_WindowObj& window = *tree.window;
        EXPECT_EQ(window.title, "Spindle Tree");
        EXPECT_THAT(tree.Titles(), ElementsAre("Spindles", "Weight Map"));
        EXPECT_THAT(tree.columns,
                    ElementsAre(Field(&TreePane::Column::width, 0.6), Field(&TreePane::Column::width, 0.4)));
        tree.Click(0);
        tree.Click(1, 0, kQualifierControl);
        EXPECT_THAT(tree.SelectedRows(), ElementsAre(1)) << "one row at a time";
        // The tree stays 160 high even in a window this low. Its width is what the container
        // leaves beside the 17 pixels of the scroller.
        window.Resize(600, 10);
        const std::int32_t room = ICompContainerRegion(&window.Buttons()).width;
        EXPECT_EQ(tree.box, (PixelBox{0, 0, room - 17, 160}));
        EXPECT_EQ(window.Scroller(Orientation::Vertical).box, (PixelBox{room - 17, 0, 17, 159}));
        window.Scroller(Orientation::Vertical).ScrollTo(4);
        EXPECT_EQ(tree.topItem, 4);
        window.Key('x');
        EXPECT_TRUE(window.open);
        window.Key(KeyEscape);
        EXPECT_FALSE(window.open);
    });
    Run([](TreePane& tree) {
        tree.window->Buttons().Press("Close");
        EXPECT_FALSE(tree.window->open);
    });
    EXPECT_EQ(Activate("CommandSequence", "SpindleTree", 2, nullptr), ActivateResult::WrongVersion);
}

TEST_F(SpindleTree, GoesOnWhenTheHostRefusesAnEditOrAPoint) {
    Enter(kName, "Hip");
    Run([](TreePane& tree) {
        // Fails the very next allocation. Without a point for its new head, B has to stay where it
        // is.
        AllocationFault().After(0);
        Drop(tree, "B", nullptr);
        EXPECT_EQ(tree.Outline(), "A {B C} D {E F}") << "no new head";
        // The move itself succeeds: D is still under B after the later drop and click.
        AllocationFault().After(0);
        Drop(tree, "D", "B");
        EXPECT_EQ(tree.Outline(), "A {B {D {E F}} C}") << "no edit to rebuild from";
        Drop(tree, "E", "C");
        AllocationFault().After(0);
        tree.DoubleClick(0);
        tree.Click(0);
        EXPECT_EQ(tree.Outline(), "Hip {B {D {F}} C {E}}");
    });
}

TEST_F(SpindleTree, LeavesNothingBehindWhenItCannotOpen) {
    for (int successes = 0; successes < 6; ++successes) {
        // Refuses the first to the sixth allocation in turn. Cancel must find no fault still
        // waiting, so each one was reached. Run is no use here, as it expects the command to
        // succeed.
        AllocationFault().After(successes);
        RunModellingCommand("SpindleTree", mesh);
        EXPECT_FALSE(AllocationFault().Cancel());
        EXPECT_THAT(Windows(), IsEmpty());
    }
}

TEST_F(SpindleTree, MovesAChainOfTenThousandLinks) {
    constexpr int kLinks = 10'000;
    mesh = Skeleton({Bone("Root", {0, 1})}, kLinks + 3);
    for (int i = kLinks; i-- > 0;) mesh.polygons.push_back(Bone(i == 0 ? "Chain" : "Link", {i + 2, i + 3}));
    Run([=](TreePane& tree) {
        Drop(tree, "Chain", "Root");
        // Root has depth 0 and Chain 1, so the last of 10,000 links is at depth 10,000. A walk
        // that calls itself for each level would nest that deep.
        EXPECT_EQ(tree.rows.back().depth, int{kLinks});
    });
    EXPECT_EQ(mesh.points.back(), Place(kLinks + 2) + Place(1) - Place(2));
}

}  // namespace
}  // namespace standin
