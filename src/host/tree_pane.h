#pragma once

#include "host/components.h"

enum class MouseButton : std::int32_t { Left = 1, Middle = 2, Right = 3 };

struct TreeClick {
    std::int32_t x;
    std::int32_t y;
    MouseButton button;
    std::int32_t clicks;
    std::uint8_t qualifiers;
};

/// A row is any pointer that the client chooses, and null is the invisible top. The pane only compares rows, and may
/// still pass one that has gone until `TreePaneUpdate`. Only `text`, `count` and `child` are required. [main thread]
struct TreeCallbacks {
    const char* (*text)(void* data, void* row, std::int32_t column);
    std::int32_t (*isExpanded)(void* data, void* row);
    std::int32_t (*count)(void* data, void* row);
    void* (*child)(void* data, void* row, std::int32_t index);
    Reserved<1> unused4;
    /// The user has dropped a row among the children of `parent`.
    void (*move)(void* data, void* row, void* parent, std::int32_t position);
    void (*setExpanded)(void* data, void* row, std::int32_t on);
    /// Comes before the click changes the selection, which an answer of 1 prevents. The row may be null.
    std::int32_t (*click)(void* data, void* row, std::int32_t column, const TreeClick*);
};
static_assert(offsetof(TreeCallbacks, move) == Slot(5));
static_assert(offsetof(TreeCallbacks, click) == Slot(7));

enum class TreeSelection : std::int32_t { None = 0, Single = 1, Multiple = 2 };
enum class SelectMode : std::int32_t { Replace = 0, Add = 1 };
enum class ColumnAlignment : std::int32_t { Left = 0, Centre = 1 };
enum class ColumnAdjust : std::int32_t { Fixed = 0, ByUser = 2 };
enum class WidthMode : std::int32_t { FitContent = 1, Pixels = 2, Fraction = 3 };

/// The user has changed the selection. [main thread]
using TreeSelectFunc = void (*)(void* data);

// A function that makes a handle fails like `StdAlloc`; no other fails. The host copies texts and tables. [main thread]
extern "C" {

st_WinPane* WPaneCreateTree(void* data, const TreeCallbacks*);
/// Reads the rows afresh. Those that have gone leave the selection.
void TreePaneUpdate(st_WinPane*);

void TreePaneNumColSet(st_WinPane*, std::int32_t count);
void TreePaneColumnSet(st_WinPane*, std::int32_t column, const char* title);
void TreePaneColumnSetAlignment(st_WinPane*, std::int32_t column, ColumnAlignment);
void TreePaneColumnSetDesiredWidth(st_WinPane*, std::int32_t column, WidthMode, double width);
/// Whether the column grows and shrinks with the pane.
void TreePaneColumnSetWidthAdapt(st_WinPane*, std::int32_t column, bool);
void TreePaneColumnSetWidthAdjust(st_WinPane*, std::int32_t column, ColumnAdjust);
std::int32_t TreePaneHeaderHeight(st_WinPane*);

/// `onSelect` may be null. The functions below do not call it.
void TreePaneSelectType(st_WinPane*, TreeSelection, TreeSelectFunc onSelect);
void TreePanePrimaryHighlight(st_WinPane*, bool);
/// The row becomes the primary selection.
void TreePaneSelect(st_WinPane*, void* row, SelectMode);
void TreePaneDeselectAll(st_WinPane*);
void* TreePanePrimary(st_WinPane*);
/// In the order in which they were selected; null past the last.
void* TreePaneSelected(st_WinPane*, std::int32_t index);

/// The pane keeps the scroller's range in step with its content.
void TreePaneVScrollerSet(st_WinPane*, st_IComp*);
void TreePaneHScrollerSet(st_WinPane*, st_IComp*);
void TreePaneTopItemSet(st_WinPane*, std::int32_t index);
void TreePaneHScrollSet(st_WinPane*, std::int32_t pixels);
}
