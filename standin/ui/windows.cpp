/*
 * Stands in for a window system: the free functions are what a client calls, and the methods of
 * `st_WindowObj` are what the user does. Opening a window or changing the size of an open one ends
 * in `Arrange`, which runs the client's hooks. Modal input and questions take answers that were
 * queued beforehand, so no call waits for a user.
 */
#include "standin/ui/windows.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <stdexcept>

#include "standin/core/host.h"
#include "standin/core/log.h"
#include "standin/core/memory.h"
#include "standin/ui/components.h"
#include "standin/ui/display.h"
#include "standin/ui/messages.h"
#include "standin/ui/prompts.h"
#include "standin/ui/tree_pane.h"

namespace standin {
namespace {

// The answer is a function that plays the user while the client runs its modal loop.
constexpr Prompt<std::function<void(st_WindowObj&)>> kInput{"modal window"};
constexpr Prompt<bool> kQuestion{"question"};

PerHost<std::vector<st_WindowObj*>> windows;
PerHost<Log<>> debugOutput;

// Resizing and arranging come before the redraw, so the client can place its panes before it
// paints. The last argument of the redraw hook is 1 here and 0 from `WObjInvalidate`.
void Arrange(st_WindowObj& window) {
    const PixelBox client = WObjClientBox(&window);
    if (window.onResize) window.onResize(&window, window.data, client.width, client.height);
    if (window.onEvent) window.onEvent(window.data, &window, WindowEvent::Arrange);
    if (window.onRedraw) window.onRedraw(&window, window.data, 1);
}

// Of several matches the first wins, by order of panes and then of components within a pane.
template <class Predicate>
st_IComp& FindComponent(const st_WindowObj& window, Predicate matches) {
    for (const st_WinPane* pane : window.panes) {
        for (st_IComp* component : pane->components) {
            if (matches(*component)) return *component;
        }
    }
    throw std::logic_error{"The window has no such component"};
}

}  // namespace

const std::vector<st_WindowObj*>& Windows() { return *windows; }

void OnNextInput(std::function<void(st_WindowObj&)> input) { kInput.OnNext(std::move(input)); }

void OnNextQuestion(bool yes) { kQuestion.OnNext(yes); }

std::vector<std::string> TakeDebugOutput() { return debugOutput->Take(); }

}  // namespace standin

using namespace standin;

TreePane& st_WindowObj::Tree() const {
    for (st_WinPane* pane : panes) {
        if (auto* const tree = dynamic_cast<TreePane*>(pane)) return *tree;
    }
    throw std::logic_error{"The window has no tree"};
}

FormPanel& st_WindowObj::Form() const {
    for (const st_WinPane* pane : panes) {
        if (pane->form) return *pane->form;
    }
    throw std::logic_error{"The window has no form"};
}

st_IComp& st_WindowObj::Component(std::string_view label) const {
    return FindComponent(*this, [&](const st_IComp& c) { return c.label == label; });
}

st_IComp& st_WindowObj::Scroller(Orientation orientation) const {
    return FindComponent(
        *this, [&](const st_IComp& c) { return c.kind == ComponentKind::Scroller && c.orientation == orientation; });
}

st_IComp& st_WindowObj::Buttons() const {
    return FindComponent(*this, [](const st_IComp& c) { return c.kind == ComponentKind::Dialog; });
}

void st_WindowObj::Resize(std::uint32_t width, std::uint32_t height) {
    if (CanWork()) WObjSetSize(this, width, height);
}

void st_WindowObj::Key(std::uint32_t key, std::uint8_t held) {
    if (!CanWork() || !onKey) return;
    // Held only while the hook runs, where the client can read them through `WObjInputMode`;
    // afterwards that gives 0 again.
    qualifiers = held;
    onKey(this, data, key);
    qualifiers = 0;
}

void st_WindowObj::PointAt(const st_WinPane& pane) {
    // The middle of the pane in window coordinates: x 10 and width 100 give 60. The pane needs its
    // position first.
    pointer = {pane.box.x + pane.box.width / 2, pane.box.y + pane.box.height / 2};
}

