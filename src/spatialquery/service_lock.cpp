#include "spatialquery/service_lock.h"

#include "spatialquery/services.h"
#include "support/callback.h"

namespace satchel::spatialquery {
namespace {

struct Singleton {
    // A mesh that is given back may still send a notice, which must find no service.
    ~Singleton() { LockedService{}.Destroy(); }

    std::recursive_mutex mutex;
    std::unique_ptr<SpatialQueryService> service;
} singleton;

std::int32_t MeshChangeCallback(QZItemID item, void* /*detail*/, MeshEvent event) {
    if (event != MeshEvent::Changed) return 1;
    if (const LockedService service{}) service->MarkMeshDirty(item);
    return 1;
}

}  // namespace

LockedService::LockedService() : lock_{singleton.mutex}, service_{singleton.service} {}

void LockedService::Create() {
    service_ = std::make_unique<SpatialQueryService>(services, Callback<MeshChangeCallback>);
}

}  // namespace satchel::spatialquery
