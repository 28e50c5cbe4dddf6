/*
 * Drives the content manager's window and dialogs through a test host and compares what a user
 * would see: tree rows, destinations, messages and files on disk. Control runs through callbacks:
 * a test queues the answer to a dialog and the input for the window first, then activates ConMan
 * or presses a button, and the callback runs once that dialog or window opens. The Take functions
 * empty their logs, so a check sees just what was added since the previous take. The shared scene
 * has one file inside the content folder, Floor, and three rows from outside it: Crate, Wood and
 * Fire.
 */
#include "contentmanager/messages.h"
#include "tests/contentmanager/project.h"

namespace standin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Helpers read the tree by column number: 0 is the item's name and 3 its destination.
class ContentWindow : public ProjectTest {
protected:
    /// Confirms the options as they are and works the window, which then ends without a decision.
    static void Work(std::function<void(st_WindowObj&)> input) {
        // Activation itself opens the options dialog, ahead of the window, so this answer must be
        // queued before RunConMan.
        ChooseConsolidate(false);
        RunConMan(std::move(input));
        // Gives the tests built on Work a check that leaving the window without a decision issued
        // nothing to the host.
        EXPECT_THAT(TakeCommands(), IsEmpty());
    }

    // Joins the names of the selected rows with single spaces, as in "Crate Wood Fire"; no
    // selection gives an empty string.
    static std::string Selection(const st_WindowObj& window) {
        std::string names;
        for (const int row : window.Tree().SelectedRows()) {
            names += (names.empty() ? "" : " ") + window.Tree().Cells(0)[row];
        }
        return names;
    }

    // The row has to be showing in the tree, because the result of Find is used directly as an
    // index.
    static std::string Destination(const st_WindowObj& window, const char* row) {
        return window.Tree().Cells(3)[window.Tree().Find(row)];
    }
};

// The host has already started the module once, so the count is 1 on entry. The calls take it to
// 2, 1 and 0 without a log entry, and the last start takes it from 0 to 1, which registers again.
TEST(ConManStartup, RegistersWheneverTheCountRisesFromZero) {
    TestHost host;
    EXPECT_EQ(TakeRegistrationLog().front(), "add StageGeneric ConMan");
    EXPECT_EQ(Servers().front().userName, "\x04(k:\"[SERVER_USERNAME]ConMan\" c:contentmanager)");
    // The other activations here ask for version 6; 5 has to be turned down before any window
    // opens.
    EXPECT_EQ(Activate("StageGeneric", "ConMan", 5, nullptr), ActivateResult::WrongVersion);

    const auto start = host.Export<void()>("ConManStartup");
    const auto stop = host.Export<void()>("ConManShutdown");
    start();
    stop();
    stop();
    EXPECT_THAT(TakeRegistrationLog(), IsEmpty());
    start();
    EXPECT_THAT(TakeRegistrationLog(), ElementsAre("add StageGeneric ConMan"));
}

// The Failure trace must reach neither the messages nor the debug output: both lists below hold
// just the second trace.
TEST(ConManTrace, ShowsOnlyLevelOneAndCutsItsText) {
    using namespace satchel::contentmanager;
    const TestHost host;
    ConManTrace(TraceLevel::Failure, "unseen");
    // The limit of 2047 bytes applies to the formatted text alone: 3000 characters shrink to 2047,
    // and the "Info / " prefix comes on top of that.
    ConManTrace(TraceLevel::Shown, "%s", std::string(3000, 'x').c_str());
    EXPECT_THAT(TakeMessages(), ElementsAre("Info / " + std::string(2047, 'x')));
    EXPECT_THAT(TakeDebugOutput(), testing::ElementsAre(std::string(2047, 'x')));

    // 2046 letters and a two-byte character make 2048 bytes. A plain cut at 2047 would keep the
    // character's first byte, so the cut has to fall back to 2046.
    ConManTrace(TraceLevel::Shown, "%s\xC3\xA9", std::string(2046, 'x').c_str());
    EXPECT_THAT(TakeMessages(), ElementsAre("Info / " + std::string(2046, 'x'))) << "no half of the last character";
    EXPECT_THAT(TakeDebugOutput(), testing::ElementsAre(std::string(2046, 'x')));
}

