/*
 * Puts the module's servers through loading, editing, saving, evaluating and rendering while the
 * host withholds services or fails allocations. Saves first collects bytes from a specimen in a
 * host of its own; the specimen tests load them back and repeat the work with one allocation after
 * another failing. RunEveryServer brings all specimens into one scene, uses handlers, global
 * services and open windows, changes the scene, renders and finally runs the commands. It is
 * repeated for several kinds of host and for each service withheld. The last test replays stored
 * inputs through the fuzz targets.
 */
#include "fuzz/specimens.h"
#include "fuzz/targets.h"
#include "host/material_update.h"
#include "host/memory.h"
#include "host/morph_mixer_functions.h"
#include "host/noise_filter.h"
#include "host/spatial_query.h"
#include "standin/core/platform.h"
#include "standin/core/services.h"
#include "standin/core/topics.h"
#include "standin/drivers/masters.h"
#include "standin/mesh/mesh_edit.h"
#include "standin/nodes/nodes.h"
#include "standin/render/images.h"
#include "standin/scene/clips.h"
#include "standin/scene/scene_files.h"
#include "standin/ui/components.h"
#include "standin/ui/forms.h"
#include "standin/ui/panels.h"
#include "standin/ui/prompts.h"
#include "standin/ui/tree_pane.h"
#include "tests/harness/test_host.h"

// Most of these expect nothing of their own: the host reports every leak and misuse, and the sanitizers the rest.
namespace standin {
namespace {

using testing::IsEmpty;

// The host and the scene end with the constructor, and what remains is plain bytes that can be
// loaded under another host. The unedited save has to be taken first, because editing changes the
// same subject.
struct Saves {
    explicit Saves(const Specimen& specimen) {
        const TestHost host;
        SpecimenScene scene;
        const auto subject = specimen.create(scene);
        unedited = subject->Save();
        edited = subject->EditAndSave();
        older = subject->OlderSaves();
    }

