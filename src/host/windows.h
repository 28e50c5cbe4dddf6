#pragma once

#include "host/pixels.h"
#include "host/qualifiers.h"
#include "host/types.h"

struct FormPanel;
struct st_WindowObj;
struct st_WinPane;

enum class WindowFrame : std::int32_t { Dialog = 3, Resizable = 4 };

inline constexpr std::uint32_t kUnlimitedSize = 0xFFFFFFFF;

/// The low 16 bits of a key event. A printable key is its character.
enum KeyCode : std::uint32_t {
    KeyReturn = 13,
    KeyEscape = 27,
    KeyLeft = 0x1010,
    KeyRight = 0x1011,
    KeyUp = 0x1012,
    KeyDown = 0x1013,
    KeyEnter = 0x1040,
    KeyShift = 0x1043,
    KeyControl = 0x1049,
    KeyCodeMask = 0xFFFF,
};

enum class WindowEvent : std::int32_t {
    Arrange = 5,  ///< The window has opened or changed its size.
    CloseOk = 6,  ///< The user is closing it.
};

/// `data` is the window's client, unless `WObjSetUserData` has replaced it. [main thread]
using WindowEventFunc = std::int32_t (*)(void* data, st_WindowObj*, WindowEvent);
using WindowNoticeFunc = void (*)(st_WindowObj*, void* data);
using WindowRedrawFunc = void (*)(st_WindowObj*, void* data, std::int32_t force);
using WindowResizeFunc = void (*)(st_WindowObj*, void* data, std::int32_t width, std::int32_t height);
using WindowKeyFunc = std::int32_t (*)(st_WindowObj*, void* data, std::uint32_t key);

/// The buttons of a dialog. For a dialog component, a small number asks for that many buttons instead.
enum class DialogButtons : std::uint32_t { Ok = 0x8000, YesNo = 0x8002 };

// A function that makes a handle fails like `StdAlloc`; no other fails. The host copies texts and tables. [main thread]
extern "C" {

/// The window starts out closed.
st_WindowObj* WObjCreate(void* client);
/// Also destroys the panes that were placed in it. Calls nothing back.
void WObjDestroy(st_WindowObj*);
void WObjSetUserData(st_WindowObj*, void* data);
void WObjSetTitle(st_WindowObj*, const char*);
void WObjSetIconName(st_WindowObj*, const char*);
void WObjSetSize(st_WindowObj*, std::uint32_t width, std::uint32_t height);
void WObjMinimumSize(st_WindowObj*, std::uint32_t width, std::uint32_t height);
void WObjMaximumSize(st_WindowObj*, std::uint32_t width, std::uint32_t height);
PixelBox WObjClientBox(st_WindowObj*);
void WObjOpen(st_WindowObj*);
void WObjClose(st_WindowObj*);
bool WObjIsOpen(st_WindowObj*);
void WObjActivate(st_WindowObj*);
void WObjInvalidate(st_WindowObj*);
void WObjSetBusy(st_WindowObj*, bool showBusyPointer);
PixelPoint WObjPointer(st_WindowObj*);
/// The qualifiers that are held down.
std::uint32_t WObjInputMode(st_WindowObj*);

void WModFrameType(st_WindowObj*, WindowFrame);
/// The four-character code under which the host remembers where the window was.
void WModConfigTag(st_WindowObj*, std::uint32_t tag);
/// Lets the application's shortcuts work while the window is active.
void WModKeyPassthrough(st_WindowObj*, bool);
void WModClientProc(st_WindowObj*, WindowEventFunc);
void WModRedrawProc(st_WindowObj*, WindowRedrawFunc);
/// Called when the window opens, and when its size changes while it is open.
void WModResizeProc(st_WindowObj*, WindowResizeFunc);
void WModKeyEventProc(st_WindowObj*, WindowKeyFunc);
/// Called whoever closed the window.
void WModClosedProc(st_WindowObj*, WindowNoticeFunc);
void WModActiveProc(st_WindowObj*, WindowNoticeFunc);

/// Handles the next input of a modal window. Answers -1 once the window has closed or input has ended.
std::int32_t WManGetInput(st_WindowObj*, bool wait);

/// A pane that shows a form without owning it.
st_WinPane* WPaneCreateForm(FormPanel*);
/// Hands the pane over to the window.
void WPaneSetWindow(st_WinPane*, st_WindowObj*);
void WPaneDataSet(st_WinPane*, void* data);
void WPaneSetPosition(st_WinPane*, PixelBox);
/// Places the pane by its edges. A negative edge counts from the window's right or bottom.
void WPaneAutoPosition(st_WinPane*, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
PixelBox WPanePosition(st_WinPane*);
void WPaneInvalidate(st_WinPane*);

/// Shows a message modally. Answers false when the user declines.
bool CompStandardDialog(DialogButtons, const char* title, const char* message, const char* detail);

/// `printf` to the host's debug output. [any thread]
void DBprintf(const char* format, ...);
}
