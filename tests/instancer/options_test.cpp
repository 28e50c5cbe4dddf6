/*
 * These tests drive the options window of an instance generator as a user would, through a
 * simulated host: they press menu entries, click tree cells and write form controls, then compare
 * what the window shows, what is saved and what an evaluation produces. The fixture opens the
 * window for a generator on a two-quad ground, and both suites are aliases of that fixture. Edits
 * made through the form go to the rows selected in the tree, so a test adds entries and selects
 * rows before it sets values. Update requests collect in the host until they are taken, which is
 * why tests often drain them just before the step they measure.
 */
#include <set>

#include "host/text_encoding.h"
#include "standin/core/topics.h"
#include "standin/drivers/instancer.h"
#include "standin/mesh/mesh.h"
#include "standin/nodes/nodes.h"
#include "standin/scene/parameters.h"
#include "standin/ui/components.h"
#include "standin/ui/display.h"
#include "standin/ui/forms.h"
#include "standin/ui/tree_pane.h"
#include "tests/harness/test_host.h"
#include "tests/instancer/generator_data.h"

namespace standin {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// The values double as indexes into the tree's columns and cells, so their order must match the
// titles that ShowsItsColumnsAndMenus expects, from the check mark at 0 to the weight at 6.
enum Column { kActive, kColor, kDrawMode, kTransform, kHierarchy, kItemColumn, kWeightColumn };

// clang-format off
enum : FormID {
    // Raw control IDs of the form. Their numeric order matters too:
    // EachTypeShowsItsOwnSettingsAndAlignments takes the IDs from kMaxPoints up to, but not
    // including, kPreview as the settings that depend on the type.
    kType = 0x8001, kAlignment = 0x8002, kUseNodes = 0x8003, kEditNodes = 0x8004, kParentStop = 0x8005,
    kWeight = 0x8007, kScaleMode = 0x800b, kAreaScale = 0x800c, kScale = 0x8010, kScaleMin = 0x8012, kStretchMode = 0x8015,
    kRotationMode = 0x801c, kTarget = 0x8024, kTargetMode = 0x8025, kTargetAxis = 0x8026, kOffsetMode = 0x8028,
    kOffset = 0x802a, kMaxPoints = 0x802e, kPointCount = 0x802f, kMaxPolygons = 0x8030, kPolygonCount = 0x8031,
    kPolygonSurfaces = 0x8032, kScatterCount = 0x8033, kSpread = 0x8034, kRelax = 0x8035, kScatterSurfaces = 0x8036,
    kXInstances = 0x8037, kRadialCount = 0x803d, kRadialAxis = 0x803e, kPathCount = 0x8043, kSplineCount = 0x804d,
    kSplineSeparation = 0x804f, kSplineDistribute = 0x8050, kPreview = 0x8052, kSeed = 0x8053, kTimeSlices = 0x8054,
};
// clang-format on

const std::string kCheck = "\x03(i:MIMG_CHECKMARK)";

/// Two quads: "Lawn" on the left and "Path" on the right.
Mesh Garden() {
    // Two cells by one give 3 x 2 = 6 points and 2 polygons. TheNextEvaluationShowsWhatWasEdited
    // counts on both numbers, and the scatter test counts on the right quad lying at x >= 0.
    Mesh mesh = GridMesh(2, 1, 4, 2);
    mesh.polygons[0].tags[PolygonTag::Surface] = "Lawn";
    mesh.polygons[1].tags[PolygonTag::Surface] = "Path";
    return mesh;
}

// Must be called before the click that opens the menu, because it only installs the answer. The
// choice is an index into the menu's items; -1 and an index past the end stand for making no valid
// choice.
void ChooseInMenu(std::int32_t choice) {
    OnNextMenu([choice](const auto&, std::int32_t) { return choice; });
}

// Members are initialised in order of declaration and before the constructor's body runs, so the
// scene exists when the generator is made from ground.id, and the generator exists when its window
// is opened.
class OpenWindow : public HostTest {
protected:
    OpenWindow() { EXPECT_EQ(generator.OpenOptions(), nullptr); }

    // The first window is the fixture's own. While a second generator is open, its window is at
    // index 1; once the fixture's generator is destroyed, a newly opened one takes index 0 and
    // these helpers act on it.
    static st_WindowObj& Window() { return *Windows().at(0); }
    static TreePane& Tree() { return Window().Tree(); }
    static FormPanel& Form() { return Window().Form(); }
    static std::vector<std::string> Items() { return Tree().Cells(kItemColumn); }
    static void Edit(const char* command) { Window().Component("Edit").Choose(command); }

    static void Add(std::initializer_list<const char*> names) {
        for (const char* name : names) Window().Component("Add").Choose(name);
    }

    /// The last row becomes the primary one.
    static void Select(std::initializer_list<int> rows) {
        // A click far below the last row clears the selection, so Select({}) leaves nothing
        // selected. The control clicks that follow then add one row at a time without dropping the
        // earlier ones.
        Tree().Click(1000);
        for (const int row : rows) Tree().Click(row, kItemColumn, kQualifierControl);
    }

    /// Whether an evaluation was asked for since the last call.
    bool Updated() const {
        // Taking the requests empties the host's list, so a bare call to Updated() serves to
        // discard what the setup caused. Each request must name this generator; with a second
        // generator at work, drain through TakeUpdateRequests() instead.
        const auto requests = TakeUpdateRequests();
        EXPECT_THAT(requests, Each(UpdateRequest{"InstancerHandler", generator.Get()}));
        return !requests.empty();
    }

    // Evaluates afresh on every call, so the result reflects edits made since the last one. It
    // takes the first motion sample of each instance, and at() throws if an instance has none.
    std::vector<Vec> Positions() {
        generator.Evaluate();
        std::vector<Vec> positions;
        for (const Instance& instance : generator.Instances()) positions.push_back(instance.samples.at(0).position);
        return positions;
    }

