#pragma once

#include <string>
#include <vector>

#include "standin/core/ledger.h"

namespace standin {

/// What the user was shown so far, which is then forgotten. The render's progress gives "begin TEXT", each fraction and
/// "end"; a monitor gives "TITLE of TOTAL", "+COUNT TEXT" for each step, and "closed".
std::vector<std::string> TakeRenderProgress();
std::vector<std::string> TakeMonitorProgress();

/// The user cancels: at a fraction of the render's progress, or at a step of a monitor.
Fault& RenderCancel();
Fault& MonitorCancel();

}  // namespace standin
