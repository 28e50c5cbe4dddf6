/*
 * Wraps the host toolkit's calls for windows, panes, popups and dialog components. Handles come
 * from `Make`, which turns a refusal into an exception, so the code after it can use them without
 * a null check. A pane is made first and then put into its window by `Place`, while components are
 * added to an existing pane. Callbacks get their data through a pointer registered with the
 * toolkit, and what it points to has to live as long as they can be called.
 */
#include "support/window.h"

#include <type_traits>

#include "support/callback.h"
#include "support/checkpoint.h"

namespace satchel {
namespace {

// The parameter types are deduced from `create` alone; `type_identity_t` keeps the arguments out
// of deduction, so they simply convert to what the function takes. The handle starts as null, so a
// call that does not finish looks like a refusal to `Required`.
template <class Handle, class... Parameters>
Handle* Make(Handle* (*create)(Parameters...), std::type_identity_t<Parameters>... arguments) {
    Handle* handle = nullptr;
    InCheckpoint([&] { handle = create(arguments...); });
    return Required(handle);
}

// The scroll function is a template argument because the event signature has no room for it.
// `tree` is the user data that `AddTreeScroller` sets on the scroller.
template <void (*ScrollTo)(st_WinPane*, std::int32_t)>
void Scroll(st_WinPane* tree, st_IComp* /*scroller*/, ComponentEvent event, std::int32_t position) {
    if (event == ComponentEvent::Changed || event == ComponentEvent::Tracking) ScrollTo(tree, position);
}

using Texts = std::span<const char* const>;

std::int32_t CountTexts(const Texts* texts) { return CountOf(*texts); }

// An index outside the list gets an empty text, so the popup is not handed a null.
const char* TextAt(const Texts* texts, std::int32_t index) { return IsIndexInto(*texts, index) ? (*texts)[index] : ""; }

}  // namespace

Window::Window(void* client, const WindowDefinition& definition) : handle_{Make(WObjCreate, client), WObjDestroy} {
    WModFrameType(Get(), definition.frame);
    WObjSetTitle(Get(), definition.title);
    WModConfigTag(Get(), definition.configTag);
    WObjSetSize(Get(), definition.size.width, definition.size.height);
    WObjMinimumSize(Get(), definition.minimum.width, definition.minimum.height);
    WObjMaximumSize(Get(), kUnlimitedSize, kUnlimitedSize);
}

// Returns its argument, so that making and placing a pane fit in one expression.
st_WinPane* Window::Place(st_WinPane* pane) {
    WPaneSetWindow(pane, Get());
    return pane;
}

st_WinPane* Window::AddTree(void* data, const TreeCallbacks& callbacks, Texts columnTitles) {
    st_WinPane* const tree = Place(Make(WPaneCreateTree, data, &callbacks));
    TreePaneNumColSet(tree, CountOf(columnTitles));
    for (std::int32_t column = 0; const char* title : columnTitles) TreePaneColumnSet(tree, column++, title);
    return tree;
}

st_WinPane* Window::AddComponentPane(void* data) {
    st_WinPane* const pane = Place(Make(WPaneCreateComp));
    WPaneDataSet(pane, data);
    return pane;
}

st_WinPane* Window::AddForm(FormPanel* form) { return Place(Make(WPaneCreateForm, form)); }

std::optional<std::int32_t> Window::Choose(Texts items, std::int32_t current) const {
    // `source` points at the parameter `items`, which outlives the popup and the tracking below.
    const PopupSource source{.data = &items, .count = Callback<CountTexts>, .name = Callback<TextAt>};
    const Owned<st_PopupControl> popup{Make(PUCCreate, &source), PUCDestroy};
    const std::int32_t choice = PUCTrack(popup.Get(), Get(), current);
    // An answer that is no index into the list counts as a dismissal: with three items, 0 to 2 are
    // choices and 3 is not.
    if (!IsIndexInto(items, choice)) return std::nullopt;
    return choice;
}

st_IComp* AddComponent(st_WinPane* pane, ComponentKind kind, const char* label, ComponentEventFunc onEvent) {
    st_IComp* const component = Make(WPaneCompAdd, pane, kind, label);
    ICompSetEventFunc(component, onEvent);
    return component;
}

st_IComp* AddDialogButtons(st_WinPane* pane, std::span<const DialogButton> buttons, ComponentEventFunc onEvent) {
    st_IComp* const dialog = AddComponent(pane, ComponentKind::Dialog, "", onEvent);
    // One button has an enumerator of its own; for other counts the number itself is converted, so
    // two buttons give the enumerator of value 2.
    ICompDLGSetButtons(dialog, buttons.size() == 1 ? DialogButtons::Ok : static_cast<DialogButtons>(buttons.size()));
    for (std::int32_t index = 0; const DialogButton& button : buttons) {
        ICompDLGSetItemLabel(dialog, index, button.label);
        // The index advances only here, after the label and the mode have gone to the same button.
        ICompDLGSetItemMode(dialog, index++, button.mode);
    }
    return dialog;
}

st_IComp* AddTreeScroller(st_WinPane* pane, st_WinPane* tree, Orientation orientation) {
    // No event function yet, since it depends on the orientation chosen below.
    st_IComp* const scroller = AddComponent(pane, ComponentKind::Scroller, "", nullptr);
    ICompSetUserData(scroller, tree);
    ICompSetTrack(scroller, true);
    ICompSetOrientation(scroller, orientation);
    if (orientation == Orientation::Vertical) {
        ICompSetEventFunc(scroller, Callback<Scroll<TreePaneTopItemSet>>);
        // The link goes both ways: the event function moves the tree, and the tree knows its
        // scroller.
        TreePaneVScrollerSet(tree, scroller);
    } else {
        ICompSetEventFunc(scroller, Callback<Scroll<TreePaneHScrollSet>>);
        TreePaneHScrollerSet(tree, scroller);
    }
    return scroller;
}

}  // namespace satchel