    Bytes unedited;
    std::vector<Bytes> edited;
    std::vector<Bytes> older;
};

// The order of the fields keeps the hosts apart: the one inside Saves has come and gone before
// host is constructed. The scene comes last, so it is built in a running host and destroyed before
// it.
class EverySpecimen : public testing::TestWithParam<Specimen> {
protected:
    const Specimen& specimen = GetParam();
    const Saves saves{specimen};
    const TestHost host;
    SpecimenScene scene;
};

INSTANTIATE_TEST_SUITE_P(, EverySpecimen, testing::ValuesIn(Specimens().begin(), Specimens().end()),
                         [](const auto& test) { return test.param.name; });

TEST_P(EverySpecimen, SavesTheBytesThatItLoaded) {
    for (const Bytes& saved : saves.edited) {
        // An edit that left no trace in the bytes would make the round trip below prove nothing.
        EXPECT_NE(saved, saves.unedited);
        // A new subject for each save, so that what it writes can come from the loaded bytes and
        // not from an earlier load.
        const auto subject = specimen.create(scene);
        subject->Load(saved);
        EXPECT_EQ(subject->Save(), saved);
    }
}

/// Travels the road again and again, with its first allocation failing, then its second, until none is left to fail.
void FailEachAllocation(const std::function<void()>& road) {
    // A road with 3 allocations is travelled four times: the first three runs each lose one, and
    // the fourth is spared and ends the loop.
    for (int successes = 0;; ++successes) {
        AllocationFault().After(successes);
        road();
        // Also disarms a fault that was not reached, so that it cannot strike outside the road.
        const bool wasSpared = AllocationFault().Cancel();
        ASSERT_THAT(TakeViolations(), IsEmpty()) << "after " << successes << " allocations";
        if (wasSpared) return;
    }
}

TEST_P(EverySpecimen, SurvivesTheFailureOfEachAllocation) {
    FailEachAllocation([&] {
        const auto subject = specimen.create(scene);
        // The failing allocation may have been the one that creates the instance, and then there
        // is nothing to go on with.
        if (!subject->Exists()) return;
        subject->Save();
        // Takes a save from the middle of the list, the third of five for example. The specimen
        // must have at least one edited save.
        subject->Load(saves.edited[saves.edited.size() / 2]);
        subject->Save();
        subject->Evaluate();
        if (!subject->AsHandler()) return;
        const auto copy = specimen.create(scene);
        if (!copy->Exists()) return;
        copy->AsHandler()->CopyFrom(*subject->AsHandler());
        copy->Save();
        copy->Evaluate();
    });
    for (const Bytes& saved : saves.older) {
        // Created outside the road, so the failures fall on loading alone, which is repeated on
        // the same subject.
        const auto subject = specimen.create(scene);
        FailEachAllocation([&] { subject->Load(saved); });
    }
}

/// Reads every control that shows, and presses every button. Dialogs are cancelled.
void Explore(FormPanel& form) {
    for (const FormID id : form.VisibleControls()) {
        // The list was made before the first press, and a press may hide controls that are still
        // to come.
        if (!form.IsVisible(id)) continue;
        form.Read(id);
        form.Choices(id);
        if (form.elements.at(id).press && form.IsEnabled(id)) form.Press(id);
    }
}

void Explore(HostPanel& panel) {
    panel.Redraw();
    // Walks over a copy, because a press may change the panel's own list. The check for an open
    // panel is repeated for each control, as a button may also close it.
    for (PanelControl* control : std::vector{panel.controls}) {
        if (!panel.isOpen || !control->IsEnabled()) continue;
        if (control->type == "ButtonControl") control->Press();
        if (control->type == "TreeControl") control->TreeRows();
        if (control->type == "MultiListBoxControl") control->Cells();
        if (control->type == "XPanelControl" && control->description.form) Explore(*control->description.form);
    }
}

void Explore(st_WindowObj& window) {
    window.Resize(700, 500);
    // Rows are clicked before the forms are read, so the forms are explored in the state that a
    // selection leaves them in.
    for (st_WinPane* pane : std::vector{window.panes}) {
        if (auto* tree = dynamic_cast<TreePane*>(pane); tree && !tree->rows.empty()) tree->Click(0);
    }
    for (st_WinPane* pane : std::vector{window.panes}) {
        if (pane->form) Explore(*pane->form);
    }
}

void ExploreWhatIsOpen() {
    for (HostPanel* panel : Panels()) {
        if (panel->isOpen) Explore(*panel);
    }
    for (st_WindowObj* window : std::vector{Windows()}) {
        if (window->open) Explore(*window);
    }
    for (NodeEditor* editor : std::vector{NodeEditors()}) {
        if (FormPanel* const form = editor->RootPanel()) Explore(*form);
        editor->Bounds();
    }
}

void UseHandler(HandlerInstance& handler) {
    handler.Describe();
    handler.UsedItems();
    const auto record = handler.Interface();
    if (record && record->panel) Explore(*record->panel);
    if (record && record->options) handler.OpenOptions();
}

void UseSpatialQueries(const QZSpatialQueryFuncs& funcs, QZItemID object) {
    // The ray starts 5 units up and points straight down.
    const double origin[] = {0.5, 5, 0.5}, direction[] = {0, -1, 0};
    SpatialQueryClient* const client = funcs.createHandle();
    SpatialQueryHit hit{};
    funcs.acquireItem(object);
    funcs.updateItem(object);
    funcs.castRay(client, object, origin, direction, &hit);
    // The count is taken first and sizes the buffer to be filled. The temporary vector lives until
    // the end of the statement, so the pointer stays valid during the call.
    funcs.listItems(std::vector<QZItemID>(funcs.countItems()).data());
    funcs.releaseItem(object);
    funcs.forgetItem(object);
    funcs.destroyHandle(client);
}

void UseMaterials(const MatUpdFunctions& funcs, const std::string& image) {
    const double color[] = {1, 0.5, 0};
    MaterialRecord* const material = funcs.create();
    funcs.setChannel(material, "BaseColor", color);
    TextureLayerRecord* const layer = funcs.addLayer(material, 0);
    funcs.setLayerParam(layer, kLayerImage, image.c_str());
    funcs.setLayerParam(layer, kLayerUVMap, "UV");
    funcs.apply(material, "Ground", "Slope");
    // Releases the layer too, as it was added to channel 0 and belongs to the material.
    funcs.free(material);
}

void UseMixerSnapshot(const MorphMixerFunctions& funcs, QZItemID object) {
    MorphMixerSnapshot* snapshot = nullptr;
    funcs.getMorphMixerData(object, &snapshot);
    if (!snapshot) return;
    // The snapshot belongs to the caller. Its two arrays are freed first, since their addresses
    // are lost with the snapshot.
    FreeHeap(snapshot->Morphs);
    FreeHeap(snapshot->Groups);
    FreeHeap(snapshot);
}

/// Leaves the panel open.
void UseNoiseFilter(const QZNoisefilterFuncs& funcs) {
    funcs.resetService();
    funcs.filterRegion(QZNoisefilterFuncs::kFinalRender, &MakeImage({6, 6}), 1, 1, 4, 4);
    funcs.preparePreview();
    funcs.openPanel();
}

void UseGlobals(const SpecimenScene& scene) {
    const std::string image = scene.content / "wood.png";
    WriteBytes(PathFromHost(image), {1});
    // A service that is withheld or not offered is found as null and skipped, so the same steps
    // serve for all rounds.
    if (const auto* funcs = FindService<QZSpatialQueryFuncs>()) UseSpatialQueries(*funcs, scene.ground.id);
    if (const auto* funcs = FindService<MatUpdFunctions>()) UseMaterials(*funcs, image);
    if (const auto* funcs = FindService<MorphMixerFunctions>()) UseMixerSnapshot(*funcs, scene.ground.id);
    if (const auto* funcs = FindService<QZNoisefilterFuncs>()) UseNoiseFilter(*funcs);
}

/// The user confirms whatever the host can show.
void RunCommands(SpecimenScene& scene) {
    const auto run = [](const auto& command, void (*input)(st_WindowObj&)) {
        // Prepares two confirmations, although a command may ask less often. DropAnswers discards
        // the rest, so that they do not answer the next command.
        for (int i = 0; i < 2; ++i) OnNextDialog([](FormPanel&) { return true; });
        OnNextInput(input);
        EXPECT_TRUE(command());
        DropAnswers();
    };

    const TemporaryFolder library;
    // Saved to a folder outside the scene's content, and before the scene is saved, so that the
    // command meets an object whose file lies elsewhere.
    SaveObject(scene.ground, library / "ground.obj");
    SaveScene(scene.content / "shot.scene");
    run([] { return Activate(StageGeneric::kClass, "ConMan", StageGeneric::kVersion, nullptr); },
        [](st_WindowObj& window) {
            for (int row = 0; row < std::ssize(window.Tree().rows); ++row) {
                window.Tree().Click(row, 0, kQualifierControl);
            }
            window.Buttons().Press("Set Path");
            window.Buttons().Press("Ok");
        });

    // Two separate bones, from point 0 to 1 and from 2 to 3, so that the tree has a second row to
    // drag onto the first.
    Mesh skeleton{{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}},
                  {{{0, 1}, PolygonType::Bone}, {{2, 3}, PolygonType::Bone}}};
    run([&] { return RunModellingCommand("SpindleTree", skeleton); },
        [](st_WindowObj& window) {
            window.Tree().DoubleClick(0);
            window.Tree().Drag(1, 0);
        });