// Lacking any one of these services, the window must still open, with both groups empty and a root
// row that reads "Scene" instead of the file name.
TEST(MissingService, LeavesTheGroupsEmpty) {
    for (const char* service : {"QZ Item Info 8", "QZ Object Info 13", "QZ Image List 8"}) {
        // Declared before the project, whose constructor fills the scene, and inside the loop so
        // that each withheld service meets a fresh host.
        const TestHost host{{.withheld = {service}}};
        const Project project;
        Project::ChooseConsolidate(false);
        Project::RunConMan([](st_WindowObj& window) { EXPECT_EQ(window.Tree().Outline(), "Scene {Objects Images}"); });
    }
}

TEST(MissingService, ThatNamesTheSceneOrItsDirectoryMakesAnExportFailAloud) {
    for (const char* service : {"QZ Scene Info 11", "Directory Info"}) {
        const TestHost host{{.withheld = {service}}};
        const Project project;
        project.ChooseExport(true);
        // Consolidate sets folders for Crate, Wood and Fire, and the callback adds Floor before Ok
        // is pressed, so a missing destination cannot be what stops the export.
        Project::Consolidate([](st_WindowObj& window) { Project::SetPath(window, {"Floor"}); });
        EXPECT_THAT(TakeMessages(), testing::Contains(testing::StartsWith("Error / ")));
    }
}

TEST_F(ContentWindow, ListsTheScenesFiles) {
    NameScene(folder / "content/scenes/shot.scene", Scene().fileName);
    // Three entries without a file, treated in two ways: Null has no mesh either and is passed
    // over silently, while Unsaved and Generated get no row but are reported by name.
    AddItem(ItemType::Object, "Null");
    AddObject("Unsaved", CubeMesh(1));
    AddClip("Generated", {});
    // The folder content2 begins with the same letters as content but lies beside it, so this clip
    // must count as external; comparing the paths as bare text prefixes would call it local.
    AddClip("Beside", {Write("content2/a.png")});
    Work([this](st_WindowObj& window) {
        TreePane& tree = window.Tree();
        EXPECT_EQ(window.title, "Content Manager");
        EXPECT_EQ(tree.Outline(), "shot.scene {Objects {Floor Crate} Images {Wood Fire Beside}}");
        EXPECT_THAT(tree.Titles(), ElementsAre("Item", "Status", "Source", "Destination"));
        EXPECT_THAT(tree.Cells(1), ElementsAre("", "", "Local", "External", "", "External", "External", "External"));
        // Fire's three frames share one row, which shows the first frame as its source. A local
        // file is shown relative to the content folder, an external one by its full path.
        EXPECT_THAT(tree.Cells(2),
                    ElementsAre(folder / "content", "", "sets/floor.obj", folder / "library/crate.obj", "",
                                folder / "library/wood.png", folder / "library/fire0.png", folder / "content2/a.png"));
        EXPECT_THAT(tree.Cells(3), ElementsAre("<no destination>", "", "sets/floor.obj", "", "", "", "", ""));
        // The text callback must answer even for a null row or for column 4, one past the last
        // column, and gives a placeholder then.
        EXPECT_STREQ(tree.callbacks.text(tree.data, nullptr, 0), "...---...");
        EXPECT_STREQ(tree.callbacks.text(tree.data, tree.rows[0].handle, 4), "...---...");

        // Row 2 is Floor and row 3 is Crate; the right click on Crate must leave the selection
        // where it was.
        tree.Click(2);
        tree.Click(3, 0, {.button = MouseButton::Right, .clicks = 1});
        EXPECT_EQ(Selection(window), "Floor");
        tree.Expand(tree.Find("Images"), false);
        EXPECT_EQ(tree.Outline(), "shot.scene {Objects {Floor Crate} Images}");
    });
    EXPECT_THAT(TakeMessages(),
                ElementsAre("Error / No file for item / Unsaved", "Error / No file for item / Generated"));
}

