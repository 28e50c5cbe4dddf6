#pragma once

#include "contentmanager/content_tree.h"
#include "contentmanager/context.h"
#include "support/window.h"

namespace satchel::contentmanager {

/// Adds the pane that shows the context's rows.
st_WinPane* BuildContentTree(Window& window, ConManContext& context);

/// Moves the selection as an arrow key says. With `extend`, a sibling of the same type joins it instead.
void NavigateContentTree(st_WinPane* tree, ContentItem& root, KeyCode key, bool extend);

void SelectExternals(st_WinPane* tree, ContentItem& root);

}  // namespace satchel::contentmanager
