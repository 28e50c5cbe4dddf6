#pragma once

#include "raycast/instance.h"
#include "raycast/services.h"

namespace satchel::raycast {

/// Does nothing on a thread other than the main one, or within the new time of any ray-cast node.
void RayCastNewTime(RayCastNode* node, std::int32_t frame, double time);

/// Whether the calling thread is inside a new time, whose questions about the scene may evaluate ray-cast nodes.
bool IsThreadBusy(const Services& host);

}  // namespace satchel::raycast
