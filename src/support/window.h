#pragma once

#include <optional>
#include <span>
#include <vector>

#include "host/tree_pane.h"
#include "support/lists.h"
#include "support/owned.h"

namespace satchel {

struct WindowSize {
    std::uint32_t width;
    std::uint32_t height;
};

/// A window has no largest size.
struct WindowDefinition {
    const char* title;
    WindowFrame frame;
    std::uint32_t configTag;
    WindowSize size;
    WindowSize minimum;
};

/// A window of the toolkit, which owns what is added to it. Here and below, whatever makes a handle does so in a
/// checkpoint of its own and throws when the host refuses.
class Window {
public:
    Window() = default;
    Window(void* client, const WindowDefinition& definition);

    st_WindowObj* Get() const { return handle_.Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsOpen() const { return handle_ && WObjIsOpen(Get()); }

    st_WinPane* AddTree(void* data, const TreeCallbacks& callbacks, std::span<const char* const> columnTitles);
    st_WinPane* AddComponentPane(void* data);
    st_WinPane* AddForm(FormPanel* form);

    /// Shows a menu at the pointer. Answers nothing when the user dismisses it.
    std::optional<std::int32_t> Choose(std::span<const char* const> items, std::int32_t current) const;

private:
    st_WinPane* Place(st_WinPane* pane);

    Owned<st_WindowObj> handle_;
};

struct DialogButton {
    const char* label;
    ButtonMode mode;
};

/// `onEvent` is null when the pane's event function serves.
st_IComp* AddComponent(st_WinPane* pane, ComponentKind kind, const char* label, ComponentEventFunc onEvent);
st_IComp* AddDialogButtons(st_WinPane* pane, std::span<const DialogButton> buttons, ComponentEventFunc onEvent);
/// A tracking scroller that scrolls `tree`.
st_IComp* AddTreeScroller(st_WinPane* pane, st_WinPane* tree, Orientation orientation);

/// In the order in which they were selected.
template <class Row>
std::vector<Row*> SelectedRows(st_WinPane* tree) {
    std::vector<Row*> rows;
    while (void* row = TreePaneSelected(tree, CountOf(rows))) {
        rows.push_back(static_cast<Row*>(row));
    }
    return rows;
}

}  // namespace satchel
