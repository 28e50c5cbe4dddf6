#pragma once

#include "contentmanager/context.h"

namespace satchel::contentmanager {

/// Copies the files, points the scene at the copies and saves it. Every file must have a destination. After a failure
/// the user has been told, and the starting scene is loaded again if it had been touched.
void ConsolidateContent(ConManContext& context);

}  // namespace satchel::contentmanager
