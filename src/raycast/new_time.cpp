/*
 * Takes a snapshot of the scene at one time for a node and publishes it. RayCastNewTime fills a
 * local Moment from the host's items and the node's parameters, and only then puts it in the place
 * of the node's shared one. The flag inNewTime stays raised meanwhile, so a nested call returns at
 * once and IsThreadBusy can tell that the main thread is still reading the scene.
 */
#include "raycast/new_time.h"

#include <memory>
#include <utility>

#include "raycast/services.h"
#include "support/item_matrix.h"
#include "support/items.h"
#include "support/scoped_value.h"

namespace satchel::raycast {
namespace {

/// Only the main thread looks at it.
bool inNewTime = false;

bool IsMainThread(const Services& host) { return host.threads->threadIndex() == kMainThreadIndex; }

void ReadItems(const ItemInfo* info, Moment& moment) {
    for (const ItemType type : {ItemType::Object, ItemType::Camera, ItemType::Light}) {
        for (const QZItemID item : ItemsOfType(info, type)) {
            if (type == ItemType::Object) moment.AllObjects.insert(item);
            moment.ItemPositions[item] = ItemVector(*info, item, ItemParam::WorldPosition, moment.Time);
            moment.ItemInverseMatrices[item] = Inverse(ItemMatrixAtTime<double>(*info, item, moment.Time));
        }
    }
}

}  // namespace

void RayCastNewTime(RayCastNode* node, std::int32_t /*frame*/, double time) {
    if (!IsMainThread(node->host) || inNewTime) return;
    const ScopedValue busy{inNewTime, true};

    // Objects in the previous moment's inside test set stay in it; the active ones are only added.
    Moment moment{.Time = time, .InsideTestSet = node->moment->InsideTestSet};
    moment.InsideTestSet.insert(node->ActiveSet().begin(), node->ActiveSet().end());
    ReadItems(node->host.items, moment);
    for (const QZItemID item : node->ChosenObjects) node->Update(item);
    moment.OriginValue = node->OriginParam.Vector(time);
    moment.DirectionValue = node->DirectionParam.Vector(time);
    moment.RangeValue = node->RangeParam.Scalar(time);

    node->moment = std::make_shared<const Moment>(std::move(moment));
    node->Publish();
}

// The thread is tested first, so other threads do not read the unsynchronised flag.
bool IsThreadBusy(const Services& host) { return IsMainThread(host) && inNewTime; }

}  // namespace satchel::raycast
