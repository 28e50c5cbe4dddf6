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
    /// The scene's record as it is now.
    const SceneInfo* Scene() const;
    /// Empty when the host has none.
    std::string ContentDirectory() const;

    bool hasScene;
    const ItemInfo* items;
    const ObjectInfo* objects;
    ServicePtr<CommandInterface> command;
    const ImageList* images;
    ServicePtr<DirectoryInfo> directory;
};

inline Services services{};

}  // namespace satchel::contentmanager
