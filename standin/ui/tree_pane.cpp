/*
 * Turns the client's tree into a flat list of the rows that show, read through callbacks at each
 * `TreePaneUpdate`. The user's actions count rows in that list and translate them into the
 * client's handles. The selection holds handles and not row numbers, so it survives a new reading
 * and can include rows under a collapsed parent.
 */
#include "standin/ui/tree_pane.h"

#include <algorithm>
#include <unordered_set>

#include "standin/core/lists.h"
#include "standin/core/memory.h"
#include "standin/ui/display.h"

namespace standin {
namespace {

// Null means either a pane that is not alive or a pane of another kind, so callers have to test
// the result.
TreePane* AsTree(st_WinPane* pane) {
    if (!Alive(pane)) return nullptr;
    auto* const tree = dynamic_cast<TreePane*>(pane);
    if (!tree) Violation("a pane was taken for a tree");
    return tree;
}

template <class Value>
void SetOnTree(st_WinPane* pane, Value TreePane::*property, Value value) {
    if (TreePane* const tree = AsTree(pane)) tree->*property = value;
}

// The pointer goes stale when `TreePaneNumColSet` resizes the columns, so use it at once.
TreePane::Column* ColumnOf(st_WinPane* pane, std::int32_t column) {
    TreePane* const tree = AsTree(pane);
    if (!tree) return nullptr;
    if (column >= 0 && column < std::ssize(tree->columns)) return &tree->columns[column];
    Violation("a tree lacks the column that was set");
    return nullptr;
}

/// Answers all rows, the hidden ones included.
std::unordered_set<void*> ReadRows(TreePane& tree) {
    struct Pending {
        void* handle;
        int depth;
        // False beneath a collapsed parent: such a row is visited but not listed.
        bool shows;
    };
    const TreeCallbacks& ask = tree.callbacks;
    std::vector<Pending> pending;
    const auto addChildren = [&](void* parent, int depth, bool show) {
        // Pushed from last to first, because the stack is popped from the back: three children are
        // pushed as 2, 1, 0 and visited as 0, 1, 2. A row's children lie above its later siblings,
        // which gives the order from top to bottom.
        for (std::int32_t i = ask.count(tree.data, parent); i-- > 0;) {
            pending.push_back({ask.child(tree.data, parent, i), depth, show});
        }
    };

    std::unordered_set<void*> all;
    tree.rows.clear();
    addChildren(nullptr, 0, true);
    while (!pending.empty()) {
        const auto [handle, depth, shows] = pending.back();
        pending.pop_back();
        // Skipping a repeated row also skips its children, so a tree that contains itself cannot
        // keep the loop running.
        if (!handle || !all.insert(handle).second) {
            Violation("a row of a tree is null or is listed twice");
            continue;
        }
        if (shows) {
            // The reference holds because no other row is added while the cells are filled.
            TreePane::Row& row = tree.rows.emplace_back(TreePane::Row{handle, depth, {}});
            for (std::int32_t column = 0; column < std::ssize(tree.columns); ++column) {
                row.cells.push_back(Shown(ask.text(tree.data, handle, column)));
            }
        }
        // Without an `isExpanded` callback every row counts as expanded. Below a hidden row
        // everything stays hidden, and the callback is not asked.
        addChildren(handle, depth + 1, shows && (!ask.isExpanded || ask.isExpanded(tree.data, handle) != 0));
    }
    return all;
}

}  // namespace

std::vector<std::string> TreePane::Titles() const {
    std::vector<std::string> titles;
    for (const Column& column : columns) titles.push_back(column.title);
    return titles;
}

std::vector<std::string> TreePane::Cells(int column) const {
    std::vector<std::string> cells;
    // Rows keep the cells of the last update, so `at` throws for a column that was added since.
    for (const Row& row : rows) cells.push_back(row.cells.at(column));
    return cells;
}

std::string TreePane::Outline() const {
    std::string outline;
    int depth = 0;
    for (const Row& row : rows) {
        // Depths 0, 1, 1, 0 for A, B, C, D give "A {B C} D". Depth rises by at most one from row
        // to row, so one opening brace is enough, while a fall closes as many as it has levels.
        if (row.depth > depth) {
            outline += " {";
        } else if (&row != rows.data()) {
            outline.append(depth - row.depth, '}') += ' ';
        }
        outline += row.cells.at(0);
        depth = row.depth;
    }
    // Closes the braces that the last row leaves open.
    return outline.append(depth, '}');
}

int TreePane::Find(std::string_view text, int column) const { return PlaceOfText(Cells(column), "row", text); }

std::vector<int> TreePane::SelectedRows() const {
    std::vector<int> selected;
    // Walks the rows and not the selection, which gives the order from top to bottom and leaves
    // out selected rows that are hidden.
    for (int row = 0; row < std::ssize(rows); ++row) {
        if (std::ranges::count(selection, rows[row].handle) != 0) selected.push_back(row);
    }
    return selected;
}

void TreePane::Click(int row, int column, std::uint8_t qualifiers) {
    Click(row, column, {.button = MouseButton::Left, .clicks = 1, .qualifiers = qualifiers});
}

void TreePane::DoubleClick(int row, int column) {
    // The client first sees a plain click, then one with a count of 2. Neither has a qualifier, so
    // the selection is cleared each time and the second click does not take the row out again.
    Click(row, column);
    Click(row, column, {.button = MouseButton::Left, .clicks = 2});
}

void TreePane::Click(int row, int column, const TreeClick& click) {
    if (!window->CanWork()) return;
    // Taken before the callback, which may update the tree and replace the rows. A negative row
    // makes `at` throw.
    void* const handle = row < std::ssize(rows) ? rows.at(row).handle : nullptr;
    // A result other than 0 means that the client has dealt with the click, and the selection
    // stays as it is.
    if (callbacks.click && callbacks.click(data, handle, column, &click) != 0) return;
    if (selectionType == TreeSelection::None) return;

    if (click.qualifiers == 0 || selectionType == TreeSelection::Single) selection.clear();
    // Toggles the row: with A and B selected, a qualified click on A leaves B, and one on C gives
    // A, B, C with C as the primary. After a clear there is nothing to erase, so the row is added.
    if (handle && std::erase(selection, handle) == 0) selection.push_back(handle);
    if (onSelect) onSelect(data);
}

void TreePane::Drag(int row, std::optional<int> parent, std::int32_t position) {
    if (!window->CanWork() || !callbacks.move) return;
    // Only tells the client; the rows change once it calls `TreePaneUpdate`.
    callbacks.move(data, rows.at(row).handle, parent ? rows.at(*parent).handle : nullptr, position);
}

void TreePane::Expand(int row, bool on) {
    if (!window->CanWork() || !callbacks.setExpanded) return;
    callbacks.setExpanded(data, rows.at(row).handle, on ? 1 : 0);
    // The client keeps the expanded state, so the rows have to be read again to show it.
    TreePaneUpdate(this);
}

}  // namespace standin