TEST_F(ContentWindow, NamesItsButtonsAndTheControlsOfItsDialogs) {
    using Control = std::tuple<FormID, std::string, std::string, std::string>;
    // Lists the controls in the order the form holds them, so the checks below also fix their
    // order.
    const auto controls = [](const FormPanel& form) {
        std::vector<Control> shown;
        for (const FormID id : form.controls) {
            const FormElement& control = form.elements.at(id);
            shown.emplace_back(id, control.label, control.controlClass, control.dataType);
        }
        return shown;
    };
    OnNextDialog([&](FormPanel& form) {
        EXPECT_THAT(controls(form), ElementsAre(Control{kMode, "Mode", "iPopChoice", "integer"},
                                                Control{kNewContentDir, "New Content Dir", "sFileName", "string"},
                                                Control{kSceneName, "Scene Name", "string", "string"},
                                                Control{kReloadOldScene, "Reload Old Scene", "iBoolean", "integer"},
                                                Control{kAllowOverwrite, "Allow Overwrite", "iBoolean", "integer"}));
        EXPECT_THAT(*form.elements.at(kNewContentDir).fileRequest,
                    testing::FieldsAre(FileRequestKind::Directory, "Destination Content Directory", "*.*"));
        return true;
    });
    RunConMan([&](st_WindowObj& window) {
        EXPECT_EQ(window.size, (st_WindowObj::Size{640, 400}));
        EXPECT_EQ(window.maximum, (st_WindowObj::Size{kUnlimitedSize, kUnlimitedSize}));
        std::vector<std::pair<std::string, ButtonMode>> buttons;
        for (const auto& [label, mode] : window.Buttons().buttons) buttons.emplace_back(label, mode);
        EXPECT_THAT(buttons, ElementsAre(Pair("Ok", ButtonMode::Default), Pair("Cancel", ButtonMode::Cancel),
                                         Pair("Options", ButtonMode::OpensDialog), Pair("Externals", ButtonMode::Plain),
                                         Pair("Set Path", ButtonMode::OpensDialog)));

        Select(window, {"Crate"});
        OnNextDialog([&](FormPanel& form) {
            EXPECT_EQ(form.Title(), "Enter Relative Path");
            // This ID equals kMode, both being 0x8000. That works because the two belong to
            // different dialogs, and IDs need to differ only within one form.
            EXPECT_THAT(controls(form), ElementsAre(Control{kRelativePath, "Relative Path", "sPresetText", "string"}));
            return false;
        });
        window.Buttons().Press("Set Path");
    });
}

TEST_F(ContentWindow, ArrangesItsPanesAndScrolls) {
    Work([](st_WindowObj& window) {
        EXPECT_EQ(window.Tree().box, (PixelBox{8, 6, 500, 364}));
        // Far less than the panes need, so the layout stops at its minimum: the scrollers start at
        // 180 and 204, the last two numbers of the tree's box.
        window.Resize(10, 10);
        EXPECT_EQ(window.Tree().box, (PixelBox{8, 6, 180, 204}));
        EXPECT_EQ(ICompContainerRegion(&window.Buttons()), (PixelBox{0, 0, 208, 240}));
        EXPECT_EQ(window.Scroller(Orientation::Vertical).box, (PixelBox{180, 0, 17, 204}));
        EXPECT_EQ(window.Scroller(Orientation::Horizontal).box, (PixelBox{0, 204, 180, 17}));

        window.Scroller(Orientation::Vertical).ScrollTo(3);
        window.Scroller(Orientation::Horizontal).ScrollTo(40);
        EXPECT_EQ(window.Tree().topItem, 3);
        EXPECT_EQ(window.Tree().leftPixel, 40);
    });
}

