#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/tree_pane.h"
#include "standin/core/ledger.h"

namespace standin {
struct TreePane;
}

struct st_WinPane : standin::Tracked {
    static constexpr const char* kKind = "pane";

    st_WindowObj* window = nullptr;
    void* data = nullptr;
    PixelBox box{};

    FormPanel* form = nullptr;
    std::vector<st_IComp*> components;
    ComponentEventFunc onEvent = nullptr;
};

/// Its functions are what a user sees and does. Working a window that is closed is a violation, and asking for a part
/// that it lacks throws.
struct st_WindowObj : standin::Tracked {
    static constexpr const char* kKind = "window";

    struct Size {
        std::uint32_t width;
        std::uint32_t height;

        friend bool operator==(const Size&, const Size&) = default;
    };

    standin::TreePane& Tree() const;
    FormPanel& Form() const;
    st_IComp& Component(std::string_view label) const;
    st_IComp& Scroller(Orientation orientation) const;
    st_IComp& Buttons() const;

    /// Within the window's limits.
    void Resize(std::uint32_t width, std::uint32_t height);
    void Key(std::uint32_t key, std::uint8_t held = 0);
    void PointAt(const st_WinPane& pane);
    void Close();

    bool CanWork() const;

    std::string title;
    Size size{};
    Size minimum{};
    Size maximum{kUnlimitedSize, kUnlimitedSize};
    bool open = false;
    PixelPoint pointer{-1, -1};
    std::uint8_t qualifiers = 0;
    std::vector<st_WinPane*> panes;

    void* data = nullptr;
    WindowEventFunc onEvent = nullptr;
    WindowRedrawFunc onRedraw = nullptr;
    WindowResizeFunc onResize = nullptr;
    WindowKeyFunc onKey = nullptr;
    WindowNoticeFunc onClosed = nullptr;
    WindowNoticeFunc onActive = nullptr;
};

namespace standin {

/// The windows that exist, open or not, oldest first.
const std::vector<st_WindowObj*>& Windows();

/// Queues what the user does in the next turn of a modal window's input loop. A loop that finds no input ends.
void OnNextInput(std::function<void(st_WindowObj&)> input);

/// Queues the answer to the next yes-or-no dialog, which is otherwise declined. Dialogs show in `TakeMessages`.
void OnNextQuestion(bool yes);

/// What each call of `DBprintf` has written so far, which is then forgotten.
std::vector<std::string> TakeDebugOutput();

}  // namespace standin
