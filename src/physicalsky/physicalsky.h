/*
 * Declares the entry points that activate the sky and its panel, and the name its envelope group
 * is made under.
 */
#pragma once

#include "host/environment.h"

namespace satchel::physicalsky {

inline constexpr const char* kServerName = "ArHosekSunSky";

ActivateResult PhysicalSkyActivate(std::int32_t version, HostGlobalFunc lookup, EnvironmentHandler* record);
ActivateResult PhysicalSkyInterfaceActivate(std::int32_t version, HostGlobalFunc, InterfaceRecord* record);

}  // namespace satchel::physicalsky
