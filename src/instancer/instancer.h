/*
 * Declares the activation functions of the generator and its interface, and the server name that
 * also labels envelope groups and parameters.
 */
#pragma once

#include "host/instancing.h"

namespace satchel::instancer {

inline constexpr const char* kServerName = "InstanceGenerator";

ActivateResult InstancerActivate(std::int32_t version, HostGlobalFunc lookup, InstancerHandler* record);
ActivateResult InstancerInterfaceActivate(std::int32_t version, HostGlobalFunc lookup, InterfaceRecord* record);

}  // namespace satchel::instancer
