#pragma once

#include <string>

#include "host/clips.h"
#include "host/files.h"
#include "host/items.h"
#include "host/mesh.h"
#include "host/scene.h"
#include "support/services.h"

namespace satchel::contentmanager {

/// Any of them may be null.
struct Services {
    static Services Acquire();

    /// The scene's record as it is now.
    const SceneInfo* Scene() const;
    /// Empty when the host has none.
    std::string ContentDirectory() const;

    bool hasScene = false;
    const ItemInfo* items = nullptr;
    const ObjectInfo* objects = nullptr;
    ServicePtr<CommandInterface> command = nullptr;
    const ImageList* images = nullptr;
    ServicePtr<DirectoryInfo> directory = nullptr;
};

}  // namespace satchel::contentmanager
