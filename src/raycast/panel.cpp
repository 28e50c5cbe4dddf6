/*
 * Builds and runs the node's options window: a list of the scene's objects with check marks on the
 * chosen ones, two buttons that act on the whole list, and a form of parameters.
 * RayCastNodeInterfaceActivate has to run first, since MakePanel gives no window without the form
 * service. The window is made on the first opening and then kept in the node. Edits go straight
 * into the node, which is then published and asked for an update. The list's rows are not stored:
 * its callbacks gather them from the scene again whenever they need them.
 */
#include "support/panel.h"

#include <vector>

#include "raycast/instance.h"
#include "raycast/raycast.h"
#include "raycast/services.h"
#include "raycast/texts.h"
#include "support/callback.h"
#include "support/form.h"
#include "support/lists.h"
#include "support/services.h"
#include "support/text.h"

namespace satchel::raycast {
namespace {

constexpr std::int32_t kPanelWidth = 335;
constexpr std::int32_t kPanelHeight = 585;
constexpr std::int32_t kOpenFlags = 208;
constexpr std::int32_t kListWidth = 310;
constexpr std::int32_t kListRows = 20;
constexpr std::int32_t kMargin = 5;

constexpr std::int32_t kHeaderRow = -1;
enum Column : std::int32_t { kActiveColumn, kNameColumn };
constexpr std::int32_t kColumnWidths[] = {40, 400};
constexpr std::size_t kNameSize = 512;

// The IDs run on from 0x8002, so kDirection is 0x8005 and kOffset 0x8006. kRows holds these two
// the other way round, so a row is found by its ID and not by its place.
enum : FormID { kUseAllObjects = 0x8002, kAutomaticOrigin, kOrigin, kDirection, kOffset, kRange };

constexpr FormRow kRows[] = {
    {kUseAllObjects, Text<"Use All Objects">, "iBoolean", "integer"},
    {kAutomaticOrigin, Text<"Automatic Origin">, "iBoolean", "integer"},
    {kOrigin, Text<"Origin">, "float3-env", "float3-env"},
    {kOffset, Text<"Offset">, "float-env", "float-env"},
    {kDirection, Text<"Ray Direction">, "float3-env", "float3-env"},
    {kRange, Text<"Range">, "float-env", "float-env"},
};

// Publishes first, so that whatever the request sets off finds the new settings.
void AnnounceEdit(RayCastNode& node) {
    node.Publish();
    node.RequestUpdate();
}

void AnnounceListEdit(RayCastNode& node) {
    AnnounceEdit(node);
    node.panel.window.Redraw();
}

/// The scene's objects that have polygons.
std::vector<QZItemID> ListedObjects(const RayCastNode& node) {
    const ObjectInfo* const info = node.host.objects;
    std::vector<QZItemID> objects = node.SceneObjects();
    // Without the object service no polygon can be counted, and the list is empty.
    std::erase_if(objects, [info](QZItemID object) { return !info || info->polygonCount(object) == 0; });
    return objects;
}

/// 0 for a row beyond the list.
QZItemID ObjectInRow(const RayCastNode& node, std::int32_t row) { return ValueAt(ListedObjects(node), row); }

std::int32_t ObjectListCount(const RayCastNode* node) { return CountOf(ListedObjects(*node)); }

std::int32_t ObjectListColumnWidth(void* /*node*/, std::int32_t column) {
    return IsIndexInto(kColumnWidths, column) ? kColumnWidths[column] : 0;
}

const char* ObjectListName(const RayCastNode* node, std::int32_t row, std::int32_t column) {
    if (column != kActiveColumn && column != kNameColumn) return "x-x-x-x-x";
    if (row == kHeaderRow) return column == kActiveColumn ? Text<"Active"> : Text<"Object Name">;

    const QZItemID object = ObjectInRow(*node, row);
    if (object == 0) return nullptr;
    if (column == kActiveColumn) return node->ChosenObjects.contains(object) ? Icon<"MIMG_CHECKMARK"> : " ";
    // One buffer serves all rows and nodes, so a returned name lasts only until the next one is
    // asked for.
    static char name[kNameSize];
    CopyToField(name, OrEmpty(node->host.items->name(object)));
    return name;
}

// A click toggles the object. A click on the header returns before anything is changed.
std::int32_t ObjectListSelect(HostControl*, RayCastNode* node, std::int32_t row) {
    if (row == kHeaderRow) return 1;
    const QZItemID object = ObjectInRow(*node, row);
    if (node->ChosenObjects.contains(object)) {
        node->Drop(object);
    } else if (object != 0) {
        node->Choose(object);
        node->Update(object);
    }
    AnnounceListEdit(*node);
    return 0;
}

std::int32_t AddAllObjects(HostControl*, RayCastNode* node) {
    for (const QZItemID object : ListedObjects(*node)) {
        if (!node->ChosenObjects.contains(object)) node->Choose(object);
    }
    AnnounceListEdit(*node);
    return 1;
}

// Relies on Drop taking the object out of ChosenObjects, without which the loop would not end.
// Each pass starts again from begin(), because an iterator to a removed object could not be
// advanced.
std::int32_t RemoveAllObjects(HostControl*, RayCastNode* node) {
    while (!node->ChosenObjects.empty()) node->Drop(*node->ChosenObjects.begin());
    AnnounceListEdit(*node);
    return 1;
}

void ShowWhetherListApplies(const RayCastNode& node) { node.panel.ObjectList.Enable(!node.UsesAllObjects()); }

void SetUseAllObjects(RayCastNode& node, std::int32_t value) {
    const auto follow = [&node](const auto& objects) {
        for (const QZItemID object : objects) {
            node.Acquire(object);
            node.Update(object);
        }
    };
    // Set before the branch, which asks UsesAllObjects for the new state.
    node.UseAllObjects = value;
    if (node.UsesAllObjects()) {
        follow(node.SceneObjects());
    } else {
        // The release covers the chosen objects too, so they have to be acquired again after it
        // and not before. With A, B and C in the scene and B chosen, all three are released, then
        // B is acquired and updated.
        for (const QZItemID object : node.SceneObjects()) node.Release(object);
        follow(node.ChosenObjects);
    }
    ShowWhetherListApplies(node);
}

const void* RayCastPanelGet(const RayCastNode* node, FormID id) {
    switch (id) {
        case kUseAllObjects: return &node->UseAllObjects;
        case kAutomaticOrigin: return &node->AutomaticOrigin;
        case kOrigin: return node->OriginParam.Get();
        case kOffset: return node->OffsetParam.Get();
        case kDirection: return node->DirectionParam.Get();
        case kRange: return node->RangeParam.Get();
        default: return nullptr;
    }
}

// Only the two switches take their value from here. An edit to another row is just announced.
FormSetResult RayCastPanelSet(RayCastNode* node, FormID id, const void* value) {
    if (id == kUseAllObjects) SetUseAllObjects(*node, *static_cast<const std::int32_t*>(value));
    if (id == kAutomaticOrigin) node->AutomaticOrigin = *static_cast<const std::int32_t*>(value);
    AnnounceEdit(*node);
    return FormSetResult::RefreshAll;
}

void RayCastPanelArrange(HostPanel*, const RayCastNode* node, std::int32_t width) {
    const OptionsPanel& panel = node->panel;
    // MakePanel's result reaches the node only when it is complete, so a resize during its making
    // finds no window here and leaves the controls alone.
    if (!panel.window) return;

    const Control list = panel.ObjectList.SetWidth(width - 2 * kMargin);
    // At a width of 335 the list is asked to be 325 wide. If it takes that, half is 162 and each
    // button is 157 wide, with a gap of 5 between them.
    const std::int32_t half = list.Width() / 2;
    const std::int32_t below = list.Y() + list.Height();
    panel.AddAllButton.MoveTo(list.X(), below).SetWidth(half - kMargin);
    panel.RemoveAllButton.MoveTo(list.X() + half, below).SetWidth(half - kMargin);
    panel.ParamsControl.MoveTo(width - panel.ParamsControl.Width(),
                               panel.AddAllButton.Y() + panel.AddAllButton.Height() - 2);
    ShowWhetherListApplies(*node);
}

// The window itself is kept, so the next opening shows it again without building another.
void RayCastPanelClose(HostPanel*, RayCastNode* node) { node->panel.isOpen = false; }

Form MakeForm(RayCastNode& node) {
    Hints hints;
    // The origin can be edited only while Automatic Origin is 0.
    hints.Enable(kAutomaticOrigin, kEnabledWhileZero, {kOrigin});
    return Form::View(services.forms, kRows, hints, &node, Callback<RayCastPanelGet>, Callback<RayCastPanelSet>);
}

/// Without a window when the host has none to give.
OptionsPanel MakePanel(RayCastNode& node) {
    OptionsPanel panel{{node.host.panels, Text<"RayCast Objects">}};
    const Panel& window = panel.window;
    if (!window || !services.forms) return {};

    // Only the width may be changed.
    window.Set(PanelTag::Height, kPanelHeight);
    // Both limits come from the height that the window reports, so they agree with it even if it
    // did not take kPanelHeight exactly.
    const std::int32_t height = window.Integer(PanelTag::Height);
    window.Set(PanelTag::MaxHeight, height);
    window.Set(PanelTag::MinHeight, height);
    window.SetCallbacks({.resize = Callback<RayCastPanelArrange>, .close = Callback<RayCastPanelClose>}, &node);

    panel.ObjectList = window.AddList(kListWidth, kListRows, Callback<ObjectListCount>, Callback<ObjectListName>,
                                      Callback<ObjectListColumnWidth>);
    panel.ParamsControl = window.AddForm(MakeForm(node));
    panel.ObjectList.OnListSelect(Callback<ObjectListSelect>, &node);
    panel.AddAllButton = window.AddButton(Text<"Add All">).OnEvent(Callback<AddAllObjects>, &node);
    panel.RemoveAllButton = window.AddButton(Text<"Remove All">).OnEvent(Callback<RemoveAllObjects>, &node);

    window.Set(PanelTag::Width, kPanelWidth);
    window.Set(PanelTag::Height, kPanelHeight);
    return panel;
}

// Null means success. After a failure to make the window, the node still has none, so the next
// call tries again. If it is already open, it is only brought to the front.
HostError RayCastPanel(RayCastNode* node) {
    constexpr HostError kNoPanel = "The panel could not be opened";
    OptionsPanel& panel = node->panel;
    if (!panel.window) panel = MakePanel(*node);
    if (!panel.window) return kNoPanel;

    if (panel.isOpen) {
        panel.window.Set(PanelTag::ToFront, 1);
    } else {
        panel.ObjectList.OnEvent(nullptr, node);
        panel.isOpen = panel.window.Open(kOpenFlags);
    }
    return panel.isOpen ? nullptr : kNoPanel;
}

}  // namespace

// Resets the whole record except for its instance, so the options callback has to be set after
// that.
ActivateResult RayCastNodeInterfaceActivate(std::int32_t version, HostGlobalFunc lookup, InterfaceRecord* record) {
    if (version != InterfaceRecord::kVersion) return ActivateResult::WrongVersion;

    services.forms = Lookup<FormFuncs>(lookup);
    // The form's envelope buttons need the service loaded.
    Lookup<VParmFuncs>(lookup);
    *record = {.instance = record->instance};
    // In the modelling host the record is left without an options callback.
    if (LookupHostKind(lookup) != HostKind::Modelling) record->options = Callback<RayCastPanel>;
    return ActivateResult::Ready;
}

}  // namespace satchel::raycast
