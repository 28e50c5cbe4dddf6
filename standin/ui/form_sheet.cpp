#include "standin/ui/form_sheet.h"

#include <stdexcept>

#include "standin/ui/display.h"

namespace standin {

FormSheet::FormSheet(const FormPanel& form, FormID id) : form_{form}, id_{id}, control_{form.elements.at(id)} {
    if (!control_.sheet || Owner().version != SheetCallbacks::kVersion) {
        throw std::logic_error{"Control " + std::to_string(id) + " is no sheet"};
    }
}

std::vector<SheetColumn> FormSheet::Columns() const {
    std::vector<SheetColumn> columns;
    for (std::int32_t i = 0; i < control_.sheetColumns; ++i) {
        if (const SheetColumn* column = Owner().column(control_.data, i)) columns.push_back(*column);
    }
    return columns;
}

std::vector<std::string> FormSheet::Cells(std::int32_t column) const {
    std::vector<std::string> cells;
    const std::int32_t rows = Owner().rowCount(control_.data, nullptr);
    for (std::int32_t i = 0; i < rows; ++i) cells.push_back(Shown(Owner().cell(control_.data, Row(i), column)));
    return cells;
}

void FormSheet::Click(std::int32_t row, std::int32_t column, SheetClick click) const {
    if (form_.CanWork(id_)) Owner().click(control_.data, Row(row), column, &click);
}

void FormSheet::Drag(std::int32_t row, std::int32_t index, std::optional<std::int32_t> parent) const {
    void* const dragged = Row(row);
    if (!form_.CanWork(id_) || Owner().canDrag(control_.data, dragged) == 0) return;
    Owner().dragBegan(control_.data, dragged);
    Owner().move(control_.data, dragged, parent ? Row(*parent) : nullptr, index);
    Owner().dragEnded(control_.data, dragged);
}

}  // namespace standin
