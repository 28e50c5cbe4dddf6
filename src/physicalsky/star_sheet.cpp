/*
 * Shows a sky's stars as a sheet of two columns, a check mark that switches a star on or off and
 * its name. The host drives it through one static table of callbacks, which read and change the
 * bound sky. Rows travel as bare `Star` pointers that may outlive their stars, so a callback looks
 * a row up in the sky's list before it reads the star. Moves and accepted clicks end in a request
 * to update the sky.
 */
#include "physicalsky/star_sheet.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "host/sheet.h"
#include "physicalsky/instance.h"
#include "physicalsky/star.h"
#include "physicalsky/texts.h"
#include "support/callback.h"
#include "support/lists.h"
#include "support/text.h"

namespace satchel::physicalsky {
namespace {

// The order must match `kColumns`. `kColumnCount` stays last, because it sizes that table and is
// the count told to the host.
enum Column : std::int32_t { kEnabledColumn, kNameColumn, kColumnCount };

constexpr const char* kCheckMark = Icon<"MIMG_CHECKMARK">;
constexpr SheetColumn kColumns[kColumnCount] = {{kCheckMark, 13}, {Text<"Name">, 87}};

constexpr std::int32_t kWidth = 285;
constexpr std::int32_t kVisibleRows = 4;

/// Nothing for a row that the sheet still shows though its star is gone.
std::optional<std::size_t> PlaceOfStar(const PhysicalSky& sky, const Star* row) {
    // Compares addresses without reading through `row`, so a pointer to a star already destroyed
    // can still be asked about.
    const auto found = std::ranges::find(sky.stars, row, &std::unique_ptr<Star>::get);
    if (found == sky.stars.end()) return {};
    return found - sky.stars.begin();
}

const SheetColumn* DescribeColumn(const PhysicalSky*, std::int32_t column) {
    return IsIndexInto(kColumns, column) ? &kColumns[column] : nullptr;
}

const char* CellValue(const PhysicalSky* sky, const Star* row, std::int32_t column) {
    // Has to come before `row` is read.
    if (!PlaceOfStar(*sky, row)) return nullptr;
    if (column == kNameColumn) return row->name.c_str();
    // The whole `&&` is the condition, so a disabled star and an unknown column both give null.
    return column == kEnabledColumn && row->enabled != 0 ? kCheckMark : nullptr;
}

// The list is flat: a null parent stands for the root, whose children are the stars, and a star
// has no children.
std::int32_t RowCount(const PhysicalSky* sky, const Star* parent) { return parent ? 0 : CountOf(sky->stars); }

Star* RowAt(const PhysicalSky* sky, const Star* parent, std::int32_t index) {
    return !parent && IsIndexInto(sky->stars, index) ? sky->stars[index].get() : nullptr;
}

/// The selection stays at its place in the list, whichever star comes to stand there.
void MoveRow(PhysicalSky* sky, const Star* row, const Star* parent, std::int32_t index) {
    const auto place = PlaceOfStar(*sky, row);
    // A drop onto another star is ignored, since stars do not nest.
    if (parent || !place) return;

    const Limbo limbo{*sky};
    auto& stars = sky->stars;
    // Only the owning pointer moves. The star keeps its address, so row pointers to it stay valid.
    auto star = std::move(stars[*place]);
    stars.erase(stars.begin() + *place);
    // The index applies to the list after the removal. With A, B, C, moving A to 2 leaves B, C and
    // gives B, C, A; 3 is clamped to the same place. A negative index turns huge in the cast and
    // also lands at the end.
    stars.insert(stars.begin() + std::min(static_cast<std::size_t>(index), stars.size()), std::move(star));
    sky->RequestUpdate();
}

std::int32_t CanDrag() { return 1; }

void ClickCell(PhysicalSky* sky, Star* row, std::int32_t column, const SheetClick* click) {
    const auto place = PlaceOfStar(*sky, row);
    if (!place || click->button != SheetClick::kPrimaryButton || click->count != 1) return;
    if (column == kEnabledColumn) row->enabled = row->enabled == 0 ? 1 : 0;
    // Stores the place in the list, not the star, which is why a later move leaves the selection
    // where it is.
    if (column == kNameColumn) sky->selected = place;
    sky->RequestUpdate();
}

// Has static storage, so the address handed over in `AddStarSheet` stays valid after that call
// returns.
constexpr SheetCallbacks kCallbacks{.version = SheetCallbacks::kVersion,
                                    .column = Callback<DescribeColumn>,
                                    .cell = Callback<CellValue>,
                                    .setCell = kEmptyCallback,
                                    .rowCount = Callback<RowCount>,
                                    .row = Callback<RowAt>,
                                    .rowFlags = kEmptyCallback,
                                    .move = Callback<MoveRow>,
                                    .setRowFlags = kEmptyCallback,
                                    .canDrag = Callback<CanDrag>,
                                    .dragBegan = kEmptyCallback,
                                    .dragEnded = kEmptyCallback,
                                    .titleClick = kEmptyCallback,
                                    .click = Callback<ClickCell>,
                                    .key = kEmptyCallback,
                                    .menu = kEmptyCallback};

}  // namespace

void AddStarSheet(Hints& hints, FormID id) {
    hints.Control(id, "sheet")
        .Add(HintTag::Sheet, id, &kCallbacks)
        .Add(HintTag::SheetWidth, id, kWidth)
        .Add(HintTag::SheetColumns, id, kColumnCount)
        .Add(HintTag::SheetRows, id, kVisibleRows);
}

}  // namespace satchel::physicalsky