void st_WindowObj::Close() {
    if (!CanWork()) return;
    // Sent while the window is still open. If the client closes it in response, the `WObjClose`
    // below finds it closed and does not run `onClosed` a second time.
    if (onEvent) onEvent(data, this, WindowEvent::CloseOk);
    WObjClose(this);
}

bool st_WindowObj::CanWork() const {
    // Comes first, so a destroyed window is not reported as a closed one too.
    if (!Alive(this)) return false;
    if (!open) Violation("the user cannot reach a closed window");
    return open;
}

st_WindowObj* WObjCreate(void* client) {
    st_WindowObj* const window = OrFail(HandOut<st_WindowObj>());
    if (!window) return nullptr;
    window->data = client;
    return windows->emplace_back(window);
}

void WObjDestroy(st_WindowObj* window) {
    if (!TakeBack(window)) return;
    // Cleared directly and not through `WObjClose`, so destroying an open window does not run
    // `onClosed`.
    window->open = false;
    for (st_WinPane* pane : window->panes) {
        // A window takes its panes and their components with it, so the client must not release
        // them separately afterwards.
        pane->MarkReleased();
        for (st_IComp* component : pane->components) component->MarkReleased();
    }
    std::erase(*windows, window);
}

void WObjSetUserData(st_WindowObj* window, void* data) { SetProperty<&st_WindowObj::data>(window, data); }
void WObjSetTitle(st_WindowObj* window, const char* text) { SetProperty<&st_WindowObj::title>(window, Shown(text)); }

void WObjSetSize(st_WindowObj* window, std::uint32_t width, std::uint32_t height) {
    if (!Alive(window)) return;
    // `std::clamp` needs each minimum to be no greater than its maximum. With limits of 200 and
    // 800, a width of 1000 becomes 800.
    window->size = {std::clamp(width, window->minimum.width, window->maximum.width),
                    std::clamp(height, window->minimum.height, window->maximum.height)};
    // A closed window only remembers the size; its hooks hear of it when `WObjOpen` arranges the
    // window.
    if (window->open) Arrange(*window);
}

void WObjMinimumSize(st_WindowObj* window, std::uint32_t width, std::uint32_t height) {
    // The present size is not adjusted; a new limit counts from the next `WObjSetSize`.
    SetProperty<&st_WindowObj::minimum>(window, st_WindowObj::Size{width, height});
}

void WObjMaximumSize(st_WindowObj* window, std::uint32_t width, std::uint32_t height) {
    SetProperty<&st_WindowObj::maximum>(window, st_WindowObj::Size{width, height});
}

PixelBox WObjClientBox(st_WindowObj* window) {
    if (!Alive(window)) return {};
    // The client area is the whole window, with no room taken by a frame.
    return {0, 0, static_cast<std::int32_t>(window->size.width), static_cast<std::int32_t>(window->size.height)};
}

void WObjOpen(st_WindowObj* window) {
    // Only the change from closed to open arranges the window, so opening it twice runs the hooks
    // once.
    if (Alive(window) && !std::exchange(window->open, true)) Arrange(*window);
}

void WObjClose(st_WindowObj* window) {
    // The flag falls before the hook runs, so closing the window again from inside the hook does
    // nothing.
    if (Alive(window) && std::exchange(window->open, false) && window->onClosed) window->onClosed(window, window->data);
}

bool WObjIsOpen(st_WindowObj* window) { return Alive(window) && window->open; }

void WObjActivate(st_WindowObj* window) {
    if (WObjIsOpen(window) && window->onActive) window->onActive(window, window->data);
}

void WObjInvalidate(st_WindowObj* window) {
    if (WObjIsOpen(window) && window->onRedraw) window->onRedraw(window, window->data, 0);
}

PixelPoint WObjPointer(st_WindowObj* window) { return Alive(window) ? window->pointer : PixelPoint{}; }
std::uint32_t WObjInputMode(st_WindowObj* window) { return Alive(window) ? window->qualifiers : 0; }

