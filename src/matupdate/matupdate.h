#pragma once

#include "host/plugin.h"

namespace satchel::matupdate {

/// Serves every version.
ActivateResult MatUpdGFActivate(std::int32_t version, HostGlobalFunc, GlobalServiceRecord* record);

}  // namespace satchel::matupdate
