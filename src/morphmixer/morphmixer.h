/*
 * Declares a server name and three activation functions of one shape: each takes a version, a host
 * lookup and the kind of record it activates.
 */
#pragma once

#include "host/displacement.h"

namespace satchel::morphmixer {

inline constexpr const char* kServerName = "QZ_MorphMixer";

ActivateResult MorphMixerActivate(std::int32_t version, HostGlobalFunc lookup, DisplacementHandler* record);
ActivateResult MorphMixerInterfaceActivate(std::int32_t version, HostGlobalFunc lookup, InterfaceRecord* record);
ActivateResult MorphMixerFunctionsActivate(std::int32_t version, HostGlobalFunc, GlobalServiceRecord* record);

}  // namespace satchel::morphmixer
