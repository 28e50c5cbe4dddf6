#pragma once

#include <string>
#include <vector>

#include "host/master.h"

namespace standin {

/// The master handlers that a command has started. They hear every master event until the module is unloaded.
std::vector<std::string> RunningMasters();

/// Tells all listeners of every item as it is now, as the host does when it has loaded a scene.
void AnnounceScene();

/// Ends the pass and begins one at another time, in which every object is refreshed.
void AdvanceScene(double time);

}  // namespace standin
