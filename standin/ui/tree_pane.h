#pragma once

#include <optional>

#include "standin/ui/windows.h"

namespace standin {

/// Its functions are what a user sees and does. They count the rows that showed at the last `TreePaneUpdate`, from 0,
/// so a change that the client does not announce stays unseen.
struct TreePane : st_WinPane {
    struct Column {
        std::string title;
        double width = 0;
    };
    struct Row {
        void* handle;
        int depth;
        std::vector<std::string> cells;
    };

    static constexpr std::int32_t kHeaderHeight = 20;

    std::vector<std::string> Titles() const;
    std::vector<std::string> Cells(int column) const;
    /// The texts of column 0, with each row's children in braces after it: "A {B C} D".
    std::string Outline() const;
    /// The first row that shows this text. Throws when there is none.
    int Find(std::string_view text, int column = 0) const;
    /// From top to bottom.
    std::vector<int> SelectedRows() const;

    /// With a qualifier, a tree that selects several rows adds the row to its selection or takes it out. A row past the
    /// last is the empty space below.
    void Click(int row, int column = 0, std::uint8_t qualifiers = 0);
    void DoubleClick(int row, int column = 0);
    void Click(int row, int column, const TreeClick& click);
    /// Drops a row among the children of `parent`, or at the top level.
    void Drag(int row, std::optional<int> parent, std::int32_t position = 0);
    void Expand(int row, bool on);

    TreeCallbacks callbacks{};
    std::vector<Column> columns;
    std::vector<Row> rows;
    TreeSelection selectionType = TreeSelection::None;
    TreeSelectFunc onSelect = nullptr;
    std::vector<void*> selection;  ///< The primary is last.
    std::int32_t topItem = 0;
    std::int32_t leftPixel = 0;
};

}  // namespace standin
