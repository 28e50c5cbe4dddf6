/*
 * Offers the spatial query service to other code as a table of plain functions. Activation looks
 * up the host interfaces, creates the service if there is none, starts the master and then hands
 * out the table. Each table function that needs the service takes the lock for its own call and
 * does without if the service is absent.
 */
#include <functional>
#include <string_view>

#include "host/scene.h"
#include "host/spatial_query.h"
#include "spatialquery/service.h"
#include "spatialquery/service_lock.h"
#include "spatialquery/services.h"
#include "spatialquery/spatialquery.h"
#include "support/callback.h"
#include "support/services.h"
#include "support/text.h"

/// Clients have no state of their own.
struct SpatialQueryClient {};

namespace satchel::spatialquery {
namespace {

// The temporary lock lasts until the end of the return expression, so the service is still held
// while the client is allocated.
SpatialQueryClient* CreateHandle() { return LockedService{} ? new SpatialQueryClient : nullptr; }

void DestroyHandle(SpatialQueryClient* client) { delete client; }

std::int32_t CastRay(SpatialQueryClient*, QZItemID item, const double* origin, const double* direction,
                     SpatialQueryHit* hit) {
    // No service reads as a miss, and `hit` is then left untouched.
    const LockedService service;
    return service && service->CastRay(item, origin, direction, hit);
}

std::uint32_t CountItems() {
    const LockedService service;
    return service ? service->CountItems() : 0;
}

void ListItems(QZItemID* out) {
    if (const LockedService service{}; service && out) service->ListItems(out);
}

// The method is a template argument, so each one yields a function without captures that fits the
// table.
template <void (SpatialQueryService::*Operation)(QZItemID)>
void ForItem(QZItemID item) {
    if (const LockedService service{}) std::invoke(Operation, *service, item);
}

constexpr QZSpatialQueryFuncs kTable{.createHandle = Callback<CreateHandle>,
                                     .destroyHandle = Callback<DestroyHandle>,
                                     .castRay = Callback<CastRay>,
                                     .updateItem = Callback<ForItem<&SpatialQueryService::UpdateItemBvh>>,
                                     .forgetItem = Callback<ForItem<&SpatialQueryService::EraseItemRecord>>,
                                     .countItems = Callback<CountItems>,
                                     .listItems = Callback<ListItems>,
                                     .acquireItem = Callback<ForItem<&SpatialQueryService::AcquireItem>>,
                                     .releaseItem = Callback<ForItem<&SpatialQueryService::ReleaseItem>>};

/// Answers the host's command interface, or null.
ServicePtr<CommandInterface> EnsureService(HostGlobalFunc lookup) {
    LockedService service;
    services.lookup = lookup;
    // An interface is looked up only while it is null, so one that an earlier activation failed to
    // get is tried again.
    if (!services.objects) services.objects = Lookup<ObjectInfo>(lookup);
    if (!services.items) services.items = Lookup<ItemInfo>(lookup);
    if (!services.command) services.command = Lookup<CommandInterface>(lookup);
    if (!service) service.Create();
    return services.command;
}

}  // namespace

ActivateResult SpatialQueryServiceActivate(std::int32_t version, HostGlobalFunc lookup, GlobalServiceRecord* record) {
    // Here the record stays untouched and no service is made, whatever the version.
    if (LookupHostKind(lookup) == HostKind::Modelling) return ActivateResult::Ready;
    if (version != GlobalServiceRecord::kVersion) return ActivateResult::WrongVersion;

    // The lock is free again by now: the host may start the master and send it events from within the command.
    if (const auto command = EnsureService(lookup)) {
        command(Format("%s %s", MasterHandler::kStartCommand, kMasterName).c_str());
    }

    const std::string_view name = OrEmpty(record->name);
    // Both names lead to the same table. The test comes last, so even an unknown name has created
    // the service by now.
    if (name != QZSpatialQueryFuncs::kName && name != QZSpatialQueryFuncs::kFirstName) {
        return ActivateResult::MissingService;
    }
    // The table is static, so the pointer outlives this call.
    record->table = &kTable;
    return ActivateResult::Ready;
}

}  // namespace satchel::spatialquery
