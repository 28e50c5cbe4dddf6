#pragma once

#include "host/types.h"

namespace satchel::contentmanager {

/// Counts its calls, and registers the command whenever the count rises from 0.
extern "C" SATCHEL_EXPORT void ConManStartup();
/// Only lowers the count: the command stays registered.
extern "C" SATCHEL_EXPORT void ConManShutdown();

}  // namespace satchel::contentmanager
