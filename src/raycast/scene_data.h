#pragma once

#include "host/blocks.h"
#include "raycast/instance.h"

namespace satchel::raycast {

void RayCastSave(const RayCastNode* node, const HostSaveState* channel);
/// Adds the stored objects to those already chosen.
void RayCastLoad(RayCastNode* node, const HostLoadState* channel);
/// The copy holds no references of its own to the chosen objects.
void RayCastCopy(RayCastNode* to, const RayCastNode* from);

}  // namespace satchel::raycast
