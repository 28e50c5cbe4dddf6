#pragma once

#include "host/windows.h"

/// A control in a component pane, which owns it.
struct st_IComp;
/// A menu that is shown on its own.
struct st_PopupControl;

enum class ComponentKind : std::int32_t { Text = 102, Scroller = 104, Popup = 107, Dialog = 202 };

/// With each event comes a value: the button's index, the scroller's position or the popup's choice.
enum class ComponentEvent : std::int32_t {
    Unavailable = 0,  ///< A button that is not active was pressed.
    Pressed = 1,
    Changed = 2,
    Tracking = 3,  ///< A scroller that tracks is being dragged.
};

enum class ComponentInteger : std::int32_t {
    SubmenuChoice = 41,  ///< What was chosen in the submenu of a popup's choice, or -1.
    TextEncoding = 42,
};

enum class Orientation : std::int32_t { Horizontal = 0, Vertical = 1 };

enum class ButtonMode : std::int32_t {
    Plain = 0,
    Default = 4,  ///< Return and Enter press it.
    Cancel = 5,   ///< Escape presses it.
    OpensDialog = 8,
};

/// `data` is the component's user data, or else the data of its pane. [main thread]
using ComponentEventFunc = std::int32_t (*)(void* data, st_IComp*, ComponentEvent, std::int32_t value);

/// What a menu asks for its items each time it is shown. The last three members may be null. [main thread]
struct PopupSource {
    void* data;
    std::int32_t (*count)(void* data);
    const char* (*name)(void* data, std::int32_t index);
    const char* title;
    /// Non-zero marks an item that acts on the application's selection.
    std::uint32_t (*flag)(void* data, std::int32_t index);
    /// Null for an item without a submenu.
    const PopupSource* (*submenu)(void* data, std::int32_t index);
};

// A function that makes a handle fails like `StdAlloc`; no other fails. The host copies texts and tables. [main thread]
extern "C" {

st_WinPane* WPaneCreateComp();
/// For the components that have no event function of their own.
void WPaneCompEventFunc(st_WinPane*, ComponentEventFunc);
st_IComp* WPaneCompAdd(st_WinPane*, ComponentKind, const char* label);

void ICompSetEventFunc(st_IComp*, ComponentEventFunc);
void ICompSetUserData(st_IComp*, void* data);
void ICompSetBox(st_IComp*, PixelBox);
void ICompSetInteger(st_IComp*, ComponentInteger, std::int32_t value);
std::int32_t ICompGetInteger(st_IComp*, ComponentInteger);
void ICompSetText(st_IComp*, const char*);
const char* ICompGetText(st_IComp*);
void ICompSetPopup(st_IComp*, const PopupSource*);
void ICompSetTrack(st_IComp*, bool);
void ICompSetOrientation(st_IComp*, Orientation);

/// All buttons start out active.
void ICompDLGSetButtons(st_IComp*, DialogButtons);
void ICompDLGSetItemLabel(st_IComp*, std::int32_t button, const char*);
void ICompDLGSetItemMode(st_IComp*, std::int32_t button, ButtonMode);
/// Sizes a dialog component by the room it is to leave beside its buttons.
void ICompDLGSetRegion(st_IComp*, std::int32_t width, std::int32_t height);
/// The room that a dialog component leaves beside its buttons.
PixelBox ICompContainerRegion(st_IComp*);
/// Presses the button that the key stands for, if any.
void ICompDLGDualKey(st_IComp*, std::uint32_t key);

st_PopupControl* PUCCreate(const PopupSource*);
void PUCDestroy(st_PopupControl*);
/// Shows the menu at the pointer with one item marked. Answers the choice, or -1.
std::int32_t PUCTrack(st_PopupControl*, st_WindowObj*, std::int32_t current);
}
