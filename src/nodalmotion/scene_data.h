/*
 * Declares the pair of functions that save an instance and load it again.
 */
#pragma once

#include "host/blocks.h"
#include "nodalmotion/instance.h"

namespace satchel::nodalmotion {

void NodalMotionSave(const NodalMotionInstance* motion, const HostSaveState* channel);
void NodalMotionLoad(NodalMotionInstance* motion, const HostLoadState* channel);

}  // namespace satchel::nodalmotion
