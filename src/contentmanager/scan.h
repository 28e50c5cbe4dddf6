#pragma once

#include "contentmanager/context.h"

namespace satchel::contentmanager {

/// Notes where the scene is and lists the files that it uses. Does nothing when the host cannot tell.
void ScanScene(ConManContext& context);

}  // namespace satchel::contentmanager
