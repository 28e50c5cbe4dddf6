/*
 * Connects the node to the host. Activation looks up the host's services, stores them in the
 * shared `services` and fills the host's record with callbacks, through which nodes are then
 * created, changed and evaluated. A node copies `services` when it is constructed, so activation
 * has to come first. Without the spatial query service, neither the new-time nor the evaluation
 * callback is registered.
 */
#include "raycast/evaluation.h"
#include "raycast/instance.h"
#include "raycast/new_time.h"
#include "raycast/raycast.h"
#include "raycast/scene_data.h"
#include "raycast/services.h"
#include "support/callback.h"
#include "support/services.h"

namespace satchel::raycast {
namespace {

Services LookUpServices(HostGlobalFunc lookup) {
    const bool hasScene = HasScene(LookupHostKind(lookup));
    // Takes `forms` over from the current `services`, because activation replaces the whole struct
    // and would otherwise lose it.
    return {.lookup = lookup,
            .items = hasScene ? Lookup<ItemInfo>(lookup) : nullptr,
            .objects = hasScene ? Lookup<ObjectInfo>(lookup) : nullptr,
            .inputs = Lookup<NodeInputFuncs>(lookup),
            .outputs = Lookup<NodeOutputFuncs>(lookup),
            .nodes = Lookup<NodeFuncs>(lookup),
            .panels = Lookup<PanelServices>(lookup),
            .spatial = Lookup<QZSpatialQueryFuncs>(lookup),
            .instanceUpdate = Lookup<InstanceUpdate>(lookup),
            .parameters = Lookup<VParmFuncs>(lookup),
            .threads = Lookup<ThreadFuncs>(lookup),
            .ring = Lookup<CommunicationRing>(lookup),
            .forms = services.forms};
}

// Activation does not insist on parameters and threads, so their absence shows here, as a null
// instance.
RayCastNode* RayCastCreate(void* /*privateData*/, Node* node) {
    return services.parameters && services.threads ? new RayCastNode{node} : nullptr;
}

void RayCastDestroy(RayCastNode* node) { delete node; }

// The host gets a pointer into the node's own list, ended by a 0: items 7 and 9 give 7, 9, 0. The
// next call overwrites it.
const QZItemID* RayCastUseItems(RayCastNode* node) {
    node->UseItemsList.assign(node->ActiveSet().begin(), node->ActiveSet().end());
    node->UseItemsList.push_back(0);
    return node->UseItemsList.data();
}

void RayCastChangeID(RayCastNode* node, const ItemIDChange* changes) {
    for (; changes->from != 0; ++changes) {
        // Without this check, `Choose` would add items that the user never chose.
        if (!node->ChosenObjects.contains(changes->from)) continue;
        // Dropping and choosing moves the item's reference along with its ID. A new ID of 0 only
        // drops, since `Choose` ignores it.
        node->Drop(changes->from);
        node->Choose(changes->to);
    }
    // Evaluations read the published view and not `ChosenObjects`, so they see the new IDs only
    // from here on.
    node->Publish();
}

}  // namespace

ActivateResult RayCastNodeActivate(std::int32_t version, HostGlobalFunc lookup, NodeHandler* record) {
    if (version != NodeHandler::kVersion) return ActivateResult::WrongVersion;
    const Services found = LookUpServices(lookup);
    // Comes before the assignment to `services`, so a failed activation leaves the earlier ones in
    // place.
    if (!found.inputs || !found.outputs || !found.nodes) return ActivateResult::MissingService;
    services = found;

    *record->handler.instance = {.privateData = reinterpret_cast<void*>(lookup),
                                 .create = Callback<RayCastCreate>,
                                 .destroy = Callback<RayCastDestroy>,
                                 .copy = Callback<RayCastCopy>,
                                 .load = Callback<RayCastLoad>,
                                 .save = Callback<RayCastSave>};
    if (ItemCallbacks* const item = record->handler.item) {
        item->useItems = Callback<RayCastUseItems>;
        item->changeIDs = Callback<RayCastChangeID>;
    }
    if (RenderCallbacks* const render = record->render) {
        *render = {.init = render->init};
        if (services.spatial) render->newTime = Callback<RayCastNewTime>;
    }
    *record = {.handler = record->handler, .render = record->render};
    // Must follow the reset of the record above, which keeps only the two nested tables and would
    // wipe this out.
    if (services.spatial) record->evaluate = Callback<RayCastEvaluate>;
    return ActivateResult::Ready;
}

void AddServerTags() {
    constexpr std::uint32_t kMenuGroup = 0x80000;
    constexpr std::uint32_t kServerGroup = 0x70000;
    HostAddTag(NodeHandler::kClass, kServerName, "Mesh", kMenuGroup);
    HostAddTag(NodeHandler::kClass, kServerName, "RayTrace", kServerGroup);
}

}  // namespace satchel::raycast
