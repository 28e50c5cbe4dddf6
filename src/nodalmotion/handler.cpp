/*
 * Registers the motion handler with the host and serves its instances. Activation looks up the
 * services and fills in the callback records; creation then makes an instance if the services
 * suffice. During evaluation the host's frame, time and item access are passed through the graph
 * to the root node, which drives the item.
 */
#include "nodalmotion/instance.h"
#include "nodalmotion/nodalmotion.h"
#include "nodalmotion/scene_data.h"
#include "nodalmotion/services.h"
#include "support/callback.h"

namespace satchel::nodalmotion {
namespace {

// Builds a new set and carries over forms from the current one, because the assignment in
// NodalMotionActivate replaces the whole structure.
Services LookUpServices(HostGlobalFunc lookup) {
    return {.envelopes = Lookup<EnvelopeFuncs>(lookup),
            .items = Lookup<ItemInfo>(lookup),
            .objects = Lookup<ObjectInfo>(lookup),
            .inputs = Lookup<NodeInputFuncs>(lookup),
            .outputs = Lookup<NodeOutputFuncs>(lookup),
            .editors = Lookup<NodeEditorFuncs>(lookup),
            .instanceUpdate = Lookup<InstanceUpdate>(lookup),
            .forms = services.forms};
}

NodalMotionInstance* NodalMotionCreate(void* /*privateData*/, QZItemID item) {
    // The constructor dereferences several services at once, so they are checked before it runs. A
    // null result reports the failure to the host.
    return services.SufficeForAnInstance() ? new NodalMotionInstance{item} : nullptr;
}

void NodalMotionDestroy(NodalMotionInstance* motion) { delete motion; }

// Copies the graph's contents and the afterIK setting. The target keeps its own item and channel
// group.
void NodalMotionCopy(NodalMotionInstance* to, const NodalMotionInstance* from) {
    if (!to || !from) return;
    to->graph.CopyFrom(from->graph);
    to->afterIK = from->afterIK;
}

const char* NodalMotionDescribe() { return kUserName; }

const QZItemID* NodalMotionUseItems(const NodalMotionInstance* motion) { return motion->graph.UsedItems(); }

// Motion handlers have no render callbacks to pass on, so to the nodes each evaluation is a render of its own.
void NodalMotionEvaluate(NodalMotionInstance* motion, const ItemMotionAccess* access) {
    motion->graph.Init(RenderMode::Preview);
    // The order matters: the graph is initialised and given the time before the root drives the
    // item, and cleaned up afterwards.
    motion->graph.NewTime(access->frame, access->time);
    motion->root.Drive(motion->item, *access);
    motion->graph.Cleanup();
}

std::uint32_t NodalMotionFlags(const NodalMotionInstance* motion) {
    return motion->afterIK != 0 ? ItemMotionHandler::kAfterIK : 0;
}

}  // namespace

ActivateResult NodalMotionActivate(std::int32_t version, HostGlobalFunc, ItemMotionHandler* record) {
    if (version != ItemMotionHandler::kVersion) return ActivateResult::WrongVersion;
    // The lookup passed to activation goes unused in favour of the global one. If that is null,
    // the services found earlier stay in place.
    if (const HostGlobalFunc lookup = HostGetGlobal()) services = LookUpServices(lookup);
    if (!services.instanceUpdate) return ActivateResult::MissingService;

    *record->handler.instance = {.create = Callback<NodalMotionCreate>,
                                 .destroy = Callback<NodalMotionDestroy>,
                                 .copy = Callback<NodalMotionCopy>,
                                 .load = Callback<NodalMotionLoad>,
                                 .save = Callback<NodalMotionSave>,
                                 .describe = Callback<NodalMotionDescribe>};
    // The item part of the record is optional, unlike the instance part, which is written without
    // a check.
    if (record->handler.item) record->handler.item->useItems = Callback<NodalMotionUseItems>;
    record->evaluate = Callback<NodalMotionEvaluate>;
    record->flags = Callback<NodalMotionFlags>;
    return ActivateResult::Ready;
}

}  // namespace satchel::nodalmotion
