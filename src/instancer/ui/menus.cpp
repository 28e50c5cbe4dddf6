/*
 * Builds the Add and Edit popups of the window and carries out what is chosen in them. The window
 * shows AddMenu and EditMenu, then passes the chosen index to RunAddChoice or RunEditChoice. An
 * edit choice picks a row of kEditCommands, whose function works on an EditRequest, a snapshot of
 * the selection and the scene taken before it runs. The returned bool tells the window whether to
 * update the generator.
 */
#include "instancer/ui/menus.h"

#include <memory>
#include <optional>
#include <vector>

#include "instancer/entry.h"
#include "instancer/entry_list.h"
#include "instancer/generator.h"
#include "instancer/services.h"
#include "instancer/texts.h"
#include "support/callback.h"
#include "support/items.h"
#include "support/lists.h"

namespace satchel::instancer {
namespace {

using Items = std::vector<QZItemID>;

// Read from the scene at each call, so an index is valid only as long as the scene's objects stay
// the same.
Items SceneObjects() { return ItemsOfType(services.items, ItemType::Object); }

/// `choice` is not negative.
QZItemID ChosenObject(std::int32_t choice) {
    const Items objects = SceneObjects();
    // The place just past the last object means the generator's own item. With 3 objects, the
    // choices 0 to 2 are objects and 3 is the own item, which is why ObjectCount adds one.
    return choice < std::ssize(objects) ? objects[choice] : kOwnItem;
}

std::int32_t ObjectCount() { return CountOf(SceneObjects()) + 1; }

const char* ObjectName(void* /*data*/, std::int32_t index) {
    // ChosenObject must not get a negative index, so that case is settled here.
    const QZItemID object = index < 0 ? kOwnItem : ChosenObject(index);
    return object == kOwnItem ? Text<"msg_Self"> : services.items->name(object);
}

constexpr PopupSource kObjectList{.count = Callback<ObjectCount>, .name = Callback<ObjectName>};

/// The items selected in the scene. Nothing when the host does not tell.
std::optional<Items> StageSelection() {
    const InterfaceInfo* const info = Lookup<InterfaceInfo>(HostGetGlobal());
    // No value differs from an empty list: the first means that the selection is unknown, the
    // second that nothing is selected. RunEditChoice refuses stage commands only for the first.
    if (!info) return std::nullopt;
    const auto selected = Terminated(info->selectedItems);
    return Items{selected.begin(), selected.end()};
}

/// How things stood when an "Edit" command began.
struct EditRequest {
    /// -1 without a selection.
    std::int32_t FirstIndex() const { return selected.empty() ? -1 : list.IndexOfEntry(selected.front()); }

    Items StageObjects() const {
        // Filters a copy, because the request is const and ReplaceFromStage reads the stage
        // unfiltered.
        Items objects = stage;
        std::erase_if(objects, [](QZItemID item) { return services.items->type(item) != ItemType::Object; });
        return objects;
    }

