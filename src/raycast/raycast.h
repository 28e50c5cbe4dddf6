#pragma once

#include "host/nodes.h"

namespace satchel::raycast {

inline constexpr const char* kServerName = "RayCastG";

ActivateResult RayCastNodeActivate(std::int32_t version, HostGlobalFunc lookup, NodeHandler* record);
ActivateResult RayCastNodeInterfaceActivate(std::int32_t version, HostGlobalFunc lookup, InterfaceRecord* record);

/// Tells the host where the node belongs in the node editor's menu.
void AddServerTags();

}  // namespace satchel::raycast
