#pragma once

#include "host/plugin.h"

namespace satchel::spindletree {

inline constexpr const char* kServerName = "SpindleTree";

/// Runs the window until the user closes it.
ActivateResult SpindleTreeActivate(std::int32_t version, HostGlobalFunc lookup, const CommandSequence* command);

}  // namespace satchel::spindletree
