#pragma once

#include <string>
#include <vector>

#include "host/sheet.h"
#include "standin/ui/forms.h"

namespace standin {

/// A form's sheet control, as the user sees and works it. Rows are those of the top level, counted from 0.
class FormSheet {
public:
    /// Throws when the control is no sheet.
    FormSheet(const FormPanel& form, FormID id);

    std::vector<SheetColumn> Columns() const;
    /// The cells of one column, from the top.
    std::vector<std::string> Cells(std::int32_t column) const;

    void Click(std::int32_t row, std::int32_t column, SheetClick click = {SheetClick::kPrimaryButton, 1}) const;
    /// Drops a row at `index` of the top level, or of what lies under the row `parent`.
    void Drag(std::int32_t row, std::int32_t index, std::optional<std::int32_t> parent = {}) const;

private:
    const SheetCallbacks& Owner() const { return *control_.sheet; }
    void* Row(std::int32_t index) const { return Owner().row(control_.data, nullptr, index); }

    const FormPanel& form_;
    FormID id_;
    const FormElement& control_;
};

}  // namespace standin
