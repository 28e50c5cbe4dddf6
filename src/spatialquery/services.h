#pragma once

#include "host/items.h"
#include "host/mesh.h"
#include "host/scene.h"
#include "support/services.h"

namespace satchel::spatialquery {

/// What the host lacks is null.
struct Services {
    HostGlobalFunc lookup;
    const ObjectInfo* objects;
    const ItemInfo* items;
    ServicePtr<CommandInterface> command;
};

/// Guarded by the service lock.
inline Services services{};

}  // namespace satchel::spatialquery
