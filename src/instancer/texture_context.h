#pragma once

#include "host/textures.h"
#include "support/owned.h"

namespace satchel::instancer {

/// Offers the slope, the incidence angle, distances and weight maps to the gradients of an entry's textures. It is
/// false when the host has no textures.
Owned<TextureContext> MakeInstancerTextureContext();

}  // namespace satchel::instancer
