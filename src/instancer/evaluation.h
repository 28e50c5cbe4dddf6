#pragma once

#include "host/instancing.h"
#include "instancer/generator.h"

namespace satchel::instancer {

void InstancerNewTime(InstancerData* generator, std::int32_t frame, double time);
/// Whatever keeps it from building leaves no instances.
void InstancerEvaluate(InstancerData* generator, const InstancerAccess* access);

}  // namespace satchel::instancer
