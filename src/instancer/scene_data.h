#pragma once

#include "host/blocks.h"
#include "instancer/generator.h"

namespace satchel::instancer {

void InstancerSave(const InstancerData* generator, const HostSaveState* channel);
/// Replaces the entries and the chosen surfaces. Any other setting that the data lacks keeps its value. Throws when
/// memory runs out, and then leaves no entries.
void InstancerLoad(InstancerData* generator, const HostLoadState* channel);

}  // namespace satchel::instancer
