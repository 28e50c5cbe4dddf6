#pragma once

#include <optional>
#include <string>

#include "contentmanager/context.h"

namespace satchel::contentmanager {

/// Answers whether the user confirmed it, and then the context holds the new options.
bool ContentOptionsDialog(ConManContext& context);

/// Asks for a folder of the target directory, and adds a new one to the context's list. Answers nothing when the user
/// cancels or the entry is refused.
std::optional<std::string> SetPathDialog(ConManContext& context, const char* proposal);

}  // namespace satchel::contentmanager
