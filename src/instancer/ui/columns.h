#pragma once

#include <string>

#include "instancer/entry.h"
#include "instancer/ui/selection.h"
#include "support/window.h"

namespace satchel::instancer {

/// Adds the tree of entries to the window, with its columns.
st_WinPane* AddEntryTree(Window& window, void* data, const TreeCallbacks& callbacks);
void SizeColumns(st_WinPane* tree);

/// Empty for a column that does not exist.
std::string CellText(const MeshEntry& entry, std::int32_t column);

bool HasColumnAction(std::int32_t column);
/// Changes the selected entries, starting from the primary one's state. Answers whether it changed anything.
bool RunColumnAction(std::int32_t column, const Selection& selection, const Window& window);

}  // namespace satchel::instancer