using namespace standin;

st_WinPane* WPaneCreateTree(void* data, const TreeCallbacks* callbacks) {
    TreePane* const tree = OrFail(HandOut<TreePane>());
    if (!tree) return nullptr;
    tree->data = data;
    // Copied, so the caller's table need not outlive this call. `count`, `child` and `text` must
    // be set, since `ReadRows` calls them without a test.
    tree->callbacks = *callbacks;
    return tree;
}

void TreePaneUpdate(st_WinPane* pane) {
    TreePane* const tree = AsTree(pane);
    if (!tree) return;
    const std::unordered_set<void*> all = ReadRows(*tree);
    // Drops handles that the client no longer lists. Hidden rows are in `all`, so collapsing a
    // parent does not deselect its children.
    std::erase_if(tree->selection, [&](void* row) { return !all.contains(row); });
}

void TreePaneNumColSet(st_WinPane* pane, std::int32_t count) {
    if (TreePane* const tree = AsTree(pane)) tree->columns.resize(count);
}

void TreePaneColumnSet(st_WinPane* pane, std::int32_t index, const char* title) {
    if (auto* const column = ColumnOf(pane, index)) column->title = Shown(title);
}

void TreePaneColumnSetDesiredWidth(st_WinPane* pane, std::int32_t index, WidthMode, double width) {
    if (auto* const column = ColumnOf(pane, index)) column->width = width;
}

std::int32_t TreePaneHeaderHeight(st_WinPane* pane) { return AsTree(pane) ? TreePane::kHeaderHeight : 0; }

void TreePaneSelectType(st_WinPane* pane, TreeSelection type, TreeSelectFunc onSelect) {
    SetOnTree(pane, &TreePane::selectionType, type);
    SetOnTree(pane, &TreePane::onSelect, onSelect);
}

void TreePaneSelect(st_WinPane* pane, void* row, SelectMode mode) {
    TreePane* const tree = AsTree(pane);
    if (!tree) return;
    if (mode == SelectMode::Replace) tree->selection.clear();
    // Erased and added again, so the row is listed once and becomes the primary. Unlike a click,
    // this does not call `onSelect`.
    std::erase(tree->selection, row);
    tree->selection.push_back(row);
}

void TreePaneDeselectAll(st_WinPane* pane) { SetOnTree(pane, &TreePane::selection, {}); }

void* TreePanePrimary(st_WinPane* pane) {
    const TreePane* const tree = AsTree(pane);
    return tree && !tree->selection.empty() ? tree->selection.back() : nullptr;
}

void* TreePaneSelected(st_WinPane* pane, std::int32_t index) {
    const TreePane* const tree = AsTree(pane);
    return tree ? ElementAt(tree->selection, index) : nullptr;
}

void TreePaneTopItemSet(st_WinPane* pane, std::int32_t index) { SetOnTree(pane, &TreePane::topItem, index); }
void TreePaneHScrollSet(st_WinPane* pane, std::int32_t pixels) { SetOnTree(pane, &TreePane::leftPixel, pixels); }

// This host paints nothing, so looks are only checked.
void TreePaneColumnSetAlignment(st_WinPane* pane, std::int32_t index, ColumnAlignment) { ColumnOf(pane, index); }
void TreePaneColumnSetWidthAdapt(st_WinPane* pane, std::int32_t index, bool) { ColumnOf(pane, index); }
void TreePaneColumnSetWidthAdjust(st_WinPane* pane, std::int32_t index, ColumnAdjust) { ColumnOf(pane, index); }
void TreePanePrimaryHighlight(st_WinPane* pane, bool) { AsTree(pane); }
void TreePaneVScrollerSet(st_WinPane* pane, st_IComp*) { AsTree(pane); }
void TreePaneHScrollerSet(st_WinPane* pane, st_IComp*) { AsTree(pane); }