    EXPECT_TRUE(Activate(StageGeneric::kClass, "ResetConfig", StageGeneric::kVersion, nullptr));
    EXPECT_TRUE(RunModellingCommand("ResetConfig", skeleton));
}

void ChangeScene(SpecimenScene& scene, const std::vector<HandlerInstance*>& handlers) {
    AnnounceScene();
    AdvanceScene(0.5);
    for (const auto code : {MasterEventItemAdded, MasterEventItemChange, MasterEventMeshChange}) {
        SendMasterEvent(code, scene.ground.id);
    }
    for (const WindowState state : {WindowState::Hidden, WindowState::Shown}) {
        SendTopic(kWindowStateTopic, static_cast<std::int32_t>(state));
    }
    RenameItem(scene.rock.id, "Stone");
    // The host has renamed the item already; the handlers are told separately, with the old name,
    // the new name and the ID.
    for (HandlerInstance* handler : handlers) handler->Rename({{"Rock", "Stone", scene.rock.id}});
    // Each item leaves the scene before the event and the change to ID 0 are sent. Both are still
    // missing when the handlers render afterwards, which tests references to items that are gone.
    for (const QZItemID item : {scene.moss.id, scene.sun.id}) {
        RemoveItem(item);
        SendMasterEvent(MasterEventItemRemoved, item);
        for (HandlerInstance* handler : handlers) handler->ChangeIDs({{item, 0}});
    }
}

void RunEveryServer(const std::vector<Saves>& saves) {
    SpecimenScene scene;
    std::vector<std::unique_ptr<Subject>> subjects;
    std::vector<HandlerInstance*> handlers;
    for (std::size_t i = 0; i < saves.size(); ++i) {
        // Saves and specimens are matched by index, so the saves must have been made from the
        // whole list in its order.
        auto subject = Specimens()[i].create(scene);
        // Not every specimen can be created under each kind of host or without each service.
        if (!subject->Exists()) continue;
        if (subject->AsHandler()) handlers.push_back(subject->AsHandler());
        // All saves go into the same subject, so each one is loaded over the state that the
        // previous one left.
        for (const Bytes& saved : saves[i].edited) {
            subject->Load(saved);
            subject->Evaluate();
        }
        subjects.push_back(std::move(subject));
    }
    for (HandlerInstance* handler : handlers) UseHandler(*handler);
    // The noise filter's panel is left open by this, so it has to come before the exploring of
    // open windows.
    UseGlobals(scene);
    ExploreWhatIsOpen();
    ChangeScene(scene, handlers);

    // Evaluating and saving happen between the beginning and the end of the render, on the scene
    // as changed above.
    for (HandlerInstance* handler : handlers) handler->BeginRender();
    for (const auto& subject : subjects) {
        subject->Evaluate();
        subject->Save();
    }
    for (HandlerInstance* handler : handlers) handler->EndRender();
    RunCommands(scene);
}

class EveryServer : public testing::TestWithParam<HostKind> {};

INSTANTIATE_TEST_SUITE_P(, EveryServer,
                         testing::Values(HostKind::Stage, HostKind::Modelling, HostKind::RenderNode,
                                         HostKind::Catalogue));

TEST_P(EveryServer, RunsWithAllThatTheHostOffersAndWithEachServiceWithheld) {
    // Constructs one Saves from each specimen. Their hosts are finished before the first host
    // below starts.
    const std::vector<Saves> saves{Specimens().begin(), Specimens().end()};
    std::vector<std::string> offered = ServiceNames();
    offered.emplace_back(QZSpatialQueryFuncs::kName);
    {
        const TestHost host{{.kind = GetParam()}};
        RunEveryServer(saves);
        // Needs a running host to ask. Services that this kind of host lacks anyway are struck
        // off, since withholding them would repeat the first run.
        std::erase_if(offered, [](const std::string& name) { return !FindService<void>(name.c_str()); });
    }
    for (const std::string& service : offered) {
        SCOPED_TRACE("without " + service);
        const TestHost host{{.kind = GetParam(), .withheld = {service}}};
        RunEveryServer(saves);
    }
}

TEST(FuzzTargets, SurviveTheInputsThatOnceFoundAFault) {
    for (const auto& file : std::filesystem::recursive_directory_iterator{SATCHEL_REGRESSIONS}) {
        if (!file.is_regular_file()) continue;
        SCOPED_TRACE(PathToHost(file));
        // The folder that holds an input names the target it belongs to; a folder without a target
        // ends the test.
        const FuzzTarget* const target = FindFuzzTarget(PathToHost(file.path().parent_path().filename()));
        ASSERT_NE(target, nullptr);
        // A new host for each input, so that no state passes from one to the next.
        const TestHost host;
        target->run(ReadBytes(file).value());
    }
}

}  // namespace
}  // namespace standin
