#pragma once

#include "host/plugin.h"

namespace satchel {

/// The same command for the stage and for modelling: the host resets its own configuration.
ActivateResult ResetConfigActivate(std::int32_t version, HostGlobalFunc lookup, void* record, void* serverData);
ActivateResult ResetConfigCommandActivate(std::int32_t version, HostGlobalFunc lookup, void* record, void* serverData);

}  // namespace satchel
