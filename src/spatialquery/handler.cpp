/*
 * Registers the scene's master handler, which passes scene events on to the shared service. An
 * event that finds no service has one made, teardown destroys it, and other events are dispatched
 * under the lock.
 */
#include <utility>

#include "host/spatial_query.h"
#include "spatialquery/service_lock.h"
#include "spatialquery/spatialquery.h"
#include "support/callback.h"
#include "support/services.h"

namespace satchel::spatialquery {
namespace {

HostGlobalFunc hostLookup = nullptr;
bool instanceExists = false;

void* SpqMasterCreate(void* /*privateData*/, void* /*context*/, HostError* error) {
    // The exchange answers the old value: the first call sees false and gets a non-null token, and
    // a second gets null until destroy clears the flag.
    if (!std::exchange(instanceExists, true)) return reinterpret_cast<void*>(1);
    if (error) *error = nullptr;
    return nullptr;
}

void SpqMasterDestroy() { instanceExists = false; }

void SpatialMasterEvent(void* /*instance*/, const MasterEvent* event) {
    // This temporary lock ends with the condition, so it is free during the lookup below, which
    // leads to code that locks again.
    if (!LockedService{}) {
        // Acquiring the Global makes the service. The event itself is dropped.
        Lookup<QZSpatialQueryFuncs>(hostLookup);
    } else if (event->code == MasterEventTeardown) {
        hostLookup(QZSpatialQueryFuncs::kName, UseMode::GiveBack);
        LockedService{}.Destroy();
    } else if (const LockedService service{}) {
        // Locked and tested anew, because the service may have gone since the first test.
        service->DispatchMasterEvent(*event);
    }
}

std::uint32_t SpqMasterFlags() { return MasterHandler::kPersistent; }

}  // namespace

ActivateResult SpqMasterActivate(std::int32_t version, HostGlobalFunc lookup, MasterHandler* record) {
    if (version != MasterHandler::kVersion) return ActivateResult::WrongVersion;

    // Kept because events arrive without a lookup of their own.
    hostLookup = lookup;
    *record->handler.instance = {.privateData = reinterpret_cast<void*>(lookup),
                                 .create = Callback<SpqMasterCreate>,
                                 .destroy = Callback<SpqMasterDestroy>,
                                 .copy = kEmptyCallback,
                                 .load = kEmptyCallback,
                                 .describe = kEmptyCallback};
    if (record->handler.item) *record->handler.item = {kEmptyCallback, kEmptyCallback, kEmptyCallback};
    record->type = MasterType::Scene;
    record->event = Callback<SpatialMasterEvent>;
    record->flags = Callback<SpqMasterFlags>;
    return ActivateResult::Ready;
}

}  // namespace satchel::spatialquery
