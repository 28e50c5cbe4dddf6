#pragma once

#include "host/types.h"

struct SheetColumn {
    const char* title;
    std::int32_t width;  ///< Its share of the sheet, in percent.
};

struct SheetClick {
    static constexpr std::int32_t kPrimaryButton = 1;

    std::int32_t button;
    std::int32_t count;  ///< 2 for a double click.
};

/// What a form's sheet asks of its owner, who fills every slot. `data` is what `FormFuncs::setData` gave the control. A
/// row is a handle of the owner's choosing, and a null parent is the top level. [main thread]
struct SheetCallbacks {
    static constexpr std::intptr_t kVersion = 2;

    std::intptr_t version;
    /// Null beyond the last column.
    const SheetColumn* (*column)(void* data, std::int32_t index);
    /// Null for an empty cell.
    const char* (*cell)(void* data, void* row, std::int32_t column);
    /// Answers whether the text was accepted.
    std::int32_t (*setCell)(void* data, void* row, std::int32_t column, const char* text);
    std::int32_t (*rowCount)(void* data, void* parent);
    void* (*row)(void* data, void* parent, std::int32_t index);
    std::uint32_t (*rowFlags)(void* data, void* row);
    void (*move)(void* data, void* row, void* parent, std::int32_t index);
    void (*setRowFlags)(void* data, void* row, std::uint32_t flags);
    std::int32_t (*canDrag)(void* data, void* row);
    void (*dragBegan)(void* data, void* row);
    void (*dragEnded)(void* data, void* row);
    void (*titleClick)(void* data, std::int32_t column, const SheetClick*);
    void (*click)(void* data, void* row, std::int32_t column, const SheetClick*);
    void (*key)(void* data, std::int32_t code);
    void (*menu)(void* data, void* row);
};
static_assert(offsetof(SheetCallbacks, rowCount) == Slot(4));
static_assert(offsetof(SheetCallbacks, move) == Slot(7));
static_assert(offsetof(SheetCallbacks, click) == Slot(13));
static_assert(sizeof(SheetCallbacks) == Slot(16));