TEST_F(ContentWindow, AnyEventOfTheVerticalScrollerScrollsAndRedrawsTheTree) {
    Work([](st_WindowObj& window) {
        TreePane& tree = window.Tree();
        // The value goes up before each send, from 2 to 6, so a scroll that did not happen would
        // leave the previous number in topItem.
        for (int value = 1; const auto event : {ComponentEvent::Unavailable, ComponentEvent::Pressed,
                                                ComponentEvent::Changed, ComponentEvent::Tracking, ComponentEvent{9}}) {
            SCOPED_TRACE(static_cast<int>(event));
            // A change that only a redraw shows.
            tree.callbacks.setExpanded(tree.data, tree.rows[tree.Find("Images")].handle, 0);
            window.Scroller(Orientation::Vertical).Send(event, ++value);
            EXPECT_EQ(tree.topItem, value);
            EXPECT_EQ(tree.Outline(), "shot.scene {Objects {Floor Crate} Images}");
            // Opens the group again so that the next event has something to collapse.
            tree.Expand(tree.Find("Images"), true);
        }
        // The horizontal scroller is stricter: a mere press must not move the tree, whatever value
        // comes with it.
        window.Scroller(Orientation::Horizontal).Send(ComponentEvent::Pressed, 40);
        EXPECT_EQ(tree.leftPixel, 0);
    });
}

TEST_F(ContentWindow, OkIsRefusedWhileAFileHasNoDestination) {
    Work([](st_WindowObj& window) {
        Select(window, {"Floor"});
        // Return acts as Ok, the default button. The refusal replaces the selection of Floor with
        // the rows that still lack a destination.
        window.Key(KeyReturn);
        EXPECT_EQ(Selection(window), "Crate Wood Fire");
        SetPath(window, {"Wood"});
        window.Buttons().Press("Externals");
        EXPECT_EQ(Selection(window), "Crate Fire");
        // Queued from inside the running input, this is taken only if the refused Ok left the
        // window open. The second message below shows that it was.
        OnNextInput([](st_WindowObj& stillOpen) { stillOpen.Buttons().Send(ComponentEvent::Unavailable, 0); });
    });
    EXPECT_THAT(TakeMessages(), ElementsAre("Warning / External File Dependencies Still Exist / Operation Ignored",
                                            "Info / Operation is not available"));
}

TEST_F(ContentWindow, EveryWayOutWithoutOkChangesNothing) {
    const Files before = FilesIn("content");
    const std::function<void(st_WindowObj&)> ways[] = {[](st_WindowObj& window) { window.Buttons().Press("Cancel"); },
                                                       [](st_WindowObj& window) { window.Key(KeyEscape); },
                                                       [](st_WindowObj& window) { window.Close(); }};
    // Set by an input queued after the window was left. It must stay false through that run and
    // through the next, whose declined options dialog ends it before a window opens.
    bool asksAgain = false;
    for (const auto& leave : ways) {
        Work([&](st_WindowObj& window) {
            SetPath(window, {"Crate", "Wood", "Fire"});
            leave(window);
            OnNextInput([&](st_WindowObj&) { asksAgain = true; });
        });
        OnNextDialog([](FormPanel&) { return false; });
        Activate("StageGeneric", "ConMan", 6, nullptr);
        EXPECT_FALSE(asksAgain);

        // Uses up the input that neither run took.
        ChooseConsolidate(false);
        Activate("StageGeneric", "ConMan", 6, nullptr);
        // True shows that the input was still waiting until this third run, and the exchange
        // resets the flag for the next way out.
        EXPECT_TRUE(std::exchange(asksAgain, false));
    }
    EXPECT_EQ(FilesIn("content"), before);
}

