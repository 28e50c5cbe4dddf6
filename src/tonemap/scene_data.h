/*
 * Declares saving a tonemap instance to a host channel and loading it back.
 */
#pragma once

#include "host/blocks.h"
#include "tonemap/instance.h"

namespace satchel::tonemap {

void TonemapSave(const TonemapInstance* tonemap, const HostSaveState* channel);
void TonemapLoad(TonemapInstance* tonemap, const HostLoadState* channel);

}  // namespace satchel::tonemap
