#pragma once

#include "host/nodes.h"

namespace satchel::nodalmotion {

/// The options form of the editor's instance; null when the host can make none.
FormPanel* NodalMotionPanel(NodeEditor* editor);

}  // namespace satchel::nodalmotion