TEST_F(ContentWindow, AWindowThatCannotBeBuiltLeavesNothingBehind) {
    // Lets one more allocation succeed on each turn, so the failure moves through the whole
    // construction. Cancel returns true once a run ends without reaching the fault, which ends the
    // loop.
    for (int allocations = 0;; ++allocations) {
        AllocationFault().After(allocations);
        Activate("StageGeneric", "ConMan", 6, nullptr);
        EXPECT_THAT(Windows(), IsEmpty());
        if (AllocationFault().Cancel()) break;
    }
}

TEST_F(ContentWindow, TheOptionsFollowTheModeAndAreRemembered) {
    OnNextDialog([this](FormPanel& form) {
        EXPECT_EQ(form.Title(), "Content Manager Options");
        EXPECT_THAT(form.Choices(kMode), ElementsAre("Consolidate Only", "Export Scene"));
        EXPECT_THAT(form.VisibleControls(), ElementsAre(kMode, kAllowOverwrite));
        EXPECT_EQ(form.Integer(kAllowOverwrite), 0);
        form.Set(kMode, 1);
        EXPECT_THAT(form.VisibleControls(), ElementsAre(kMode, kNewContentDir, kSceneName, kReloadOldScene));
        EXPECT_EQ(form.Text(kNewContentDir), folder / "content");
        EXPECT_EQ(form.Text(kSceneName), "shot.scene");
        EXPECT_EQ(form.Integer(kReloadOldScene), 1);
        form.Set(kSceneName, "final.scene");
        return true;
    });
    RunConMan([this](st_WindowObj& window) {
        EXPECT_EQ(Destination(window, "shot.scene"), folder / "content");
        for (const std::string& name : {std::string{"../up.scene"}, folder / "absolute.scene"}) {
            ChooseExport(false, name);
            window.Key('o');
            EXPECT_THAT(TakeMessages(), ElementsAre("Error / Path entry not relative / Operation Ignored"));
        }
        // Only the scene name was refused. The folder from the same dialog took effect, and the
        // next dialog shows that the reload choice did too, while the name stayed "final.scene".
        EXPECT_EQ(Destination(window, "shot.scene"), folder / "target");

        OnNextDialog([](FormPanel& form) {
            EXPECT_EQ(form.Text(kSceneName), "final.scene");
            EXPECT_EQ(form.Integer(kReloadOldScene), 0);
            form.Set(kMode, 0);
            return true;
        });
        window.Buttons().Press("Options");
        EXPECT_EQ(Destination(window, "shot.scene"), "<no destination>");
    });
}

TEST_F(ContentWindow, SetPathProposesAFolderAndLearnsNewOnes) {
    Work([](st_WindowObj& window) {
        // Returns the proposed folders followed by the text in the field, so back() is the
        // proposal. Declining the dialog keeps destinations unchanged, but the rows stay selected
        // for later steps.
        const auto look = [&](std::initializer_list<const char*> rows) {
            std::vector<std::string> seen;
            Select(window, rows);
            OnNextDialog([&](FormPanel& form) {
                seen = form.Choices(kRelativePath);
                seen.push_back(form.Text(kRelativePath));
                return false;
            });
            window.Buttons().Press("Set Path");
            return seen;
        };
        // The group row Images is ignored, so the proposal depends on Crate alone.
        EXPECT_EQ(look({"Images", "Crate"}).back(), "objects");
        EXPECT_EQ(look({"Wood", "Fire"}).back(), "images");
        EXPECT_EQ(Destination(window, "Wood"), "");

        // Known folders match without regard to case and keep their first spelling: "OBJECTS"
        // becomes "objects", and "effects" below becomes the "Effects" learned just before.
        SetPath(window, {"Crate", "Wood"}, "OBJECTS");
        EXPECT_EQ(Destination(window, "Wood"), "objects/wood.png");
        SetPath(window, {"Fire"}, "Effects");
        SetPath(window, {"Floor"}, "effects");
        EXPECT_EQ(Destination(window, "Floor"), "Effects/floor.obj");
        // An object together with an image gets "misc", the last element here; the five before it
        // are the choices.
        EXPECT_THAT(look({"Crate", "Wood"}), ElementsAre("scenes", "objects", "images", "misc", "Effects", "misc"));

        // Without its dialog, the button applies what it would have proposed.
        AllocationFault().After(0);
        window.Buttons().Press("Set Path");
        EXPECT_EQ(Destination(window, "Crate"), "misc/crate.obj");

        // A group has no file to place, so Set Path must do nothing. Cancel returning true shows
        // that not even one allocation was tried.
        Select(window, {"Objects"});
        AllocationFault().After(0);
        window.Buttons().Press("Set Path");
        EXPECT_TRUE(AllocationFault().Cancel());
    });
}

