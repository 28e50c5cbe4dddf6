/*
 * Names the server and declares its two activation functions, one for the motion handler and one
 * for its interface.
 */
#pragma once

#include "host/item_motion.h"

namespace satchel::nodalmotion {

inline constexpr const char* kServerName = "NodalMotion";

ActivateResult NodalMotionActivate(std::int32_t version, HostGlobalFunc, ItemMotionHandler* record);
ActivateResult NodalMotionInterfaceActivate(std::int32_t version, HostGlobalFunc, InterfaceRecord* record);

}  // namespace satchel::nodalmotion
