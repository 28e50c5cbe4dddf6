/*
 * Implements the options window of a generator and registers it with the host.
 * InstancerInterfaceActivate hands out OpenInstancerWindow, which builds the window once, keeps it
 * in the generator and opens it. From then on, callbacks from the tree, popups and text field
 * change the generator, and EntriesEdited requests an update and refreshes tree and form. In the
 * other direction, the generator reports changes through the GeneratorWindow overrides. The
 * selection lives in the generator, with the tree as its display, so it survives closing and
 * reopening.
 */
#include "support/window.h"

#include <exception>
#include <memory>
#include <string>

#include "host/text_encoding.h"
#include "instancer/entry.h"
#include "instancer/generator.h"
#include "instancer/generator_window.h"
#include "instancer/instancer.h"
#include "instancer/services.h"
#include "instancer/texts.h"
#include "instancer/ui/columns.h"
#include "instancer/ui/form.h"
#include "instancer/ui/menus.h"
#include "instancer/ui/selection.h"
#include "support/callback.h"
#include "support/items.h"
#include "support/subscription.h"

namespace satchel::instancer {
namespace {

// Both the first size and the smallest one. The arithmetic in ArrangeInstancerWindow stays
// positive at this size.
constexpr std::uint32_t MinWidth = 578;
constexpr std::uint32_t MinHeight = 582;

/// A generator's options window. It is made at the first opening, and from then on only hidden and shown.
class InstancerWindow final : public GeneratorWindow {
public:
    /// Throws when the host refuses a handle.
    explicit InstancerWindow(InstancerData& generator);
    InstancerWindow(const InstancerWindow&) = delete;
    InstancerWindow& operator=(const InstancerWindow&) = delete;
    // Closes the window while the members that its callbacks use still exist.
    ~InstancerWindow() override { WObjClose(window_.Get()); }

    void Open();

    void EntryLeaving(MeshEntry& entry, MeshEntry* successor) override;
    void EntriesChanged() override;
    void NodesEdited() override { form_.Refresh(); }
    void NodeInputChanged() override;

private:
    void BuildInstancerWindow();
    st_IComp* AddPopupComponent(const char* label, const PopupSource& menu, ComponentEventFunc onEvent);
    void ArrangeInstancerWindow();
    // The field keeps its own text, so it is filled again at each opening and each change of
    // selection.
    void ShowGroupName() { ICompSetText(GroupField, generator_.GroupName.c_str()); }
    void EntriesEdited();

    void OnRedraw();
    void OnResize(std::int32_t width, std::int32_t height);
    void OnClosed() { WindowOpen = false; }
    void OnWindowState(void* portData, WindowState state, const void* sender);

    // The tree is a flat list: the root has one row per entry, and the entries have no children.
    std::int32_t RowCount(const void* parent) const { return parent ? 0 : generator_.EntryList.Count(); }
    MeshEntry* RowAt(const void* parent, std::int32_t index) const;
    const char* RowText(void* row, std::int32_t column);
    bool OnClick(void* row, std::int32_t column, const TreeClick* click);
    void OnSelect();

    void OnAdd(st_IComp* popup, ComponentEvent event, std::int32_t choice);
    void OnEdit(st_IComp* popup, ComponentEvent event, std::int32_t choice);
    void OnGroupText(st_IComp* field, ComponentEvent event);

    // The order of these members matters. The selection is built from the generator and the form
    // from the selection, and destruction in reverse order ends the window before the form that it
    // shows.
    InstancerData& generator_;
    Selection selection_{generator_};
    InstancerForm form_{selection_};  ///< Outlives the window, which shows it.
    Window window_;
    st_WinPane* ComponentPane = nullptr;
    st_WinPane* formPane_ = nullptr;
    st_IComp* AddPopup = nullptr;
    st_IComp* EditPopup = nullptr;
    st_IComp* GroupField = nullptr;
    st_IComp* Scroller = nullptr;

