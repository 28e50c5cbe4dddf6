#pragma once

#include "host/blocks.h"
#include "physicalsky/instance.h"

namespace satchel::physicalsky {

void SkySave(const PhysicalSky* sky, const HostSaveState* channel);
/// Data without a root block leaves a sky without stars.
void SkyLoad(PhysicalSky* sky, const HostLoadState* channel);

}  // namespace satchel::physicalsky