    MeshEntryList& list;
    // A list of its own, so commands can go through it while they change the entry list.
    std::vector<MeshEntry*> selected;
    const MeshEntry* primary;
    Items stage;
    std::int32_t submenuChoice;
};

bool RemoveSelected(const EditRequest& request) {
    // The index is looked up afresh for each entry, because a removal moves the later ones up.
    // With entries 0 and 2 selected, the second is at 1 by the time its turn comes.
    for (const MeshEntry* entry : request.selected) request.list.RemoveEntryAt(request.list.IndexOfEntry(entry));
    return !request.selected.empty();
}

bool RemoveAll(const EditRequest& request) {
    request.list.ClearEntries();
    return true;
}

bool ReplaceObject(const EditRequest& request) {
    // The sign is tested first because ChosenObject needs a choice that is not negative. Without a
    // selection, FirstIndex passes -1, and the list's answer becomes the result.
    return request.submenuChoice >= 0 &&
           request.list.SetEntryItemAt(ChosenObject(request.submenuChoice), request.FirstIndex());
}

bool AddFromStage(const EditRequest& request) {
    const Items objects = request.StageObjects();
    for (const QZItemID object : objects) request.list.AddEntry(object);
    return !objects.empty();
}

bool RemoveFromStage(const EditRequest& request) {
    const Items objects = request.StageObjects();
    for (const QZItemID object : objects) request.list.RemoveEntriesOf(object);
    return !objects.empty();
}

/// With nothing selected in the scene, the entry is replaced by nothing.
bool ReplaceFromStage(const EditRequest& request) {
    if (request.selected.empty()) return false;
    // One entry takes one item: the first selected entry in list order gets the first item of the
    // stage, however many are selected.
    request.list.SetEntryItemAt(request.stage.empty() ? 0 : request.stage.front(), request.FirstIndex());
    return true;
}

bool CopyPrimarySettings(const EditRequest& request) {
    if (!request.primary) return false;
    // The old copy is dropped before the new one is built, so if that throws, there is nothing to
    // paste.
    CopyTemp().reset();
    CopyTemp() = std::make_unique<MeshEntry>(request.primary->Owner, 0, "CopyTemp");
    CopyTemp()->CopyEntrySettings(*request.primary);
    // Copying leaves the list and its entries as they were, so the window has nothing to update.
    return false;
}

bool PasteSettings(const EditRequest& request) {
    if (!CopyTemp()) return false;
    for (MeshEntry* entry : request.selected) entry->CopyEntrySettings(*CopyTemp());
    return !request.selected.empty();
}

// Label, function and flags stay together in one row, so a command can be moved without breaking
// the link between its text and its action.
struct EditCommand {
    const char* label;
    bool (*run)(const EditRequest&);
    bool usesStage = false;
    const PopupSource* submenu = nullptr;
};

constexpr EditCommand kEditCommands[] = {
    {.label = Text<"msg_RemoveSelected">, .run = RemoveSelected},
    {.label = Text<"msg_RemoveAll">, .run = RemoveAll},
    {.label = Text<"msg_ReplaceObject">, .run = ReplaceObject, .submenu = &kObjectList},
    {.label = Text<"msg_AddFromStage">, .run = AddFromStage, .usesStage = true},
    {.label = Text<"msg_RemoveFromStage">, .run = RemoveFromStage, .usesStage = true},
    {.label = Text<"msg_ReplaceFromStage">, .run = ReplaceFromStage, .usesStage = true},
    {.label = Text<"msg_CopySettings">, .run = CopyPrimarySettings},
    {.label = Text<"msg_PasteSettings">, .run = PasteSettings},
};

std::int32_t CommandCount() { return CountOf(kEditCommands); }

/// One without a function when there is none.
EditCommand CommandAt(std::int32_t index) {
    return IsIndexInto(kEditCommands, index) ? kEditCommands[index] : EditCommand{"", nullptr};
}

// One template serves the label, flag and submenu callbacks, with the return type taken from the
// member. The value is copied out of the temporary command, so nothing refers to it afterwards.
template <auto Property>
auto CommandProperty(void* /*data*/, std::int32_t index) {
    return CommandAt(index).*Property;
}

constexpr PopupSource kAddMenu{.count = kObjectList.count, .name = kObjectList.name, .title = Text<"msg_AddObject">};

constexpr PopupSource kEditMenu{.count = Callback<CommandCount>,
                                .name = Callback<CommandProperty<&EditCommand::label>>,
                                .title = Text<"msg_Edit">,
                                .flag = Callback<CommandProperty<&EditCommand::usesStage>>,
                                .submenu = Callback<CommandProperty<&EditCommand::submenu>>};

}  // namespace

// The window passes the address of this object to a popup component, so it has to be a static one
// and not a temporary.
const PopupSource& AddMenu() { return kAddMenu; }
const PopupSource& EditMenu() { return kEditMenu; }

bool RunAddChoice(InstancerData& generator, std::int32_t choice) {
    // A choice beyond the objects adds the generator's own item. A negative one adds nothing and
    // answers false.
    if (choice >= 0) generator.EntryList.AddEntry(ChosenObject(choice));
    return choice >= 0;
}

bool RunEditChoice(const Selection& selection, std::int32_t choice, std::int32_t submenuChoice) {
    const EditCommand command = CommandAt(choice);
    const std::optional<Items> stage = StageSelection();
    // Covers an index outside the table, and stage commands when the host does not tell what is
    // selected.
    if (!command.run || (command.usesStage && !stage)) return false;
    // The values follow the member order of EditRequest. A command that does not use the stage may
    // get an empty one here.
    return command.run({selection.generator.EntryList, selection.Entries(), selection.Primary(),
                        stage.value_or(Items{}), submenuChoice});
}

}  // namespace satchel::instancer
