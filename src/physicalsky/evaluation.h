#pragma once

#include "physicalsky/instance.h"

namespace satchel::physicalsky {

/// Throws, once every star has had its turn, when the host refused one its model states.
void SkyNewTime(PhysicalSky* sky, std::int32_t frame, double time);

/// Allocates nothing and takes no lock. [any thread]
void SkyEvaluate(const PhysicalSky* sky, EnvironmentAccess* access);

}  // namespace satchel::physicalsky
