#pragma once

#include "host/clips.h"
#include "host/textures.h"

namespace satchel::matupdate {

/// Either may be null, and then what needs it is not written.
struct Services {
    const ImageList* images;
    const TextureFuncs* textures;
};

inline Services services{};

}  // namespace satchel::matupdate