    // The order of creation is the order in which the object menus list them. The generator sits
    // on the ground, so "msg_Self" stands for Ground, and the light is there to show where
    // non-objects are refused or accepted.
    Item& ground = AddObject("Ground", Garden());
    Item& oak = AddObject("Oak", CubeMesh(1));
    Item& elm = AddObject("Elm", CubeMesh(1));
    Item& ash = AddObject("Ash", CubeMesh(1));
    Item& sun = AddItem(ItemType::Light, "Sun");
    Instancer generator{"InstanceGenerator", ground.id};
};

using OptionsWindow = OpenWindow;
using OptionsForm = OpenWindow;

// A size of 10 x 10 is raised to the minimum of 578 x 582. At 800 x 700 the left part ends at x =
// 516 (5 + 511, 263 + 253 and 497 + 19), the list ends at y = 695, and the form fills the last 276
// pixels from x = 524.
TEST_F(OptionsWindow, IsArrangedForItsSize) {
    EXPECT_EQ(Window().title, "msg_PluginName - Ground");
    Window().Resize(10, 10);
    EXPECT_EQ(Window().size, (st_WindowObj::Size{578, 582}));

    Window().Resize(800, 700);
    EXPECT_EQ(Window().Component("Group").box, (PixelBox{5, 5, 511, 19}));
    EXPECT_EQ(Window().Component("Add").box, (PixelBox{5, 29, 253, 19}));
    EXPECT_EQ(Window().Component("Edit").box, (PixelBox{263, 29, 253, 19}));
    EXPECT_EQ(Tree().box, (PixelBox{5, 53, 490, 642}));
    EXPECT_EQ(Window().Scroller(Orientation::Vertical).box, (PixelBox{497, 53, 19, 642}));
    // The form's pane is looked up by the panel it holds, so the test does not depend on the order
    // of the panes.
    EXPECT_EQ((*std::ranges::find(Window().panes, &Form(), &st_WinPane::form))->box, (PixelBox{524, -1, 276, 690}));
    EXPECT_EQ(Tree().columns[kHierarchy].width, 24);
    EXPECT_EQ(Tree().columns[kWeightColumn].width, 47);
}

TEST_F(OptionsWindow, ShowsItsColumnsAndMenus) {
    EXPECT_THAT(Tree().Titles(),
                ElementsAre(kCheck, "\x03(i:MIMG_SWATCH)", "\x03(i:MIMG_VISI)", "\x03(i:MIMG_TRANSFORM)",
                            "\x03(i:MIMG_HIERARCHY)", "msg_Item", "msg_Weight"));

    const st_IComp& add = Window().Component("Add");
    const st_IComp& edit = Window().Component("Edit");
    EXPECT_EQ(Shown(add.popup.title), "msg_AddObject");
    EXPECT_EQ(Shown(edit.popup.title), "msg_Edit");
    for (const st_IComp* popup : {&add, &edit}) {
        EXPECT_EQ(popup->integers.at(ComponentInteger::TextEncoding), static_cast<std::int32_t>(TextEncoding::Legacy));
    }
    const std::vector<std::string> commands = edit.Items();
    EXPECT_THAT(commands,
                ElementsAre("msg_RemoveSelected", "msg_RemoveAll", "msg_ReplaceObject", "msg_AddFromStage",
                            "msg_RemoveFromStage", "msg_ReplaceFromStage", "msg_CopySettings", "msg_PasteSettings"));
    std::vector<std::uint32_t> flags;
    // The flags come from the popup's own callback, asked once per command index with the popup's
    // data. Only the three commands in the middle, which work on the scene's selection, yield 1.
    for (std::int32_t i = 0; i < std::ssize(commands); ++i) flags.push_back(edit.popup.flag(edit.popup.data, i));
    EXPECT_THAT(flags, ElementsAre(0, 0, 0, 1, 1, 1, 0, 0)) << "those that act on the scene's selection";
    const std::vector<std::string> objects{"Ground", "Oak", "Elm", "Ash", "msg_Self"};
    for (const std::string& command : commands) {
        // Only the replace command opens a submenu. It offers the same list as the Add menu, so
        // the light is missing from it.
        EXPECT_EQ(edit.SubmenuItems(command), command == "msg_ReplaceObject" ? objects : std::vector<std::string>{})
            << command;
    }
}

// Forty rows give the list something to scroll. Both a finished scroll and tracking move the top
// row, while a press carrying the value 3 leaves it at 20.
TEST_F(OptionsWindow, ItsScrollerScrollsTheList) {
    for (int i = 0; i < 40; ++i) Add({"Oak"});
    st_IComp& scroller = Window().Scroller(Orientation::Vertical);
    EXPECT_TRUE(scroller.tracks);
    EXPECT_EQ(scroller.label, "");
    scroller.ScrollTo(12);
    EXPECT_EQ(Tree().topItem, 12);
    scroller.Send(ComponentEvent::Tracking, 20);
    EXPECT_EQ(Tree().topItem, 20);
    scroller.Send(ComponentEvent::Pressed, 3);
    EXPECT_EQ(Tree().topItem, 20);
}

// The state topic hides the window with 0 and shows it again with 1, but a window the user closed
// stays closed on 1. Reopening must bring back the same window object, with its size and selected
// rows.
TEST_F(OptionsWindow, KeepsItsSizeAndSelectionWhileClosedOrHidden) {
    Add({"Oak", "Elm", "Ash"});
    Select({2, 0});
    Window().Resize(800, 700);
    Window().Close();
    SendTopic(kWindowStateTopic, 1);
    EXPECT_FALSE(Window().open) << "the user closed it";

    generator.OpenOptions();
    char sender[] = "Another window";
    // The same message with a different sender's name attached must not hide this window; the one
    // without a sender, two lines on, does.
    SendTopic(kWindowStateTopic, 0, sender);
    EXPECT_TRUE(Window().open);
    SendTopic(kWindowStateTopic, 0);
    EXPECT_FALSE(Window().open);
    SendTopic(kWindowStateTopic, 1);

    EXPECT_THAT(Windows(), SizeIs(1));
    EXPECT_TRUE(Window().open);
    EXPECT_EQ(Window().size, (st_WindowObj::Size{800, 700}));
    EXPECT_THAT(Tree().SelectedRows(), ElementsAre(0, 2));
    // Select({2, 0}) clicked row 0 last, so row 0 is the primary row although row 2 was selected
    // first.
    EXPECT_EQ(TreePanePrimary(&Tree()), Tree().rows[0].handle);
}

TEST_F(OptionsWindow, LeavesNothingBehindWhenItIsDestroyedOrCannotBeMade) {
    Add({"Oak"});
    Select({0});
    Edit("msg_CopySettings");
    // Destroying the generator must take its window along, even with a row selected and settings
    // copied.
    generator.Destroy();
    EXPECT_THAT(Windows(), IsEmpty());

    Instancer other{"InstanceGenerator", ground.id};
    // Makes the allocation after 0, 1, ... 8 successful ones fail, so that opening breaks off at
    // nine successive points. Each time the error text must come back and no half-made window may
    // remain; the attempt after the loop, with no fault armed, must then succeed.
    for (int successes = 0; successes < 9; ++successes) {
        AllocationFault().After(successes);
        EXPECT_STREQ(other.OpenOptions(), "Out of memory") << successes;
        EXPECT_THAT(Windows(), IsEmpty());
    }
    EXPECT_EQ(other.OpenOptions(), nullptr);
    // With the form closed while the window stays open, adding and selecting must still work,
    // although selecting a row normally refreshes the form.
    Form().Close();
    Add({"Oak"});
    Select({0});
}

// The window needs an object to work on, so a generator on a light gets an error text in place of
// a window. Activation is refused separately for interface version 3, and for version 4 when the
// host withholds the form service.
TEST_F(OptionsWindow, NeedsAnObjectAndForms) {
    const Instancer onLight{"InstanceGenerator", sun.id};
    EXPECT_STREQ(onLight.OpenOptions(), "Invalid ItemID");

    InterfaceRecord record{.instance = generator.Get()};
    EXPECT_EQ(Activate("InstancerInterface", "InstanceGenerator", 3, &record), ActivateResult::WrongVersion);
    Options().withheld = {FormFuncs::kName};
    EXPECT_EQ(Activate("InstancerInterface", "InstanceGenerator", 4, &record), ActivateResult::MissingService);
}

// A new entry starts active, drawn as a box, in world space, without its hierarchy and at a weight
// of 100%. The name typed for the group shows up in the generator's description.
TEST_F(OptionsWindow, AddsObjectsAndNamesTheGroup) {
    EXPECT_THAT(Window().Component("Add").Items(), ElementsAre("Ground", "Oak", "Elm", "Ash", "msg_Self"));
    Add({"Elm", "msg_Self"});
    EXPECT_TRUE(Updated());
    EXPECT_THAT(Items(), ElementsAre("Elm", "Ground"));
    EXPECT_THAT(Tree().rows[0].cells,
                ElementsAre(kCheck, "\x03(i:MIMG_SWATCH, 160)", "\x03(i:MIMG_BBOX)", "msg_W", "", "Elm", "100.0%"));

    Window().Component("Group").Type("Trees");
    EXPECT_THAT(generator.Describe(), testing::StartsWith("IG: Trees"));
}

// The first click on an unselected row only selects it and asks for no evaluation. A click in a
// row already selected changes its cell, and with it those of the other selected rows.
TEST_F(OptionsWindow, AClickSelectsARowAndASecondActsOnAllThatAreSelected) {
    Add({"Oak", "Elm", "Ash"});
    Updated();
    Tree().Click(0, kActive);
    EXPECT_FALSE(Updated());
    Tree().Click(0, kActive);
    EXPECT_THAT(Tree().Cells(kActive), ElementsAre("", kCheck, kCheck));
    EXPECT_TRUE(Updated());

    Select({2, 0});
    // Row 0 is primary and inactive while row 2 is active. The new state is the opposite of the
    // primary row's, so both become active; flipping each row on its own would have switched row 2
    // off.
    Tree().Click(2, kActive);
    Tree().Click(2, kHierarchy);
    EXPECT_THAT(Tree().Cells(kActive), Each(kCheck)) << "the opposite of the primary row";
    EXPECT_THAT(Tree().Cells(kHierarchy), ElementsAre(kCheck, "", kCheck));
    EXPECT_THAT(Tree().SelectedRows(), ElementsAre(0, 2));
}

// The cases build on one another: the second sets the draw mode to 6, which is why the third
// expects 6 as the current choice. Reordering them would break those expectations.
TEST_F(OptionsWindow, ColumnMenusChangeTheSelectionOnlyForANewChoice) {
    struct Case {
        Column column;
        std::int32_t count, current, choice;
        const char* item;
        const char* cell;
    };
    const Case cases[] = {{kColor, 15, 9, 14, "\x03(i:MIMG_SWATCH, 166) \x03(m:1194)", "\x03(i:MIMG_SWATCH, 166)"},
                          {kDrawMode, 7, 2, 6, "\x03(i:MIMG_TSLD) \x03(m:1046)", "\x03(i:MIMG_TSLD)"},
                          {kDrawMode, 7, 6, 1, "\x03(i:MIMG_BULLET1) msg_Point", "\x03(i:MIMG_BULLET1)"},
                          {kTransform, 3, 0, 2, "msg_Parent", "msg_P"}};
    Add({"Oak", "Elm", "Ash"});
    Select({0, 1});
    for (const Case& c : cases) {
        const auto before = Tree().Cells(c.column);
        Updated();
        // Picking the current value, cancelling with -1 and returning an index one past the end
        // must all leave the entries alone and ask for no evaluation.
        for (const std::int32_t choice : {c.current, -1, c.count}) {
            ChooseInMenu(choice);
            Tree().Click(0, c.column);
        }
        EXPECT_FALSE(Updated());

        OnNextMenu([&](const std::vector<std::string>& items, std::int32_t current) {
            EXPECT_THAT(items, SizeIs(c.count));
            EXPECT_EQ(items.at(c.choice), c.item);
            EXPECT_EQ(current, c.current);
            return c.choice;
        });
        Tree().Click(0, c.column);
        // Rows 0 and 1 are selected and both take the choice; row 2 must keep the cell it had
        // before.
        EXPECT_THAT(Tree().Cells(c.column), ElementsAre(c.cell, c.cell, before[2]));
        EXPECT_TRUE(Updated());
    }
}

// Each row gets a different source for its weight: a plain number, shown as a percentage with one
// decimal (0.256 gives 25.6%), an envelope, a texture and a node connection.
TEST_F(OptionsWindow, TheWeightColumnTellsWhatDrivesTheWeight) {
    Add({"Oak", "Elm", "Ash", "Oak"});
    Select({0});
    Form().Set(kWeight, 0.256);
    Select({1});
    Form().Parameter(kWeight).Animate(Track::Keyed({{0, {1, 1, 1}}}));
    Select({2});
    Form().Parameter(kWeight).SetTexture([](double, const SpotRecord*) { return Vec{}; });
    // Each entry has its own node editor, and the last one belongs to the entry added last. The
    // connection therefore shows in the fourth row, which is never selected here.
    NodeEditor& nodes = *NodeEditors().back();
    nodes.Connect(nodes.AddConstant(2), nodes.Input("Weight"));
    EXPECT_THAT(Tree().Cells(kWeightColumn), ElementsAre("25.6%", "msg_E", "msg_T", "msg_N"));
}

TEST_F(OptionsWindow, EditCommandsChangeTheList) {
    struct Case {
        const char* command;
        std::vector<int> rows;
        std::vector<QZItemID> stage;
        std::vector<std::string> items;  ///< None when nothing is to happen.
    };
    // Each case starts from Oak, Oak, Elm, Oak. Adding from the scene skips the light, and
    // removing goes by item, so one selected oak takes out all three Oak rows. Replacing touches
    // just row 1, the last one clicked, and uses the first scene item, which may be a light; with
    // nothing selected in the scene the row is dropped.
    const Case cases[] = {
        {"msg_RemoveSelected", {1, 0, 2}, {}, {"Oak"}},
        {"msg_RemoveSelected", {}, {}, {}},
        {"msg_AddFromStage", {}, {sun.id, ash.id}, {"Oak", "Oak", "Elm", "Oak", "Ash"}},
        {"msg_AddFromStage", {}, {sun.id}, {}},
        {"msg_RemoveFromStage", {0}, {oak.id}, {"Elm"}},
        {"msg_RemoveFromStage", {0}, {sun.id}, {}},
        {"msg_ReplaceFromStage", {2, 1}, {sun.id, ash.id}, {"Oak", "Sun", "Elm", "Oak"}},
        {"msg_ReplaceFromStage", {2}, {}, {"Oak", "Oak", "Oak"}},
        {"msg_ReplaceFromStage", {}, {ash.id}, {}},
        {"msg_ReplaceObject", {0}, {}, {}},
        {"msg_PasteSettings", {0}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Starts every case with a fresh list and no selected rows, since neither clearing nor
        // adding selects anything. That is why plain control clicks are enough below.
        Edit("msg_RemoveAll");
        EXPECT_THAT(Items(), IsEmpty());
        Add({"Oak", "Oak", "Elm", "Oak"});
        const auto before = Items();
        for (const int row : c.rows) Tree().Click(row, kItemColumn, kQualifierControl);
        SelectItems(c.stage);
        // Discards the requests that building the list caused, so that the check after the command
        // sees the command's own.
        Updated();

        Edit(c.command);
        // A case without expected items must leave the list as it was and ask for no evaluation;
        // any other must do both, change it and ask.
        EXPECT_EQ(Items(), c.items.empty() ? before : c.items);
        EXPECT_EQ(Updated(), !c.items.empty());
    }

    Select({});
    Updated();
    Window().Component("Edit").Choose("msg_ReplaceObject", "Ash");
    EXPECT_THAT(Items(), ElementsAre("Oak", "Oak", "Elm", "Oak")) << "with no row to replace";
    EXPECT_FALSE(Updated());

    // Row 1 was clicked last, so Ash goes there and row 3 stays an Oak. After the second
    // replacement the changed row must still be the selected one.
    Select({3, 1});
    Window().Component("Edit").Choose("msg_ReplaceObject", "Ash");
    Select({2});
    Window().Component("Edit").Choose("msg_ReplaceObject", "msg_Self");
    EXPECT_THAT(Items(), ElementsAre("Oak", "Ash", "Ground", "Oak"));
    EXPECT_THAT(Tree().SelectedRows(), ElementsAre(2));
}

// Without the host's interface information the scene's selection cannot be read, so these three
// commands do nothing, even with a row selected. Commands that depend on the tree alone keep
// working.
TEST_F(OptionsWindow, CommandsOnTheScenesSelectionWaitForAHostThatTellsIt) {
    Add({"Oak", "Elm"});
    SelectItems({ash.id});
    Options().withheld = {InterfaceInfo::kName};
    Select({0});
    Updated();
    for (const char* command : {"msg_AddFromStage", "msg_RemoveFromStage", "msg_ReplaceFromStage"}) {
        Edit(command);
        EXPECT_THAT(Items(), ElementsAre("Oak", "Elm")) << command;
        EXPECT_FALSE(Updated()) << command;
    }
    Edit("msg_RemoveSelected");
    EXPECT_THAT(Items(), ElementsAre("Elm"));
    EXPECT_TRUE(Updated());
}

TEST_F(OptionsWindow, ACommandThatRunsOutOfMemoryPartOfTheWayStillShowsWhatItDid) {
    Add({"Oak"});
    bool partly = false;
    // Lets one more allocation succeed on each round until the command completes without being
    // struck. Three items are to be added, so some round must fail with at least one already in
    // the list; entries from earlier rounds remain, hence the comparison with the size taken just
    // before.
    for (int successes = 0;; ++successes) {
        SelectItems({oak.id, elm.id, ash.id});
        const std::size_t before = Items().size();
        Updated();
        AllocationFault().After(successes);
        Edit("msg_AddFromStage");
        // Cancel() returns true when the fault had not gone off yet. Cancelling here also keeps a
        // fault that is still armed from hitting the steps that follow.
        const bool struck = !AllocationFault().Cancel();
        const std::size_t after = Items().size();
        if (struck && after != before) partly = true;
        // A changed list must have asked for an evaluation, even when the command failed halfway.
        // Updated() is called only if the size differs.
        EXPECT_TRUE(after == before || Updated()) << successes;
        if (!struck) break;
    }
    EXPECT_TRUE(partly) << "some attempt failed after the first new entry";
}

// The source row has weight 0.5, is inactive and includes its hierarchy. Pasting carries over the
// weight and the hierarchy, but the target rows keep their own item, colour and active state.
TEST_F(OptionsWindow, PastingKeepsEachEntrysItemColourAndState) {
    Add({"Oak", "Elm", "Ash"});
    const auto colors = Tree().Cells(kColor);
    Select({0});
    Form().Set(kWeight, 0.5);
    Tree().Click(0, kActive);
    Tree().Click(0, kHierarchy);
    Updated();
    Edit("msg_CopySettings");
    EXPECT_FALSE(Updated());
    // Changing the source after copying shows that the copy is a snapshot: the pasted rows get
    // 50%, not 10%.
    Form().Set(kWeight, 0.1);

    Select({1, 2});
    Edit("msg_PasteSettings");
    EXPECT_THAT(Tree().Cells(kWeightColumn), ElementsAre("10.0%", "50.0%", "50.0%"));
    EXPECT_THAT(Tree().Cells(kHierarchy), Each(kCheck));
    EXPECT_THAT(Tree().Cells(kActive), ElementsAre("", kCheck, kCheck));
    EXPECT_THAT(Items(), ElementsAre("Oak", "Elm", "Ash"));
    EXPECT_EQ(Tree().Cells(kColor), colors);
}

// The copied settings are shared by all generators, so one window can paste what another copied.
// Destroying a generator discards them, whereupon pasting changes nothing and asks for no
// evaluation.
TEST_F(OptionsWindow, CopiedSettingsReachOtherGeneratorsUntilAnyIsDestroyed) {
    Add({"Oak", "Elm"});
    {
        // The inner block limits this generator's life: it is destroyed at the closing brace,
        // before the second paste.
        Instancer other{"InstanceGenerator", oak.id};
        EXPECT_EQ(other.OpenOptions(), nullptr);
        st_WindowObj& window = *Windows().at(1);
        window.Component("Add").Choose("Ash");
        window.Tree().Click(0, kItemColumn);
        window.Form().Set(kWeight, 0.3);
        window.Component("Edit").Choose("msg_CopySettings");

        Select({0});
        Edit("msg_PasteSettings");
        EXPECT_THAT(Tree().Cells(kWeightColumn), ElementsAre("30.0%", "100.0%"));
    }
    // Drained directly and not through Updated(), which would fail on the requests that came from
    // the other generator.
    TakeUpdateRequests();
    Select({1});
    Edit("msg_PasteSettings");
    EXPECT_THAT(Tree().Cells(kWeightColumn), ElementsAre("30.0%", "100.0%"));
    EXPECT_FALSE(Updated());
}

TEST_F(OptionsWindow, FollowsTheSceneWithoutTouchingEntriesThatHaveGone) {
    Add({"Oak", "Elm", "Ash"});
    // Elm is clicked last and so is the primary row, which makes its removal below the harder
    // case: the form must go on writing to the two selected entries that remain.
    Select({0, 2, 1});
    SendMasterEvent(MasterEventRefreshAll);
    EXPECT_THAT(Tree().SelectedRows(), ElementsAre(0, 1, 2));

    SendMasterEvent(MasterEventItemRemoved, elm.id);
    Form().Set(kWeight, 0.5);
    EXPECT_THAT(Items(), ElementsAre("Oak", "Ash"));
    EXPECT_THAT(Tree().Cells(kWeightColumn), Each("50.0%"));

    // Removes a selected entry while the menu is still open. The choice made afterwards must reach
    // the surviving Oak and must not touch the entry that has gone.
    OnNextMenu([&](const auto&, std::int32_t) {
        SendMasterEvent(MasterEventItemRemoved, ash.id);
        return 1;
    });
    Tree().Click(0, kTransform);
    EXPECT_THAT(Tree().Cells(kTransform), ElementsAre("msg_L"));

    // Loading replaces the entries, even when the data is what was just saved, so the selection is
    // lost and the form shows no values.
    generator.Load(generator.Save().bytes);
    EXPECT_THAT(Items(), ElementsAre("Oak"));
    EXPECT_FALSE(Form().HasValue(kWeight));
}

// With no row selected there is nothing to read or write: controls report no value, and setting
// the type leaves the saved bytes as they were.
TEST_F(OptionsForm, IsBlankAndDeafWithoutASelection) {
    Add({"Oak"});
    const Bytes before = generator.Save().bytes;
    for (const FormID id : Form().controls) EXPECT_FALSE(Form().HasValue(id)) << id;
    Form().Set(kType, kRadial);
    EXPECT_EQ(generator.Save().bytes, before);
}

TEST_F(OptionsForm, EachTypeShowsItsOwnSettingsAndAlignments) {
    using Texts = std::vector<std::string>;
    // Indexed by the generator type, so the rows must stay in the order of the type menu. Names
    // are given without their "msg_" prefix, which the substr(4) calls below cut off.
    const std::pair<Texts, Texts> byType[] = {
        {{}, {"Item"}},
        {{"Instances", "MaxPoints"}, {"Item", "Normals"}},
        {{"Instances", "SurfaceName", "MaxPolygons"}, {"Item", "Normals", "EdgeAligned"}},
        {{}, {"Particles"}},
        {{"Instances", "Distribution", "Relax", "SurfaceName"}, {"Item", "Normals"}},
        {{"XInstances", "YInstances", "ZInstances", "XSpacing", "YSpacing", "ZSpacing"}, {"Item"}},
        {{"Instances", "Axis", "Radius", "StartAngle", "EndAngle", "Offset"}, {"Item", "Rim"}},
        {{"Instances", "Separation", "TimeOffset", "LockMotiontoTime", "ScaleMotionTime", "FollowMotionObject",
          "SeparationJitter", "OffsetFrequency", "UseLocalOffset", "ScalePositionsOnly"},
         {"MotionItem", "Path"}},
        {{"Instances", "Separation", "Distribute", "Offset", "UseSplineOrient"},
         {"SplineWorld", "None", "SplineLocal", "OrientToSpline"}}};
    Add({"Oak"});
    Select({0});
    EXPECT_THAT(Form().Choices(kType), SizeIs(9));
    for (int type = kItem; type <= kSpline; ++type) {
        Form().Set(kType, type);
        Texts settings;
        Texts alignments;
        for (const FormID id : Form().VisibleControls()) {
            if (id >= kMaxPoints && id < kPreview) settings.push_back(Form().Label(id).substr(4));
            // The button that opens the node editor holds no value; every other visible control
            // must show one while a row is selected.
            EXPECT_EQ(Form().HasValue(id), id != kEditNodes) << id;
        }
        for (const std::string& name : Form().Choices(kAlignment)) alignments.push_back(name.substr(4));
        EXPECT_EQ(std::pair(settings, alignments), byType[type]);
        EXPECT_EQ(Form().IsEnabled(kAreaScale), type == kPolygons);
    }
}

TEST_F(OptionsForm, PutsEachControlOnItsTab) {
    using Texts = std::vector<std::string>;
    const std::pair<std::string, Texts> tabs[] = {
        {"msg_Scale",
         {"msg_Mode", "msg_ScalebyPolygonArea", "msg_NeutralScaleFactor", "msg_UseWorldSize", "msg_Scale"}},
        {"msg_Stretch", {"msg_Mode", "msg_Stretch"}},
        {"msg_Offset", {"msg_Mode", "msg_Offset"}},
        {"msg_Rotation", {"msg_Alignment", "msg_Mode", "msg_RotationCoord", "msg_Rotation"}},
        {"msg_Nodes", {"msg_UseNodes", "msg_EditNodes"}},
        {"msg_Generation", {"msg_Type", "msg_Instances", "msg_SurfaceName", "msg_MaxPolygons"}},
        {"msg_Options", {"msg_ParentStop", "msg_DisplayPreview", "msg_RandomSeed", "msg_MotionBlurTimeSlices"}},
        {"", {"msg_Weight", "msg_TimeScale", "msg_TimeOffset"}}};
    Add({"Oak"});
    Select({0});
    Form().Set(kType, kPolygons);
    // Mode 0 is the uniform one, in which each group shows its single value and not the limits of
    // a random range. The expected lists above rely on that.
    for (const FormID mode : {kScaleMode, kStretchMode, kOffsetMode, kRotationMode}) Form().Set(mode, 0);
    EXPECT_EQ(Form().Title(), "msg_PluginName");

    // The tab is the group whose container holds the tabs, and a control of neither tab shows above them.
    const auto tabOf = [](FormID id) {
        // Climbs from container to container until the next one up is a holder of tabs. Reaching 0
        // means that the control stands outside them, for which the empty name is returned.
        for (FormID above = Form().elements.at(id).container; above != 0;) {
            const FormID next = Form().elements.at(above).container;
            if (next == 0x8069 || next == 0x8062) return Form().Label(above);
            above = next;
        }
        return std::string{};
    };
    std::vector<std::pair<std::string, Texts>> shown;
    // Prepares an empty list for each expected tab, in the expected order. A control on an unknown
    // tab then stops the test at the assertion, and a tab that receives nothing shows up in the
    // final comparison.
    for (const auto& [tab, controls] : tabs) shown.emplace_back(tab, Texts{});
    for (const FormID id : Form().VisibleControls()) {
        const auto place = std::ranges::find(shown, tabOf(id), &std::pair<std::string, Texts>::first);
        ASSERT_NE(place, shown.end()) << id;
        place->second.push_back(Form().Label(id));
    }
    EXPECT_THAT(shown, ElementsAreArray(tabs));
}

TEST_F(OptionsForm, OffersEachChoiceInItsPlace) {
    using Texts = std::vector<std::string>;
    const Texts modes{"msg_Uniform", "msg_Random"};
    // The position of a choice is the value that is written, so the order is part of the
    // behaviour. Note that the spread lists random first, the reverse of the scale, stretch and
    // offset modes.
    const std::pair<FormID, Texts> lists[] = {
        {kType,
         {"msg_ItemPivot", "msg_Points", "msg_Polygons", "msg_Particles", "msg_Surface", "msg_RectangularArray",
          "msg_RadialArray", "msg_MotionPath", "msg_Spline"}},
        {kScaleMode, modes},
        {kStretchMode, modes},
        {kOffsetMode, modes},
        {kRotationMode, {"msg_Uniform", "msg_Random", "msg_TargetItem"}},
        {0x801d, {"msg_Local", "msg_World"}},
        {kTargetMode, {"msg_LookAt", "msg_AxisAligned"}},
        {kSpread, {"msg_Random", "msg_Uniform"}}};
    Add({"Oak"});
    Select({0});
    for (const auto& [id, choices] : lists) EXPECT_EQ(Form().Choices(id), choices) << id;
}

TEST_F(OptionsForm, ModesAndBoxesShowAndEnableTheirControls) {
    struct Case {
        GeneratorType type;
        FormID controller;
        int on, off;
        FormID control;
    };
    // The rows share one entry and run in order. The rotation row ends on 2, its "on" value, so
    // the target item is still in use when the next row tries the target's own mode.
    const Case cases[] = {{kItem, kScaleMode, 0, 1, kScale},
                          {kItem, kScaleMode, 1, 0, kScaleMin},
                          {kItem, 0x8015, 0, 1, 0x8017},
                          {kItem, kOffsetMode, 0, 1, kOffset},
                          {kItem, kRotationMode, 0, 1, 0x801f},
                          {kItem, kRotationMode, 2, 1, kTarget},
                          {kItem, kTargetMode, 1, 0, kTargetAxis},
                          {kPoints, kMaxPoints, 0, 1, kPointCount},
                          {kPolygons, kMaxPolygons, 0, 1, kPolygonCount},
                          {kSurface, kSpread, 1, 0, kRelax},
                          {kSpline, kSplineDistribute, 0, 1, kSplineSeparation}};
    Add({"Oak"});
    Select({0});
    for (const Case& c : cases) {
        Form().Set(kType, c.type);
        // The "off" value goes first, so that the "on" value has to bring the control back. A
        // control counts as on when it is both visible and enabled; hiding it or greying it out
        // are both accepted as off.
        for (const int value : {c.off, c.on}) {
            Form().Set(c.controller, value);
            EXPECT_EQ(Form().IsVisible(c.control) && Form().IsEnabled(c.control), value == c.on) << c.control;
        }
    }
}

TEST_F(OptionsForm, EachControlEditsASettingOfItsOwnThatIsStored) {
    Add({"Oak"});
    Select({0});
    std::set<const void*> settings;
    int counts = 0;
    for (const FormID id : Form().controls) {
        const FormElement& control = Form().elements.at(id);
        if (control.count || control.press) continue;
        // Read() returns the address of the setting, so a second control on the same address fails
        // to insert. That is allowed only for the instance counts: the first of six goes in and
        // the other five are counted.
        if (!settings.insert(Form().Read(id)).second) {
            EXPECT_EQ(control.label, "msg_Instances");
            ++counts;
        }
        const Bytes before = generator.Save().bytes;
        if (control.dataType == "integer") {
            // Picks a value sure to differ from the current one and to be accepted: a box goes
            // from 1 to 0 or from 0 to 1, and a number field at 5 goes to 6. An instance count at
            // 1 must go up to 2, since 0 would be put back to 1 and change nothing.
            const std::int32_t other = Form().Integer(id) == 1 && control.label != "msg_Instances" ? 0
                                       : control.controlClass == "integer" ? Form().Integer(id) + 1
                                                                           : 1;
            Form().Write(id, &other);
        } else if (control.dataType == "percent") {
            Form().Set(id, 0.5);
        } else {
            Form().Parameter(id).Edit(0.375);
        }
        EXPECT_NE(generator.Save().bytes, before) << id;
        EXPECT_TRUE(Updated()) << id;
    }
    EXPECT_EQ(counts, 5) << "six types share one count";
}

TEST_F(OptionsForm, KeepsNumbersWithinTheirLimitsAndIgnoresChoicesThatDoNotExist) {
    struct Case {
        FormID id;
        std::int32_t entered, kept;
    };
    // The rows run in order on one entry. Once the type is 8, writing 9 or -1 is ignored and
    // leaves 8. An alignment is brought into the spline's four choices instead, so 9 becomes 3 and
    // -1 becomes 0. A target of -1 keeps the 2 set before it, while 99 falls back to 0, which is
    // none.
    const Case cases[] = {{kPointCount, 0, 1},
                          {kPolygonCount, 0, 1},
                          {kScatterCount, -4, 1},
                          {kRadialCount, 0, 1},
                          {kPathCount, 0, 1},
                          {kXInstances, 0, 1},
                          {kSplineCount, 0, 0},
                          {kRelax, 55, 40},
                          {kRelax, -3, 0},
                          {kTimeSlices, 31, 30},
                          {kSeed, -7, -7},
                          {kType, 8, 8},
                          {kType, 9, 8},
                          {kType, -1, 8},
                          {kAlignment, 9, 3},
                          {kAlignment, -1, 0},
                          {kRadialAxis, 3, 1},
                          {kTargetAxis, -1, 0},
                          {kScaleMode, 2, 1},
                          {kTarget, 2, 2},
                          {kTarget, -1, 2},
                          {kTarget, 99, 0},
                          {kParentStop, -1, 0},
                          {kScatterSurfaces, 1, 1},
                          {kScatterSurfaces, 3, 1},
                          {kScatterSurfaces, -1, 1}};
    Add({"Oak"});
    Select({0});
    for (const Case& c : cases) {
        Form().Write(c.id, &c.entered);
        EXPECT_EQ(Form().Integer(c.id), c.kept) << c.id << " given " << c.entered;
    }
    Form().Set(kPreview, 1.5);
    EXPECT_EQ(Form().Number(kPreview), 1);
}

TEST_F(OptionsForm, WritesToEverySelectedEntry) {
    Add({"Oak", "Elm", "Ash"});
    Select({0, 2});
    Form().Set(kType, kSpline);
    // A spline offers alignments 0 to 3 but a motion path only 0 and 1, so switching the type
    // afterwards has to pull the stored 3 down to 1.
    Form().Set(kAlignment, 3);
    Form().Set(kType, kPath);
    Form().Set(kScaleMode, 0);
    Form().Parameter(kWeight).Animate(Track::Keyed({{0, {1, 1, 1}}, {1, {3, 3, 3}}}));
    // Setting a number on an animated weight keeps the envelope: the value at time 0 becomes 2,
    // while the one at time 1 stays 3.
    Form().Set(kWeight, 2);
    EXPECT_THAT(Tree().Cells(kWeightColumn), ElementsAre("msg_E", "100.0%", "msg_E"));

    Select({0});
    EXPECT_EQ(Form().Parameter(kWeight).At(0).x, 2);
    EXPECT_EQ(Form().Parameter(kWeight).At(1).x, 3);
    EXPECT_EQ(Form().Integer(kScaleMode), 0);
    EXPECT_EQ(Form().Integer(kAlignment), 1) << "the last that a path offers";
    Select({1});
    EXPECT_EQ(Form().Integer(kScaleMode), 1);
}

TEST_F(OptionsForm, AControlThatANodeDrivesShowsNoValue) {
    Add({"Oak"});
    Select({0});
    NodeEditor& nodes = *NodeEditors().back();
    Form().Press(kEditNodes);
    EXPECT_EQ(nodes.windowsOpened, 1);

    // A connection alone does not blank the control; that happens once the entry also uses its
    // nodes. Controls whose inputs have no connection keep their values.
    nodes.Connect(nodes.AddConstant(2), nodes.Input("Scale Min"));
    EXPECT_TRUE(Form().HasValue(kScaleMin));
    Form().Set(kUseNodes, 1);
    EXPECT_FALSE(Form().HasValue(kScaleMin));
    EXPECT_TRUE(Form().HasValue(kScale));
}

TEST_F(OptionsForm, ListsTargetsAndAncestors) {
    AddItem(ItemType::Camera, "View");
    oak.parent = elm.id;
    elm.parent = ash.id;
    Add({"Oak", "Ash"});
    Select({1});
    // The choices run from the entry's own item up through its parents, so Ash, which has no
    // parent, offers none.
    EXPECT_THAT(Form().Choices(kParentStop), IsEmpty());
    Select({0});
    EXPECT_THAT(Form().Choices(kParentStop), ElementsAre("Oak", "Elm", "Ash"));
    EXPECT_FALSE(Form().IsEnabled(kParentStop));
    // Choice 2 is the parent transform. Until it is chosen, the control for the stopping ancestor
    // is disabled.
    ChooseInMenu(2);
    Tree().Click(0, kTransform);
    Form().Set(kParentStop, 2);
    EXPECT_EQ(Form().Integer(kParentStop), 2);
    elm.position = {0, 3, 0};
    ash.position = {0, 0, 5};
    // The first click selects the Ash row and the second switches it off, leaving Oak's as the
    // only instance. With the stop at Ash, Elm's offset (0, 3, 0) counts and Ash's own (0, 0, 5)
    // does not.
    Tree().Click(1, kActive);
    Tree().Click(1, kActive);
    EXPECT_THAT(Positions(), ElementsAre(IsNear(Vec{0, 3, 0}))) << "where the oak stands on the ash";

    EXPECT_THAT(Form().Choices(kTarget), ElementsAre("msg_bracketNone", "Ground", "Oak", "Elm", "Ash", "Sun", "View"));
    Form().Set(kRotationMode, 2);
    // Index 0 is none, and the objects come before the light and the camera, which puts Sun at 5.
    // A new object is listed ahead of Sun and moves it to 6, so the entry has to remember the item
    // and not the index.
    Form().Set(kTarget, 5);
    EXPECT_THAT(generator.UsedItems(), Contains(sun.id));
    AddObject("Fir", CubeMesh(1));
    EXPECT_EQ(Form().Integer(kTarget), 6) << "the same item, further down";
    Form().Set(kTarget, 0);
    EXPECT_THAT(generator.UsedItems(), Not(Contains(sun.id)));
}

// Each write flips the named surface for the selection as a whole. Flipping it again for the
// second entry would undo the first flip.
TEST_F(OptionsForm, TogglesASurfaceOnceHoweverManyEntriesAreSelected) {
    Add({"Oak", "Elm"});
    Select({0, 1});
    Form().Set(kType, kPolygons);
    Form().Set(kPolygonSurfaces, 2);
    Form().Set(kPolygonSurfaces, 1);
    EXPECT_THAT(Form().Choices(kPolygonSurfaces), ElementsAre("msg_All", kCheck + " Lawn", kCheck + " Path"));
    // The control's value is the first ticked surface: 1 with both ticked, 2 with only Path left.
    // Writing 0, for all, clears the ticks.
    EXPECT_EQ(Form().Integer(kPolygonSurfaces), 1);

    Form().Set(kPolygonSurfaces, 1);
    EXPECT_THAT(Form().Choices(kPolygonSurfaces), ElementsAre("msg_All", "Lawn", kCheck + " Path"));
    EXPECT_EQ(Form().Integer(kPolygonSurfaces), 2);
    Form().Set(kPolygonSurfaces, 0);
    EXPECT_THAT(Form().Choices(kPolygonSurfaces), ElementsAre("msg_All", "Lawn", "Path"));
}

TEST_F(OptionsForm, AChosenSurfaceKeepsTheBytesOfItsNamesField) {
    // The name is 62 + 2 + 1 = 65 bytes long, and 63 of them are stored. The cut falls inside the
    // two-byte character, so the saved name ends in its first byte alone, while the list still
    // offers the name in full.
    const std::string name = std::string(62, 's') + "\xC3\xA9" + 't';
    ground.mesh->polygons[1].tags[PolygonTag::Surface] = name;
    Add({"Oak"});
    Select({0});
    Form().Set(kType, kPolygons);
    const std::vector<std::string> choices = Form().Choices(kPolygonSurfaces);
    const auto found = std::ranges::find(choices, name);
    ASSERT_NE(found, choices.end());
    Form().Set(kPolygonSurfaces, static_cast<std::int32_t>(found - choices.begin()));
    EXPECT_THAT(generator.Save().outline, testing::HasSubstr("ISNM SurfaceName ('" + std::string(62, 's') + "\xC3')"));
}

TEST_F(OptionsForm, TheNextEvaluationShowsWhatWasEdited) {
    Add({"Oak"});
    Select({0});
    Form().Set(kType, kRectangle);
    Form().Set(kXInstances, 2);
    Form().Set(kType, kPoints);
    // The count is shared by six types, so setting it once for the points also gives 2 to the
    // surface, radial, path and spline types below.
    Form().Set(kPointCount, 2);
    Form().Set(kMaxPoints, 1);
    // The ground has six points and no particles.
    const std::size_t countByType[] = {1, 6, 2, 0, 2, 2 * 5 * 5, 2, 2, 2};
    for (int type = kItem; type <= kSpline; ++type) {
        Form().Set(kType, type);
        EXPECT_THAT(Positions(), SizeIs(countByType[type])) << type;
    }

    Form().Set(kType, kItem);
    Form().Set(kOffsetMode, 0);
    Form().Set(kOffset, Vec{1, 2, 3});
    EXPECT_THAT(Positions(), ElementsAre(IsNear(Vec{1, 2, 3})));

    // The copy outlives the entry it was taken from. The new Elm starts at the origin, and pasting
    // gives it the offset (1, 2, 3) while its item stays Elm.
    Edit("msg_CopySettings");
    Edit("msg_RemoveAll");
    Add({"Elm"});
    EXPECT_THAT(Positions(), ElementsAre(IsNear(Vec{})));
    Select({0});
    Edit("msg_PasteSettings");
    EXPECT_THAT(Positions(), ElementsAre(IsNear(Vec{1, 2, 3})));
    EXPECT_EQ(generator.Instances().at(0).item, elm.id);
}

TEST_F(OptionsForm, ScattersAgainWithoutBeingReadBack) {
    Add({"Oak"});
    Select({0});
    Form().Set(kType, kSurface);
    Form().Set(kScatterCount, 20);
    // The edits add up, and the order matters: the relax control is enabled only with spread 1,
    // which is set just before it. The surface comes last, so the final check sees points on Path
    // alone, the right half of the ground.
    const std::pair<FormID, std::int32_t> edits[] = {{kSeed, 7}, {kSpread, 1}, {kRelax, 9}, {kScatterSurfaces, 2}};
    for (const auto& [id, value] : edits) {
        // Evaluated before each edit, so that a change is measured against the result of the
        // previous one.
        const std::vector<Vec> before = Positions();
        Form().Write(id, &value);
        EXPECT_NE(Positions(), before) << id;
    }
    EXPECT_THAT(Positions(), testing::AllOf(SizeIs(20), Each(testing::Field(&Vec::x, testing::Ge(0)))))
        << "on the path";
}

}  // namespace
}  // namespace standin
