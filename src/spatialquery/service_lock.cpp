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

/// A cast holds the lock for about a microsecond, far less than it takes to put a thread to sleep and wake it. So a
/// thread sleeps only when the wait turns out to be long, as for a build.
std::recursive_mutex& Locked(std::recursive_mutex& mutex) {
    constexpr int kAttemptsBeforeSleeping = 1000;
    for (int attempt = 0; attempt < kAttemptsBeforeSleeping; ++attempt) {
        if (mutex.try_lock()) return mutex;
    }
    mutex.lock();
    return mutex;
}

std::int32_t MeshChangeCallback(QZItemID item, void* /*detail*/, MeshEvent event) {
    if (event != MeshEvent::Changed) return 1;
    if (const LockedService service{}) service->MarkMeshDirty(item);
    return 1;
}

}  // namespace

LockedService::LockedService() : lock_{Locked(singleton.mutex), std::adopt_lock}, service_{singleton.service} {}

void LockedService::Create() {
    service_ = std::make_unique<SpatialQueryService>(services, Callback<MeshChangeCallback>);
}

}  // namespace satchel::spatialquery
