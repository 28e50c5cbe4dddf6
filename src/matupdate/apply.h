#pragma once

#include "matupdate/material.h"

namespace satchel::matupdate {

/// When the host runs out of memory this stops, and what was written stays.
void ApplyMaterial(const MaterialRecord& material, const char* object, const char* surface);

}  // namespace satchel::matupdate
