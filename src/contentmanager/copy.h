#pragma once

#include "contentmanager/context.h"

namespace satchel::contentmanager {

/// Lays out the target directory and copies every file into it, except those that are there already or whose source is
/// missing. Stops at the first failure, of which it tells the user, and leaves no partial file.
bool CopyContent(ConManContext& context);

}  // namespace satchel::contentmanager
