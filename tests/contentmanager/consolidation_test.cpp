/*
 * Runs the content manager on a small project whose files lie partly in the content directory and
 * partly in a library outside it. A test chooses the options first, queues answers and faults,
 * runs the window, and then compares messages, host commands, files on disk and the files the
 * scene names. An export copies into a target and may return to the starting scene; consolidating
 * in place gathers everything in the content directory and saves over the scene. Commands are what
 * change the host, so their order decides what a failure has to undo.
 */
#include <climits>

#include "tests/contentmanager/project.h"

namespace standin {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using testing::Not;
using testing::StartsWith;

using Consolidation = ProjectTest;

// Messages come with their lines joined by " / ". A question is recorded whether it is accepted or
// declined.
constexpr const char* kQuestion = "Continue? / Preliminary Processing Complete / Save Modified Scene and Objects?";

TEST(Export, TheSceneLoadsFromTheTargetAloneInAnotherHost) {
    // Lies outside the project, so the moved target cannot reach its old neighbours by a relative
    // path.
    const TemporaryFolder farm;
    {
        const TestHost host;
        const Project project;
        const TemporaryFolder& folder = project.folder;
        const auto content = project.FilesIn("content");
        const auto library = project.FilesIn("library");
        const auto inUse = Project::FilesInUse();

        project.ChooseExport(true, "final.scene", "new/tärget");
        Project::Consolidate();
        EXPECT_THAT(TakeMessages(), IsEmpty());
        // The order matters: the content directory moves first, each object is selected before it
        // is replaced, and the objects are saved before the scene that names them. The last two
        // commands are the way back to the starting scene, which the true given to ChooseExport
        // asks for.
        EXPECT_THAT(
            TakeCommands(),
            ElementsAre("ContentDirectory " + folder / "new/tärget", "SelectItem 10000000",
                        "ReplaceWithObject " + folder / "new/tärget/sets/floor.obj", "SelectItem 10000001",
                        "ReplaceWithObject " + folder / "new/tärget/objects/crate.obj", "SaveAllObjects",
                        "SaveSceneAs " + folder / "new/tärget/scenes/final.scene",
                        "ContentDirectory " + folder / "content", "LoadScene " + folder / "content/scenes/shot.scene"));

        auto target = project.FilesIn("new/tärget");
        // The scene is taken out because it is rewritten with new paths; all other files must be
        // byte-for-byte copies.
        EXPECT_EQ(target.erase("scenes/final.scene"), 1U);
        // Floor lies inside the content directory and keeps its subfolder. Files from the library
        // have no place there, so they are sorted into objects/ or images/.
        Project::Files expected{{"sets/floor.obj", content.at("sets/floor.obj")}};
        for (const auto& [name, bytes] : library) {
            expected[(name == "crate.obj" ? "objects/" : "images/") + name] = bytes;
        }
        EXPECT_EQ(target, expected);
        EXPECT_EQ(project.FilesIn("content"), content);
        EXPECT_EQ(project.FilesIn("library"), library);
        EXPECT_EQ(Project::FilesInUse(), inUse);
        // After the move, a path that still points to the old target leads nowhere, and the second
        // host would show it.
        std::filesystem::rename(PathFromHost(folder / "new/tärget"), PathFromHost(farm / "job"));
    }

    const TestHost host;
    ASSERT_TRUE(RunCommand("ContentDirectory " + farm / "job"));
    ASSERT_TRUE(RunCommand("LoadScene " + farm / "job/scenes/final.scene"));
    // Floor, Crate, Wood and the three files of Fire.
    EXPECT_THAT(Project::FilesInUse(), testing::SizeIs(6));
    for (const std::string& file : Project::FilesInUse()) EXPECT_EQ(FileTestType(file.c_str()), FileType::File) << file;
    const HostSurface& surface = FindItem(kFirstObjectID + 1)->mesh->surfaces.at("Default");
    EXPECT_EQ(surface.textures.at(SurfaceChannel::BaseColor).layers.front().image->FileAt(0),
              farm / "job/images/wood.png");
}

TEST_F(Consolidation, AnExportCanStayInTheNewScene) {
    ChooseExport(false);
    Consolidate();
    EXPECT_EQ(Scene().fileName, folder / "target/scenes/shot.scene");
    EXPECT_EQ(ContentDirectory(), folder / "target");
    // Given false, the export does not go back, so nothing in use may still point to the content
    // directory or the library.
    EXPECT_THAT(FilesInUse(), Each(StartsWith(folder / "target/")));
}

TEST_F(Consolidation, ChoosingToConsolidateForgetsTheNameOfTheExport) {
    ChooseExport(false, "final.scene");
    Consolidate([this](st_WindowObj& window) {
        // Answers the options dialog that the first press opens, by switching to consolidating.
        // The ChooseExport after it gives no scene name, so the second press would bring back
        // "final.scene" if it had been remembered.
        OnNextDialog([](FormPanel& form) {
            form.Set(kMode, 0);
            return true;
        });
        window.Buttons().Press("Options");
        ChooseExport(false);
        window.Buttons().Press("Options");
    });
    EXPECT_EQ(Scene().fileName, folder / "target/scenes/shot.scene");
}

TEST(Export, ThatWouldWriteOverTheUsersFilesAsksBeforeItWritesAnything) {
    // Over the starting scene, over Floor's file in the content directory, over Crate's file in the library.
    const struct {
        const char* target;
        const char* sceneName;
        const char* crateFolder;
    } cases[] = {{"content", "", "objects"}, {"content", "final.scene", "objects"}, {"library", "final.scene", "."}};
    // "Allow Overwrite" belongs to consolidating in place: ticked there first, it lets no export write unasked.
    for (const auto& [target, sceneName, crateFolder] : cases) {
        for (const auto& [given, allowedFirst] :
             {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
            SCOPED_TRACE(testing::Message() << target << ' ' << sceneName << ' ' << given << ' ' << allowedFirst);
            const TestHost host;
            const Project project;
            // Exists only in memory, so a reload of the scene would lose it. Finding it after a
            // refusal shows that the scene was left alone.
            AddItem(ItemType::Light, "Unsaved");
            const auto before = project.Age();
            const auto chooseExport = [&project, scene = sceneName, into = target] {
                project.ChooseExport(false, scene, into);
            };
            if (allowedFirst) {
                Project::ChooseConsolidate(true);
            } else {
                chooseExport();
            }
            // Has to be queued before the window runs, because the question comes up while Ok is
            // being handled.
            OnNextQuestion(given);
            Project::RunConMan([&, folder = crateFolder, afterConsolidating = allowedFirst](st_WindowObj& window) {
                if (afterConsolidating) {
                    chooseExport();
                    window.Buttons().Press("Options");
                }
                // The folder "." puts Crate's copy directly into the target. With the library as
                // target that is the original file itself.
                Project::SetPath(window, {"Crate"}, folder);
                Project::SetPath(window, {"Wood", "Fire"});
                window.Buttons().Press("Ok");
            });

            EXPECT_THAT(TakeMessages(), ElementsAre(kQuestion));
            if (given) {
                EXPECT_THAT(TakeCommands(), Contains("SaveAllObjects"));
                EXPECT_THAT(Scene().fileName, StartsWith(project.folder / (std::string{target} + "/scenes/")));
            } else {
                // A refusal must come before the first copy and the first command: files, scene
                // and host are all as they were.
                EXPECT_EQ(project.Everything(), before);
                EXPECT_THAT(TakeCommands(), IsEmpty());
                EXPECT_THAT(Items(ItemType::Light), testing::SizeIs(1));
            }
        }
    }
}

TEST(Export, AsksAlsoWhenALinkOrAnObjectThatIsNotListedLeadsToTheUsersFiles) {
    // Saving all objects writes those that are not re-pointed where they are.
    enum Way { ThroughALink, AnObjectWithoutPoints, WithoutTheImageList };
    for (const Way way : {ThroughALink, AnObjectWithoutPoints, WithoutTheImageList}) {
        SCOPED_TRACE(way);
        const TestHost host{{.withheld = {way == WithoutTheImageList ? "QZ Image List 8" : ""}}};
        const Project project;
        // Some systems do not let a plain user create links; that case is then skipped.
        std::error_code noLinks;
        std::filesystem::create_directory_symlink(PathFromHost(project.folder / "content"),
                                                  PathFromHost(project.folder / "link"), noLinks);
        if (way == ThroughALink && noLinks) continue;
        if (way == AnObjectWithoutPoints) {
            // This object has no row in the window, but SaveAllObjects would write it into the
            // content directory all the same, so the user has to be asked. It is saved before the
            // snapshot so that its file belongs to the state compared later.
            SaveObject(AddObject("Empty", Mesh{}), project.folder / "content/sets/empty.obj");
        }
        const auto before = project.Age();
        project.ChooseExport(false, "", way == ThroughALink ? "link" : "target");
        OnNextQuestion(false);
        if (way == WithoutTheImageList) {
            Project::RunConMan([](st_WindowObj& window) { window.Buttons().Press("Ok"); });
        } else {
            Project::Consolidate();
        }

        EXPECT_THAT(TakeMessages(), ElementsAre(kQuestion));
        EXPECT_EQ(project.Everything(), before);
        EXPECT_THAT(TakeCommands(), IsEmpty());
    }
}

// Saving over the scene needs either the overwrite option, here NotAsked, or a yes to the
// question.
TEST(ConsolidateOnly, SavesOverTheSceneOnlyWithLeave) {
    enum Leave { Declined, Given, NotAsked };
    for (const Leave leave : {Declined, Given, NotAsked}) {
        SCOPED_TRACE(leave);
        const TestHost host;
        const Project project;
        Project::ChooseConsolidate(leave == NotAsked);
        if (leave != NotAsked) OnNextQuestion(leave == Given);
        Project::Consolidate();

        EXPECT_EQ(TakeMessages(), std::vector<std::string>(leave == NotAsked ? 0 : 1, kQuestion));
        // Holds even when the user declines: the files are copied and the open scene uses the
        // copies. Only the saving is left out.
        EXPECT_THAT(Project::FilesInUse(), Each(StartsWith(project.folder / "content/")));
        const auto content = project.FilesIn("content");
        for (const auto& [name, bytes] : project.FilesIn("library")) {
            EXPECT_THAT(content, Contains(testing::Pair((name == "crate.obj" ? "objects/" : "images/") + name, bytes)));
        }
        EXPECT_EQ(std::ranges::count(TakeCommands(), "SaveAllObjects"), leave == Declined ? 0 : 1);

        // Loading the scene again shows what is on disk. After a refusal the file still names the
        // library; otherwise it names the copies.
        ASSERT_TRUE(LoadScene(project.folder / "content/scenes/shot.scene"));
        EXPECT_THAT(Project::FilesInUse().back(),
                    StartsWith(project.folder / (leave == Declined ? "library" : "content")));
    }
}

TEST_F(Consolidation, TheHostAsksForTheNameOfASceneThatWasNeverSaved) {
    NameScene("(unnamed)", std::nullopt);
    ChooseConsolidate(true);
    Consolidate();
    // Without a path in the command, the host asks the user for one.
    EXPECT_EQ(TakeCommands().back(), "SaveSceneAs");
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

// A file that already lies at the destination is not replaced, and a missing source, here
// fire1.png, is passed over without a message.
TEST_F(Consolidation, KeepsWhatIsThereAndPassesOverWhatIsMissing) {
    Write("target/images/wood.png");
    const Bytes there = FilesIn("target").at("images/wood.png");
    FileDelete((folder / "library/fire1.png").c_str());
    ChooseExport(false);
    Consolidate();
    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_THAT(FilesIn("target/images"),
                ElementsAre(Key("fire0.png"), Key("fire2.png"), testing::Pair("wood.png", there)));
}

TEST(Sequence, CoversFrameZeroAndTheScenesRangeWithItsLastFrame) {
    // Frame 0 is always taken, and so is the last frame when the step misses it: 1 to 6 by 3 gives
    // 0, 1, 4 and 6. A step of 0 counts as 1, and a range that ends before it begins leaves only
    // frame 0. In the last case a frame beyond the sequence falls on its last file, 7, and adding
    // the step must not overflow an int.
    const struct {
        int first, last, step;
        const char* frames;
    } cases[] = {{2, 4, 1, "0234"}, {1, 6, 3, "0146"}, {1, 3, 0, "0123"},
                 {5, 5, 1, "05"},   {4, 2, 1, "0"},    {INT_MAX - 1, INT_MAX, INT_MAX, "07"}};
    for (const auto& [first, last, step, frames] : cases) {
        const TestHost host;
        const Project project;
        // The clip already has files 0 to 2, so this makes eight.
        for (const char frame : std::string{"34567"}) {
            FindClip("Fire")->files.push_back(project.Write(std::string{"library/fire"} + frame + ".png"));
        }
        Scene().firstFrame = first;
        Scene().lastFrame = last;
        Scene().frameStep = step;
        project.ChooseExport(false);
        Project::Consolidate([](st_WindowObj& window) { Project::SetPath(window, {"Fire"}, "fire"); });

        std::string copied;
        // The fifth character of "fire3.png" is the frame's digit. The files are listed by name,
        // so the digits come in rising order.
        for (const auto& file : project.FilesIn("target/fire")) copied += file.first[4];
        EXPECT_EQ(copied, frames);
    }
}

TEST_F(Consolidation, EachFileOfASequenceKeepsItsOwnDestination) {
    // Both files lie in the content directory, so each keeps its own subfolder, although they
    // belong to one clip. Mixed also has a file in the library, which has no such place.
    AddClip("Smoke", {Write("content/a/smoke0.png"), Write("content/b/smoke1.png")});
    AddClip("Mixed", {Write("content/a/mixed0.png"), Write("library/mixed1.png"), Write("content/a/mixed2.png")});
    ChooseExport(false);
    Consolidate([](st_WindowObj& window) {
        // The first Ok is held back, because Mixed still depends on a file outside. The window
        // warns, selects the row that needs a folder and stays open, so that the user can give
        // one.
        window.Buttons().Press("Ok");
        EXPECT_THAT(window.Tree().SelectedRows(), ElementsAre(window.Tree().Find("Mixed")));
        SetPath(window, {"Mixed"}, "c/d");
    });
    EXPECT_THAT(TakeMessages(), ElementsAre(StartsWith("Warning / External File Dependencies Still Exist")));
    EXPECT_THAT(FindClip("Smoke")->files, ElementsAre(folder / "target/a/smoke0.png", folder / "target/b/smoke1.png"));
    EXPECT_THAT(FindClip("Mixed")->files,
                ElementsAre(folder / "target/c/d/mixed0.png", folder / "target/c/d/mixed1.png",
                            folder / "target/c/d/mixed2.png"));
    const Files target = FilesIn("target");
    // Compares the contents too, since the copies come from different folders and could be mixed
    // up under the right names.
    EXPECT_EQ(target.at("b/smoke1.png"), FilesIn("content").at("b/smoke1.png"));
    EXPECT_EQ(target.at("c/d/mixed1.png"), FilesIn("library").at("mixed1.png"));
    EXPECT_EQ(target.at("c/d/mixed2.png"), FilesIn("content").at("a/mixed2.png"));
}

TEST(Sequence, ThatTheHostStillFindsOutsideTheTargetFailsBeforeTheSceneIsSaved) {
    for (const bool exporting : {false, true}) {
        SCOPED_TRACE(exporting);
        const TestHost host;
        const Project project;
        AddClip("Mixed", {project.Write("content/images/mixed0.png"), project.Write("library/mixed1.png"),
                          project.Write("content/images/mixed2.png")});
        // The failure ends in a reload, which brings the clip back only if the scene on disk
        // already has it.
        ASSERT_TRUE(SaveScene(project.folder / "content/scenes/shot.scene"));
        const Project::Files content = project.FilesIn("content");
        const auto inUse = Project::FilesInUse();
        exporting ? project.ChooseExport(true) : Project::ChooseConsolidate(true);
        // All three go to images/, where two of them are already when consolidating in place.
        Project::Consolidate([](st_WindowObj& window) { Project::SetPath(window, {"Mixed"}); });

        const std::string target = project.folder / (exporting ? "target" : "content");
        EXPECT_THAT(TakeMessages(), ElementsAre("Error / Clip Replacement Failure / " + target + "/images/mixed0.png"));
        // The copying was done before the host was asked to use the files, so the copy is there
        // although the operation failed.
        EXPECT_EQ(project.FilesIn(exporting ? "target" : "content").at("images/mixed1.png"),
                  project.FilesIn("library").at("mixed1.png"));
        const auto sent = TakeCommands();
        EXPECT_THAT(sent, Not(Contains("SaveAllObjects")));
        EXPECT_EQ(sent.back(), "LoadScene " + project.folder / "content/scenes/shot.scene");
        // The reload alone would not prove this: the scene's file must not have been written at
        // any time.
        EXPECT_EQ(project.FilesIn("content").at("scenes/shot.scene"), content.at("scenes/shot.scene"));
        EXPECT_EQ(Project::FilesInUse(), inUse);
    }
}

// Shows that a file merely existing where the host looks is not enough. It has to be the copy, or
// else the scene would be saved with a path to something different.
TEST(Sequence, ThatTheHostNamesAwayFromItsCopiesFailsBeforeTheSceneIsSaved) {
    // The host seeks the second file beside the first as it lay before, which here is inside the target: the file that
    // was copied from (in place), or an older file, or nothing, as the second file's source is missing.
    enum There { Original, OlderFile, NoCopy };
    const struct {
        bool exporting;
        const char* first;
        const char* second;
        There there;
    } cases[] = {{false, "content/a/s0.png", "content/b/s1.png", Original},
                 {true, "library/seq/s0.png", "library/other/s1.png", OlderFile},
                 {true, "content/a/s0.png", "content/b/s1.png", NoCopy}};
    for (const auto& [exporting, first, second, there] : cases) {
        SCOPED_TRACE(there);
        const TestHost host;
        const Project project;
        AddClip("Seq", {project.Write(first), project.Write(second)});
        ASSERT_TRUE(SaveScene(project.folder / "content/scenes/shot.scene"));
        // Lies where the host will seek the second file, but is not the one that was copied.
        if (there == OlderFile) project.Write("target/other/s1.png");
        if (there == NoCopy) FileDelete((project.folder / second).c_str());
        const auto inUse = Project::FilesInUse();
        exporting ? project.ChooseExport(true) : Project::ChooseConsolidate(true);
        const bool copies = there != NoCopy;
        Project::Consolidate([copies](st_WindowObj& window) {
            if (copies) Project::SetPath(window, {"Seq"});
        });

        const auto sent = TakeCommands();
        if (there == NoCopy) {
            // With the source gone there is no copy that the host could miss, so the clip's second
            // file is no reason to fail.
            EXPECT_THAT(TakeMessages(), IsEmpty());
            EXPECT_THAT(sent, Contains("SaveAllObjects"));
            continue;
        }
        const std::string target = project.folder / (exporting ? "target" : "content");
        EXPECT_THAT(TakeMessages(), ElementsAre("Error / Clip Replacement Failure / " + target + "/images/s0.png"));
        EXPECT_THAT(sent, Not(Contains("SaveAllObjects")));
        EXPECT_EQ(Project::FilesInUse(), inUse);
    }
}

// "library/./wood.png" is another spelling of the file that Wood uses, so both rows may write to
// the same place. The file in elsewhere/ is a different one with the same name and may not.
TEST_F(Consolidation, TwoFilesMayNotShareADestinationButTwoRowsMayShareAFile) {
    AddClip("Same", {folder / "library/./wood.png"});
    AddClip("Other", {Write("elsewhere/wood.png")});
    ChooseExport(false);
    Consolidate([](st_WindowObj& window) { SetPath(window, {"Same", "Other"}, "images/."); });
    EXPECT_THAT(TakeMessages(), ElementsAre("Error / File Copy Failure / " + folder / "target/images/./wood.png"));
    // The clash is found before anything is created, even the target folder. Writing the folder as
    // "images/." must not hide it.
    EXPECT_EQ(FileTestType((folder / "target").c_str()), FileType::Missing);
    EXPECT_THAT(TakeCommands(), IsEmpty());

    ChooseExport(false);
    Consolidate([](st_WindowObj& window) {
        SetPath(window, {"Same"});
        SetPath(window, {"Other"}, "other");
    });
    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_THAT(FilesInUse(), Each(StartsWith(folder / "target/")));
}

TEST(Failure, OfACopyLeavesNoPartialFileAndTheUnsavedSceneAsItWas) {
    // The rows stand in the order of copying, and Fire comes three times for its three files. Each
    // pass lets one more copy succeed before the fault strikes.
    for (int copies = 0; const char* row : {"Floor", "Crate", "Wood", "Fire", "Fire", "Fire"}) {
        const TestHost host;
        const Project project;
        const auto inUse = Project::FilesInUse();
        project.ChooseExport(true);
        CopyFault().After(copies);
        Project::Consolidate();
        EXPECT_THAT(TakeMessages(), ElementsAre(std::string{"Error / File Copy Failure / "} + row));
        // As many files as copies that succeeded, so the one that failed has left nothing behind.
        // The count goes up here for the next pass.
        EXPECT_THAT(project.FilesIn("target"), testing::SizeIs(copies++));
        // True even when the very first copy fails: all folders are made before any file.
        EXPECT_TRUE(std::filesystem::is_directory(PathFromHost(project.folder / "target/images")));
        EXPECT_THAT(TakeCommands(), IsEmpty());
        EXPECT_EQ(Project::FilesInUse(), inUse);
    }
}

TEST(Failure, OfAnyCommandIsReportedAndUndoesOnlyWhatHadChanged) {
    // Selecting an item changes no file that the scene names.
    enum WayBack { LeaveAlone, SetTheDirectoryBack, Reload };
    // One entry for each command of an export that stays in the new scene: the directory, then
    // selecting and replacing Floor, the same for Crate, saving the objects, saving the scene.
    // Once Floor has been replaced, setting the directory back no longer suffices and the scene
    // has to be loaded again.
    const struct {
        const char* message;
        const char* path;
        WayBack wayBack;
    } failures[] = {{"Failure Setting Content Directory", "target", LeaveAlone},
                    {"Object Conversion Failure", "target/sets/floor.obj", SetTheDirectoryBack},
                    {"Object Conversion Failure", "target/sets/floor.obj", SetTheDirectoryBack},
                    {"Object Conversion Failure", "target/objects/crate.obj", Reload},
                    {"Object Conversion Failure", "target/objects/crate.obj", Reload},
                    {"Scene Save Failure", "target/scenes/shot.scene", Reload},
                    {"Scene Save Failure", "target/scenes/shot.scene", Reload}};
    for (std::size_t commands = 0; const auto& [message, path, wayBack] : failures) {
        SCOPED_TRACE(commands);
        const TestHost host;
        const Project project;
        const std::string content = project.folder / "content";
        const std::vector<std::string> waysBack[] = {
            {},
            {"ContentDirectory " + content},
            {"ContentDirectory " + content, "LoadScene " + content + "/scenes/shot.scene"}};
        AddItem(ItemType::Light, "Unsaved");
        const auto sources = std::pair{project.FilesIn("content"), project.FilesIn("library")};
        const auto inUse = Project::FilesInUse();
        project.ChooseExport(false);
        // Lets this many commands through and fails the next.
        CommandFault().After(static_cast<int>(commands));
        Project::Consolidate();

        EXPECT_THAT(TakeMessages(), ElementsAre(std::string{"Error / "} + message + " / " + project.folder / path));
        const auto sent = TakeCommands();
        ASSERT_GT(sent.size(), commands);
        // Skips the commands that succeeded and the one that failed, which is in the list too; the
        // rest is the way back. The increment also moves the loop on, so the lines above must
        // still see the old count.
        EXPECT_EQ(std::vector(sent.begin() + static_cast<std::ptrdiff_t>(++commands), sent.end()), waysBack[wayBack]);
        // A reload costs the user the unsaved light, which is why it happens only when a lesser
        // way back would not do.
        EXPECT_THAT(Items(ItemType::Light), testing::SizeIs(wayBack == Reload ? 0 : 1));
        EXPECT_EQ(ContentDirectory(), content);
        EXPECT_EQ(Project::FilesInUse(), inUse);
        EXPECT_EQ(std::pair(project.FilesIn("content"), project.FilesIn("library")), sources);
    }
}

TEST(Failure, OfAnyAllocationLeavesTheStartingScene) {
    bool reachedTheClips = false;
    for (int allocations = 0;; ++allocations) {
        const TestHost host;
        const Project project;
        const auto inUse = Project::FilesInUse();
        project.ChooseExport(false);
        // Armed when the window is already up, so allocations made while it opens are not counted.
        Project::Consolidate([&](st_WindowObj&) { AllocationFault().After(allocations); });
        // The fault is still pending, so this run needed fewer allocations than were let through
        // and each earlier one has failed once. That ends the loop.
        if (AllocationFault().Cancel()) break;
        const auto messages = TakeMessages();
        ASSERT_THAT(messages, ElementsAre(StartsWith("Error / ")));
        // Guards the test itself: it has to see the failure at the clips at least once, and not
        // only earlier ones.
        reachedTheClips |= messages[0].starts_with("Error / Clip Replacement Failure");
        EXPECT_EQ(Project::FilesInUse(), inUse);
    }
    EXPECT_TRUE(reachedTheClips);
}

TEST_F(Consolidation, AFailedSaveOverTheSceneItselfIsNoticed) {
    ChooseConsolidate(true);
    CommandFault().After(6);
    Consolidate();
    EXPECT_THAT(TakeMessages(), ElementsAre("Error / Scene Save Failure / " + folder / "content/scenes/shot.scene"));
    // The scene names the library's file again and not its copy, so the failed save has been
    // followed by the way back.
    EXPECT_EQ(FilesInUse().back(), folder / "library/fire2.png");
}

TEST(Failure, OfTheWayBackIsReported) {
    const std::pair<std::string, const char*> failures[] = {{"Failure Setting Content Directory", "content"},
                                                            {"Scene Load Failure", "content/scenes/shot.scene"}};
    // An export takes seven commands up to the saved scene. The eighth sets the content directory
    // back and the ninth loads the starting scene, so letting 7 and then 8 through fails each of
    // them.
    for (int commands = 7; const auto& [message, path] : failures) {
        const TestHost host;
        const Project project;
        project.ChooseExport(true);
        CommandFault().After(commands++);
        Project::Consolidate();
        // The user gets the failure itself and then the notice that the starting scene could not
        // be restored. The export stays on disk, as it was complete by then.
        EXPECT_THAT(TakeMessages(), ElementsAre("Error / " + message + " / " + project.folder / path,
                                                "Error / Scene Revert Failure / " + message));
        EXPECT_THAT(project.FilesIn("target"), Contains(Key("scenes/shot.scene")));
    }
}

TEST_F(Consolidation, WhatFailsBeforeTheFirstCommandDoesNotReloadTheScene) {
    const auto expectOnly = [](const std::string& message) {
        Consolidate();
        EXPECT_THAT(TakeMessages(), ElementsAre("Error / " + message));
        EXPECT_THAT(TakeCommands(), IsEmpty());
    };
    ChooseExport(true, "", "");
    expectOnly("Failure Setting Content Directory");

    // Writing a file inside it makes wood.png a folder, so the copy of that name cannot be
    // written.
    Write("target/images/wood.png/inside");
    ChooseExport(true);
    expectOnly("File Copy Failure / " + folder / "target/images/wood.png");

    // A control character in the target's name is refused before it gets into a command.
    ChooseExport(true, "", "odd\x7f");
    expectOnly("Failure Setting Content Directory / " + folder / "odd\x7f");

    // The scene's own name would lead up and out of the target, so nothing is done at all.
    NameScene("../../shot.scene", Scene().fileName);
    ChooseExport(true);
    expectOnly("Path entry not relative / Operation Ignored");
}

TEST(CommandLine, IsNeverTooLongNorHoldsAControlCharacter) {
    for (const int length : {0, 1023, 1024}) {
        const TestHost host;
        const Project project;
        const std::string start = "SaveSceneAs " + project.folder / "target/scenes/";
        // A dot, many slashes and an "a" still name a plain file in scenes/, so the command can be
        // given an exact length without deep folders: with its start it comes to 1023 characters,
        // which pass, or 1024, which do not. The name for length 0 has a line break, after which
        // the host could read a second command.
        const std::string name =
            length == 0 ? "a\nLoadScene b" : '.' + std::string(length - start.size() - 2, '/') + 'a';
        project.ChooseExport(false, name);
        Project::Consolidate();
        if (length == 1023) {
            EXPECT_THAT(TakeCommands(), Contains(start + name));
        } else {
            EXPECT_THAT(TakeCommands(), Not(Contains(StartsWith("SaveSceneAs"))));
            EXPECT_THAT(TakeMessages(), ElementsAre(StartsWith("Error / Scene Save Failure")));
        }
    }
}

// Consolidating in place does not set the content directory by command, so the missing interface
// is first noticed at Floor.
TEST(Failure, WithoutTheCommandInterfaceComesAtTheFirstObject) {
    const TestHost host{{.withheld = {"QZ Command Interface"}}};
    const Project project;
    Project::ChooseConsolidate(true);
    Project::Consolidate();
    EXPECT_THAT(TakeMessages(),
                ElementsAre("Error / Object Conversion Failure / " + project.folder / "content/sets/floor.obj"));
}

}  // namespace
}  // namespace standin