void WModClientProc(st_WindowObj* window, WindowEventFunc call) { SetProperty<&st_WindowObj::onEvent>(window, call); }
void WModRedrawProc(st_WindowObj* window, WindowRedrawFunc call) { SetProperty<&st_WindowObj::onRedraw>(window, call); }
void WModResizeProc(st_WindowObj* window, WindowResizeFunc call) { SetProperty<&st_WindowObj::onResize>(window, call); }
void WModKeyEventProc(st_WindowObj* window, WindowKeyFunc call) { SetProperty<&st_WindowObj::onKey>(window, call); }
void WModClosedProc(st_WindowObj* window, WindowNoticeFunc call) { SetProperty<&st_WindowObj::onClosed>(window, call); }
void WModActiveProc(st_WindowObj* window, WindowNoticeFunc call) { SetProperty<&st_WindowObj::onActive>(window, call); }

std::int32_t WManGetInput(st_WindowObj* window, bool /*wait*/) {
    // Asked only for an open window, so a closed one leaves the queued input for later.
    const auto input = WObjIsOpen(window) ? kInput.Ask() : std::nullopt;
    // Without a queued input the answer is -1 at once, whatever the wait argument says, so a modal
    // loop that stops at -1 comes to an end.
    if (!input) return -1;
    (*input)(*window);
    // Read again, because the input that just ran may have closed the window.
    return window->open ? 0 : -1;
}

st_WinPane* WPaneCreateForm(FormPanel* form) {
    st_WinPane* const pane = OrFail(HandOut<st_WinPane>());
    if (pane) pane->form = form;
    return pane;
}

void WPaneSetWindow(st_WinPane* pane, st_WindowObj* window) {
    if (!Alive(pane) || !Alive(window)) return;
    // A pane belongs to one window for good; a second placing would list it twice.
    if (pane->window) return Violation("a pane was placed twice");
    pane->window = window;
    window->panes.push_back(pane);
}

void WPaneDataSet(st_WinPane* pane, void* data) { SetProperty<&st_WinPane::data>(pane, data); }
void WPaneSetPosition(st_WinPane* pane, PixelBox box) { SetProperty<&st_WinPane::box>(pane, box); }

void WPaneAutoPosition(st_WinPane* pane, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (!Alive(pane)) return;
    // Measured against the window's present size, so the pane must have been placed in a window.
    // The box does not follow later changes of size; the client has to call this again.
    const PixelBox client = WObjClientBox(pane->window);
    // A negative edge counts back from the far side: in a client area 400 wide, left 10 and right
    // -10 give x = 10 and width = 390 - 10 = 380. An edge of 0 is the near side, even when passed
    // as right or bottom.
    const auto x = [&](std::int32_t edge) { return edge < 0 ? client.width + edge : edge; };
    const auto y = [&](std::int32_t edge) { return edge < 0 ? client.height + edge : edge; };
    pane->box = {x(left), y(top), x(right) - x(left), y(bottom) - y(top)};
}

PixelBox WPanePosition(st_WinPane* pane) { return Alive(pane) ? pane->box : PixelBox{}; }

// This host paints nothing and has no window manager, so these are only checked.
void WObjSetIconName(st_WindowObj* window, const char*) { Alive(window); }
void WObjSetBusy(st_WindowObj* window, bool) { Alive(window); }
void WModFrameType(st_WindowObj* window, WindowFrame) { Alive(window); }
void WModConfigTag(st_WindowObj* window, std::uint32_t) { Alive(window); }
void WModKeyPassthrough(st_WindowObj* window, bool) { Alive(window); }
void WPaneInvalidate(st_WinPane* pane) { Alive(pane); }

bool CompStandardDialog(DialogButtons buttons, const char* title, const char* message, const char* detail) {
    ShowMessage({title, message, detail});
    // A dialog with only an OK button answers true without asking, so a queued question stays for
    // the next dialog. Otherwise a question without an answer counts as no.
    return buttons == DialogButtons::Ok || kQuestion.Ask().value_or(false);
}

void DBprintf(const char* format, ...) {
    char text[4096];
    std::va_list arguments;
    va_start(arguments, format);
    // Cuts longer output to 4095 characters and the closing null.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    debugOutput->Add(text);
}
