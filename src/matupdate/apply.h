#pragma once

#include "matupdate/material.h"

namespace satchel::matupdate {

/// Either may be null, and then what needs it is not written.
struct Services {
    const ImageList* images = nullptr;
    const TextureFuncs* textures = nullptr;
};

/// When the host runs out of memory this stops, and what was written stays.
void ApplyMaterial(const Services& services, const MaterialRecord& material, const char* object, const char* surface);

}  // namespace satchel::matupdate
