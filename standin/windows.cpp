/*
 * Plays the host's windows in memory, without painting anything. Client code builds windows and
 * panes through the WObj, WMod and WPane functions and leaves its callbacks in the window; a test
 * then acts as the user through the members of st_WindowObj, which run those callbacks at once on
 * the caller's stack. What the user does in a modal loop or answers to a dialog has to be queued
 * beforehand, because WManGetInput and CompStandardDialog take it from the front of a queue and
 * never wait. Windows, queues and debug text are kept per host.
 */
#include "standin/windows.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>
#include <stdexcept>

#include "standin/components.h"
#include "standin/display.h"
#include "standin/host.h"
#include "standin/memory.h"
#include "standin/messages.h"
#include "standin/tree_pane.h"

namespace standin {
namespace {

// Input and answers are used up in the order they were queued. Audit reports whatever is left, so
// a test must queue no more than the code under test will ask for.
struct Desktop {
    std::vector<st_WindowObj*> windows;
    std::deque<std::function<void(st_WindowObj&)>> inputs;
    std::deque<bool> answers;

    void Audit() const {
        if (!inputs.empty()) Violation("a modal window that the user was waiting for took no input");
        if (!answers.empty()) Violation("a question that the user was waiting for was not asked");
    }
};

struct DebugOutput {
    std::mutex mutex;
    std::string text;
};

PerHost<Desktop> desktop;
PerHost<DebugOutput> debugOutput;

// The client learns the new size first, then places its panes on the Arrange event, and redraws
// last, when the layout is settled. The redraw gets 1 here, while WObjInvalidate passes 0.
void Arrange(st_WindowObj& window) {
    const PixelBox client = WObjClientBox(&window);
    if (window.onResize) window.onResize(&window, window.data, client.width, client.height);
    if (window.onEvent) window.onEvent(window.data, &window, WindowEvent::Arrange);
    if (window.onRedraw) window.onRedraw(&window, window.data, 1);
}

// Panes are searched in the order they were placed and the first match wins, so of two components
// with the same label only the earlier can be reached.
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

const std::vector<st_WindowObj*>& Windows() { return desktop->windows; }

void OnNextInput(std::function<void(st_WindowObj&)> input) { desktop->inputs.push_back(std::move(input)); }

// Leaves queued answers alone, which Audit still reports.
void DropInput() { desktop->inputs.clear(); }

void AnswerNextQuestion(bool yes) { desktop->answers.push_back(yes); }

std::string TakeDebugOutput() {
    const std::lock_guard lock{debugOutput->mutex};
    return std::exchange(debugOutput->text, {});
}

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
    // WObjInputMode reports these only while the key callback runs.
    qualifiers = held;
    onKey(this, data, key);
    qualifiers = 0;
}

// Aims at the middle, rounded down: a pane at x 10 with width 5 puts the pointer at 12. No
// callback runs; the client sees the position when it asks WObjPointer.
void st_WindowObj::PointAt(const st_WinPane& pane) {
    pointer = {pane.box.x + pane.box.width / 2, pane.box.y + pane.box.height / 2};
}

void st_WindowObj::Close() {
    if (!CanWork()) return;
    // The client hears of this while the window is still open. If it closes the window itself in
    // response, WObjClose below finds it closed and does not run onClosed a second time.
    if (onEvent) onEvent(data, this, WindowEvent::CloseOk);
    WObjClose(this);
}

bool st_WindowObj::CanWork() const {
    if (!Alive(this)) return false;
    if (!open) Violation("the user cannot reach a closed window");
    return open;
}

st_WindowObj* WObjCreate(void* client) {
    st_WindowObj* const window = OrFail(HandOut<st_WindowObj>());
    if (!window) return nullptr;
    window->data = client;
    return desktop->windows.emplace_back(window);
}

// Does not run onClosed, even for an open window. Placed panes and their components are released
// along with it; a pane that was never placed is not reached from here.
void WObjDestroy(st_WindowObj* window) {
    if (!TakeBack(window)) return;
    window->open = false;
    for (st_WinPane* pane : window->panes) {
        pane->MarkReleased();
        for (st_IComp* component : pane->components) component->MarkReleased();
    }
    std::erase(desktop->windows, window);
}

void WObjSetUserData(st_WindowObj* window, void* data) { SetProperty(window, &st_WindowObj::data, data); }
void WObjSetTitle(st_WindowObj* window, const char* text) { SetProperty(window, &st_WindowObj::title, Shown(text)); }
void WObjSetIconName(st_WindowObj* window, const char* text) {
    SetProperty(window, &st_WindowObj::iconName, Shown(text));
}
void WObjSetBusy(st_WindowObj* window, bool busy) { SetProperty(window, &st_WindowObj::busy, busy); }

// Forces the size into the limits: with a minimum width of 200, a request for 50 gives 200. The
// minimum must not exceed the maximum, as std::clamp requires. A closed window only stores the
// size, and its callbacks learn it when WObjOpen arranges the window.
void WObjSetSize(st_WindowObj* window, std::uint32_t width, std::uint32_t height) {
    if (!Alive(window)) return;
    window->size = {std::clamp(width, window->minimum.width, window->maximum.width),
                    std::clamp(height, window->minimum.height, window->maximum.height)};
    if (window->open) Arrange(*window);
}

// A new limit leaves the present size as it is and counts from the next WObjSetSize.
void WObjMinimumSize(st_WindowObj* window, std::uint32_t width, std::uint32_t height) {
    SetProperty(window, &st_WindowObj::minimum, {width, height});
}

void WObjMaximumSize(st_WindowObj* window, std::uint32_t width, std::uint32_t height) {
    SetProperty(window, &st_WindowObj::maximum, {width, height});
}

PixelBox WObjClientBox(st_WindowObj* window) {
    if (!Alive(window)) return {};
    return {0, 0, static_cast<std::int32_t>(window->size.width), static_cast<std::int32_t>(window->size.height)};
}

void WObjOpen(st_WindowObj* window) {
    if (Alive(window) && !std::exchange(window->open, true)) Arrange(*window);
}

void WObjClose(st_WindowObj* window) {
    // The flag falls before onClosed runs, so the callback already sees a closed window and a
    // nested WObjClose does nothing.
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

void WModFrameType(st_WindowObj* window, WindowFrame frame) { SetProperty(window, &st_WindowObj::frame, frame); }
void WModConfigTag(st_WindowObj* window, std::uint32_t tag) { SetProperty(window, &st_WindowObj::configTag, tag); }
void WModKeyPassthrough(st_WindowObj* window, bool on) { SetProperty(window, &st_WindowObj::passesKeys, on); }
void WModClientProc(st_WindowObj* window, WindowEventFunc call) { SetProperty(window, &st_WindowObj::onEvent, call); }
void WModRedrawProc(st_WindowObj* window, WindowRedrawFunc call) { SetProperty(window, &st_WindowObj::onRedraw, call); }
void WModResizeProc(st_WindowObj* window, WindowResizeFunc call) { SetProperty(window, &st_WindowObj::onResize, call); }
void WModKeyEventProc(st_WindowObj* window, WindowKeyFunc call) { SetProperty(window, &st_WindowObj::onKey, call); }
void WModClosedProc(st_WindowObj* window, WindowNoticeFunc call) { SetProperty(window, &st_WindowObj::onClosed, call); }
void WModActiveProc(st_WindowObj* window, WindowNoticeFunc call) { SetProperty(window, &st_WindowObj::onActive, call); }

// Runs one queued input per call and returns 0 while the window stays open. The caller's loop ends
// on -1, which also stands for an empty queue.
std::int32_t WManGetInput(st_WindowObj* window, bool /*wait*/) {
    if (!WObjIsOpen(window) || desktop->inputs.empty()) return -1;
    // Taken off the queue before it runs, since the input may queue more or start another modal
    // loop that reads the same queue.
    const auto input = std::move(desktop->inputs.front());
    desktop->inputs.pop_front();
    input(*window);
    return window->open ? 0 : -1;
}

st_WinPane* WPaneCreateForm(FormPanel* form) {
    st_WinPane* const pane = OrFail(HandOut<st_WinPane>());
    if (pane) pane->form = form;
    return pane;
}

void WPaneSetWindow(st_WinPane* pane, st_WindowObj* window) {
    if (!Alive(pane) || !Alive(window)) return;
    if (pane->window) return Violation("a pane was placed twice");
    pane->window = window;
    window->panes.push_back(pane);
}

void WPaneDataSet(st_WinPane* pane, void* data) { SetProperty(pane, &st_WinPane::data, data); }
void WPaneSetPosition(st_WinPane* pane, PixelBox box) { SetProperty(pane, &st_WinPane::box, box); }

// A negative edge counts from the right or bottom side: in a client box 300 wide, left 10 and
// right -10 give x 10 and width 290 - 10 = 280. An edge of 0 is the left or top side. The box is
// worked out once and does not follow a later resize.
void WPaneAutoPosition(st_WinPane* pane, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    if (!Alive(pane)) return;
    const PixelBox client = WObjClientBox(pane->window);
    const auto x = [&](std::int32_t edge) { return edge < 0 ? client.width + edge : edge; };
    const auto y = [&](std::int32_t edge) { return edge < 0 ? client.height + edge : edge; };
    pane->box = {x(left), y(top), x(right) - x(left), y(bottom) - y(top)};
}

PixelBox WPanePosition(st_WinPane* pane) { return Alive(pane) ? pane->box : PixelBox{}; }

// This host paints nothing.
void WPaneInvalidate(st_WinPane* pane) { Alive(pane); }

bool CompStandardDialog(DialogButtons buttons, const char* title, const char* message, const char* detail) {
    ShowMessage({title, message, detail});
    // A dialog with only an Ok button uses up no queued answer.
    if (buttons == DialogButtons::Ok) return true;
    if (desktop->answers.empty()) return false;
    const bool yes = desktop->answers.front();
    desktop->answers.pop_front();
    return yes;
}

void DBprintf(const char* format, ...) {
    char text[4096];
    std::va_list arguments;
    va_start(arguments, format);
    // Output beyond 4095 characters is cut off. Formatting goes to a local buffer, so the lock is
    // held only for the append.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    const std::lock_guard lock{debugOutput->mutex};
    debugOutput->text += text;
}
