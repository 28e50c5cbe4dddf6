/*
 * Ties one moved item to its channel group, node graph and root node. Edits in the graph arrive at
 * NodalMotionChanged, which finds the owning instance and asks the host to update it.
 */
#include "nodalmotion/instance.h"

#include "nodalmotion/nodalmotion.h"
#include "nodalmotion/panel.h"
#include "nodalmotion/services.h"
#include "support/bounding_box.h"
#include "support/callback.h"

namespace satchel::nodalmotion {
namespace {

void NodalMotionChanged(NodeEditor* editor) {
    if (auto* const motion = GraphOwner<NodalMotionInstance>(*services.editors, editor)) motion->RequestUpdate();
}

// Without an instance the answer is false and out is left untouched.
bool NodalMotionBounds(NodeEditor*, const NodalMotionInstance* motion, void* /*data*/, double out[6]) {
    return motion && ObjectBoundingBox(services.objects, motion->item, out);
}

}  // namespace

// Each member builds on an earlier one: the group needs the item, the graph needs the group, and
// the root needs the graph. The graph also keeps this pointer as its user data, so the instance
// must not move.
NodalMotionInstance::NodalMotionInstance(QZItemID movedItem)
    : item{movedItem},
      group{MakeNumberedGroup(*services.envelopes, services.items->channelGroup(item), kServerName)},
      graph{*services.editors,
            {.name = kServerName,
             .title = kUserName,
             .context = "Mesh",
             .group = group.Get(),
             .userData = this,
             .panel = Callback<NodalMotionPanel>,
             .outputs = Callback<NodalMotionOutputs>,
             .onChange = Callback<NodalMotionChanged>,
             .bounds = Callback<NodalMotionBounds>}},
      root{graph} {}

void NodalMotionInstance::RequestUpdate() {
    if (services.instanceUpdate) services.instanceUpdate(ItemMotionHandler::kClass, this);
}

}  // namespace satchel::nodalmotion
