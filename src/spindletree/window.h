#pragma once

#include "host/plugin.h"
#include "spindletree/skeleton_edit.h"

namespace satchel::spindletree {

/// Shows the links of the edit's mesh until the user closes the window. Throws when the host refuses a handle.
void RunSpindleTreeWindow(HostGlobalFunc lookup, const CommandSequence& command, SkeletonEdit edit);

}  // namespace satchel::spindletree