TEST_F(ContentWindow, SetPathRefusesWhatLeavesTheTarget) {
    Work([this](st_WindowObj& window) {
        // One dot, 1020 slashes and three characters make 1024. In full the last part is the
        // harmless name "..x", but cut to 1023 it becomes "..", which climbs out, so the check has
        // to hold for the shortened text.
        const std::string climbsOnceCut = std::string{"."}.append(1020, '/') + "..x";
        // Depth must never drop below the target: "a/../../b" goes 1, 0, -1. A "." and doubled
        // slashes add no depth. Of the backslash entries, "..\a" climbs only if a backslash
        // separates folders and "a\b/../.." only if it does not, so both readings have to be
        // refused.
        for (const std::string& entry : std::initializer_list<std::string>{
                 folder / "images", "..", "a/../../b", "./../a", "a//..//..", "..\\a", "a\\b/../..", climbsOnceCut}) {
            SetPath(window, {"Wood"}, entry);
            EXPECT_THAT(TakeMessages(), ElementsAre("Error / Path entry not relative / Operation Ignored")) << entry;
            EXPECT_EQ(Destination(window, "Wood"), "");
        }
        // Dots inside a name are no climb, and "a/../b" returns to the target without going above
        // it. An accepted entry is kept as typed, not simplified.
        for (const std::string entry : {"a/../b", "..a", "a.."}) {
            SetPath(window, {"Wood"}, entry);
            EXPECT_EQ(Destination(window, "Wood"), entry + "/wood.png");
        }
    });
}

TEST_F(ContentWindow, ArrowKeysWalkTheTreeWhileThePointerIsInIt) {
    Work([](st_WindowObj& window) {
        window.pointer = {8, 100};
        window.Key(KeyDown);
        EXPECT_EQ(Selection(window), "");

        // Up and Down stay among siblings, Right enters the first child and Left goes to the
        // parent; with nowhere to go, the selection stays. Shift extends it only between files:
        // Wood grows to "Wood Fire", but Objects gives way to Images. Extra high bits in the key
        // value must be ignored.
        const struct {
            std::uint32_t key;
            bool shift;
            const char* selection;
        } steps[] = {{KeyDown, false, "shot.scene"}, {KeyDown, false, "shot.scene"},    {KeyLeft, false, "shot.scene"},
                     {KeyRight, true, "Objects"},    {KeyUp, false, "Objects"},         {KeyDown, true, "Images"},
                     {KeyRight, false, "Wood"},      {KeyRight, false, "Wood"},         {KeyDown, true, "Wood Fire"},
                     {KeyDown, false, "Wood Fire"},  {KeyUp | 0x30000U, false, "Wood"}, {KeyLeft, true, "Images"}};
        window.PointAt(window.Tree());
        for (const auto& [key, shift, selection] : steps) {
            window.Key(key, shift ? kQualifierShift : 0);
            EXPECT_EQ(Selection(window), selection);
        }
    });
}

}  // namespace
}  // namespace standin