    bool WindowOpen = false;  ///< Stays set while the host has all windows hidden.
    std::int32_t WindowWidth = MinWidth;
    std::int32_t WindowHeight = MinHeight;
    // Holds the text that RowText returned last, as the tree is given a bare pointer to it.
    std::string cellText_;
    Subscription windowState_;
};

InstancerWindow::InstancerWindow(InstancerData& generator) : generator_{generator} {
    // Composed once, so the title keeps the name that the item had when the window was made.
    const std::string title =
        Format("%s - %s", Text<"msg_PluginName">, ItemName(*services.items, generator.ItemID).c_str());
    window_ = {this,
               {.title = title.c_str(),
                .frame = WindowFrame::Resizable,
                .configTag = FourCC("mssl"),
                .size = {MinWidth, MinHeight},
                .minimum = {MinWidth, MinHeight}}};
    st_WindowObj* const object = window_.Get();
    WObjSetIconName(object, title.c_str());
    WModKeyPassthrough(object, true);
    // Comes before the callbacks are set, because OnRedraw and OnResize use the tree and the
    // controls that are created here.
    BuildInstancerWindow();

    WModRedrawProc(object, EventCallback<&InstancerWindow::OnRedraw>);
    WModActiveProc(object, EventCallback<&InstancerWindow::OnRedraw>);
    WModResizeProc(object, EventCallback<&InstancerWindow::OnResize>);
    WModClosedProc(object, EventCallback<&InstancerWindow::OnClosed>);
    windowState_ = Subscription::ToToolkitRing(kWindowStateTopic, this, Callback<&InstancerWindow::OnWindowState>);
}

void InstancerWindow::BuildInstancerWindow() {
    // Must come first, since the popups, the text field and the scroller are all added to this
    // pane.
    ComponentPane = window_.AddComponentPane(this);
    formPane_ = window_.AddForm(form_.Get());
    AddPopup = AddPopupComponent("Add", AddMenu(), Callback<&InstancerWindow::OnAdd>);
    GroupField = AddComponent(ComponentPane, ComponentKind::Text, "Group", Callback<&InstancerWindow::OnGroupText>);
    EditPopup = AddPopupComponent("Edit", EditMenu(), Callback<&InstancerWindow::OnEdit>);

    st_WinPane* const tree = AddEntryTree(window_, this,
                                          {.text = Callback<&InstancerWindow::RowText>,
                                           .count = Callback<&InstancerWindow::RowCount>,
                                           .child = Callback<&InstancerWindow::RowAt>,
                                           .click = Callback<&InstancerWindow::OnClick>});
    TreePanePrimaryHighlight(tree, true);
    TreePaneSelectType(tree, TreeSelection::Multiple, Callback<&InstancerWindow::OnSelect>);
    TreePaneTopItemSet(tree, 0);
    Scroller = AddTreeScroller(ComponentPane, tree, Orientation::Vertical);
    // Until this line the selection has no tree, and Primary answers null. The arrangement that
    // follows needs the tree to be set.
    selection_.tree = tree;
    ArrangeInstancerWindow();
}

st_IComp* InstancerWindow::AddPopupComponent(const char* label, const PopupSource& menu, ComponentEventFunc onEvent) {
    st_IComp* const popup = AddComponent(ComponentPane, ComponentKind::Popup, label, onEvent);
    // Passes on the address of the menu, so the argument must refer to a lasting object, as
    // AddMenu and EditMenu do.
    ICompSetPopup(popup, &menu);
    ICompSetInteger(popup, ComponentInteger::TextEncoding, static_cast<std::int32_t>(QuillLegacyQZSDKTextEncoding()));
    return popup;
}

void InstancerWindow::ArrangeInstancerWindow() {
    constexpr std::int32_t kMargin = 5;
    constexpr std::int32_t kControlSize = 19;
    constexpr std::int32_t kPopupTop = 29;
    constexpr std::int32_t kTreeTop = 53;
    constexpr std::int32_t kFormWidth = 276;

    constexpr std::int32_t kGapToForm = 8;
    // At the smallest width, 578 - 5 - 8 - 276 gives a list 289 wide, which ends at 294, and the
    // form starts at 302.
    const std::int32_t listWidth = WindowWidth - kMargin - kGapToForm - kFormWidth;
    // Half the list less 2 leaves room for a gap between the popups. 289 gives 142 each: Add
    // covers 5 to 147 and Edit 152 to 294, level with the end of the list.
    const std::int32_t popupWidth = listWidth / 2 - 2;
    // Leaves the width of the scroller and a gap of 2. With a list of 289 the tree is 268 wide and
    // ends at 273, and the scroller starts at 275.
    const std::int32_t treeWidth = listWidth - kControlSize - 2;
    const std::int32_t treeHeight = WindowHeight - kTreeTop - kMargin;
    ICompSetBox(GroupField, {kMargin, kMargin, listWidth, kControlSize});
    ICompSetBox(AddPopup, {kMargin, kPopupTop, popupWidth, kControlSize});
    ICompSetBox(EditPopup, {popupWidth + 2 * kMargin, kPopupTop, popupWidth, kControlSize});
    WPaneSetPosition(selection_.tree, {kMargin, kTreeTop, treeWidth, treeHeight});
    ICompSetBox(Scroller, {kMargin + listWidth - kControlSize, kTreeTop, kControlSize, treeHeight});
    // Called once the tree has its new width, for the columns to be fitted to it.
    SizeColumns(selection_.tree);
    WPaneSetPosition(formPane_, {WindowWidth - kFormWidth, -1, kFormWidth, WindowHeight - 2 * kMargin});
    WObjInvalidate(window_.Get());
    WPaneInvalidate(formPane_);
}

void InstancerWindow::Open() {
    // Restores the size that OnResize stored last, or the first size if there was none.
    WObjSetSize(window_.Get(), WindowWidth, WindowHeight);
    // Puts the selection kept in the generator back into the tree, so that the form has a primary
    // entry when EntriesChanged refreshes it.
    selection_.ShowInTree();
    ShowGroupName();
    WObjOpen(window_.Get());
    WindowOpen = true;
    WObjActivate(window_.Get());
    EntriesChanged();
}

void InstancerWindow::EntryLeaving(MeshEntry& entry, MeshEntry* successor) {
    // Must be asked before ReplaceRow changes the tree's selection. The entry must still be in the
    // list as well, or Primary could not answer it.
    const bool shown = selection_.Primary() == &entry;
    selection_.ReplaceRow(entry, successor);
    // The form must let go of the entry's parameters while they still exist.
    if (shown) form_.Refresh();
}

void InstancerWindow::EntriesChanged() {
    // The tree is updated first, so that the form is refreshed against the current rows.
    TreePaneUpdate(selection_.tree);
    form_.Refresh();
}

void InstancerWindow::NodeInputChanged() {
    // Needs no more than a redraw: neither the rows nor the form's controls have changed.
    WObjInvalidate(window_.Get());
    WPaneInvalidate(selection_.tree);
}

void InstancerWindow::EntriesEdited() {
    // Both flags are set before the request, so that the update finds them.
    generator_.ResetPending = generator_.OrderDirty = true;
    generator_.RequestUpdate();
    EntriesChanged();
}

void InstancerWindow::OnRedraw() {
    if (window_.IsOpen()) TreePaneUpdate(selection_.tree);
}

void InstancerWindow::OnResize(std::int32_t width, std::int32_t height) {
    // Kept for the arrangement and for the next Open.
    WindowWidth = width;
    WindowHeight = height;
    ArrangeInstancerWindow();
}

void InstancerWindow::OnWindowState(void* /*portData*/, WindowState state, const void* sender) {
    // Handles just those messages that come without a sender, and leaves a window alone that the
    // user had closed, so that showing all windows does not bring it back.
    if (sender || !WindowOpen) return;
    if (state == WindowState::Hidden && window_.IsOpen()) {
        WObjClose(window_.Get());
        // OnClosed clears the flag when the window closes. It is set again here, as the Shown
        // branch would otherwise take the window for closed and never reopen it.
        WindowOpen = true;
    } else if (state == WindowState::Shown && !window_.IsOpen()) {
        WObjOpen(window_.Get());
    }
}

MeshEntry* InstancerWindow::RowAt(const void* parent, std::int32_t index) const {
    return parent ? nullptr : generator_.EntryList.EntryAt(index);
}

const char* InstancerWindow::RowText(void* row, std::int32_t column) {
    // An entry that has left the list gives an empty cell.
    const MeshEntry* const entry = selection_.EntryOf(row);
    cellText_ = entry ? CellText(*entry, column) : "";
    return cellText_.c_str();
}

/// Answers whether the click is used up, and so leaves the selection as it is.
bool InstancerWindow::OnClick(void* row, std::int32_t column, const TreeClick* click) {
    MeshEntry* const entry = selection_.EntryOf(row);
    if (!entry || column < 0) return false;

    // A click with one of these keys extends or reduces the selection and never runs a column's
    // action. The set is emptied, and OnSelect fills it again from the tree.
    if ((click->qualifiers & (kQualifierControl | kQualifierShift)) != 0) {
        generator_.SelectedEntries.clear();
        return false;
    }
    // insert reports whether the entry was new, so the first click on a row only selects it, and a
    // second click on a column with an action runs that action.
    const bool wasSelected = !generator_.SelectedEntries.insert(entry).second;
    if (!wasSelected || !HasColumnAction(column)) return false;
    if (RunColumnAction(column, selection_, window_)) EntriesEdited();
    // The click is used up even if the action changed nothing. Passing it on would let the tree
    // reduce a selection of several rows to this one.
    return true;
}

void InstancerWindow::OnSelect() {
    // The set has to be current before the form is refreshed, since Entries reads from it.
    selection_.ReadFromTree();
    form_.Refresh();
    ShowGroupName();
}

void InstancerWindow::OnAdd(st_IComp* /*popup*/, ComponentEvent event, std::int32_t choice) {
    if (event == ComponentEvent::Changed && RunAddChoice(generator_, choice)) EntriesEdited();
}

void InstancerWindow::OnEdit(st_IComp* popup, ComponentEvent event, std::int32_t choice) {
    if (event != ComponentEvent::Changed) return;
    try {
        // The submenu's choice is a separate number, read from the popup itself. Commands that
        // change nothing, such as copying settings, answer false and cause no update.
        if (RunEditChoice(selection_, choice, ICompGetInteger(popup, ComponentInteger::SubmenuChoice))) EntriesEdited();
    } catch (const std::exception&) {
        // A command that runs out of memory part of the way has still changed the entries that it reached.
        EntriesEdited();
        // Passed on after the update, so that the failure is still reported to the caller.
        throw;
    }
}

void InstancerWindow::OnGroupText(st_IComp* field, ComponentEvent event) {
    if (event != ComponentEvent::Changed) return;
    generator_.GroupName = OrEmpty(ICompGetText(field));
    // The group name affects neither the entries nor their order, so no reset is asked for.
    generator_.RequestUpdate();
}

HostError OpenInstancerWindow(InstancerData* generator) {
    // The record is looked up once and then kept. While none is found, each opening tries again
    // and answers an error text.
    if (!generator->ObjectRecord) generator->ObjectRecord = FindObjectRecord(generator->ItemID);
    if (!generator->ObjectRecord) return "Invalid ItemID";

    // If the constructor throws, Window stays null and the next opening starts afresh. The cast
    // below relies on this being the place where the window is made.
    if (!generator->Window) generator->Window = std::make_unique<InstancerWindow>(*generator);
    static_cast<InstancerWindow&>(*generator->Window).Open();
    return nullptr;
}

}  // namespace

// The version is checked before anything else is touched, and the record is filled in only after
// the form functions were found. The assignment replaces the whole record, so the host's instance
// is carried over and members not named are reset.
ActivateResult InstancerInterfaceActivate(std::int32_t version, HostGlobalFunc lookup, InterfaceRecord* record) {
    if (version != InterfaceRecord::kVersion) return ActivateResult::WrongVersion;
    const FormFuncs* const forms = Lookup<FormFuncs>(lookup);
    if (!forms) return ActivateResult::MissingService;
    services.forms = forms;

    *record = {.instance = record->instance, .options = Callback<OpenInstancerWindow>};
    return ActivateResult::Ready;
}

}  // namespace satchel::instancer
