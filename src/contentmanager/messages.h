#pragma once

#include <string>

#include "support/text.h"

namespace satchel::contentmanager {

/// Only `Shown` reaches anybody. To follow a run, give that level to the traces in question.
enum class TraceLevel { Shown = 1, Failure = 3, Detail = 4, Step = 7 };

SATCHEL_PRINTF(2) void ConManTrace(TraceLevel level, const char* format, ...);

void ShowError(const char* message, const std::string& detail);

}  // namespace satchel::contentmanager
