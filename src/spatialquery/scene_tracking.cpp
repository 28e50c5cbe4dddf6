/*
 * Keeps each item's cached matrices, polygon count and mesh space in step with the scene. Events
 * come in through one dispatcher, whose handlers update the entries of `states_` through the small
 * Read methods and mark or rebuild trees where the geometry may have changed. Looking an item up
 * in `states_` creates its entry if there is none.
 */
#include "host/scene.h"
#include "spatialquery/service.h"
#include "spatialquery/snapshot.h"
#include "support/item_matrix.h"
#include "support/items.h"
#include "support/mesh_view.h"
#include "support/scoped_value.h"
#include "support/services.h"

namespace satchel::spatialquery {

void SpatialQueryService::DispatchMasterEvent(const MasterEvent& event) {
    // Only the cases that carry an item may use this. For a time change, the same field points to
    // a double.
    const auto item = reinterpret_cast<QZItemID>(event.data);
    switch (event.code) {
        case MasterEventTimeChange:
            if (event.data) RefreshAllTransforms(*static_cast<const double*>(event.data));
            break;
        case MasterEventItemTransform: OnItemTransform(item); break;
        case MasterEventMeshChange:
            // Requested before OnItemChange, which may update the tree within this same event.
            states_[item].RequestRebuild();
            OnItemChange(item);
            break;
        case MasterEventItemChange: OnItemChange(item); break;
        case MasterEventRefreshAll: OnRefreshAll(); break;
        case MasterEventItemAdded: OnItemAdded(item); break;
        case MasterEventItemRemoved: OnItemRemoved(item); break;
        case MasterEventItemRefresh: OnItemRefresh(item); break;
        case MasterEventPassEnd:
            for (auto& entry : states_) entry.second.passFlag = false;
            break;
        default: break;
    }
}

void SpatialQueryService::RefreshAllTransforms(double time) {
    // Holds `ready_` at false while the matrices are only partly renewed.
    const ScopedValue ready{ready_, false};
    // Resets every entry, including those of items that the loop below no longer finds.
    for (auto& entry : states_) entry.second.ResetMatrix();
    for (const QZItemID item : ItemsOfTypes(host_.items, {ItemType::Object, ItemType::Camera, ItemType::Light})) {
        ReadMatrix(item, time);
        states_[item].EnsureRecord();
    }
}

void SpatialQueryService::OnItemTransform(QZItemID item) {
    // Item 0 stands for the whole scene: all transforms are read again, then the space of each
    // object.
    if (item == 0) {
        RefreshAllTransforms(CurrentTime());
        for (const QZItemID object : ItemsOfType(host_.items, ItemType::Object)) ReadSpace(object);
    } else {
        states_[item].EnsureRecord();
        ReadMatrix(item, CurrentTime());
        ReadSpace(item);
    }
}

void SpatialQueryService::OnRefreshAll() {
    RefreshAllTransforms(CurrentTime());
    for (const QZItemID object : ItemsOfType(host_.items, ItemType::Object)) {
        ReadPolygonCount(object);
        states_[object].queried = true;
    }
}

void SpatialQueryService::OnItemAdded(QZItemID item) {
    // An item without a frozen mesh keeps its state as it was.
    if (item == 0 || !MeshView{host_.objects, item, MeshStage::Frozen}) return;
    ReadMatrix(item, CurrentTime());
    ReadPolygonCount(item);
    ItemState& state = states_[item];
    state.queried = true;
    state.built = false;
}

void SpatialQueryService::OnItemChange(QZItemID item) {
    OnItemAdded(item);
    if (!IsAcquired(item)) return;
    ItemState& state = states_[item];
    state.EnsureRecord();
    // A change to an acquired world-space mesh updates its tree at once. For an object-space mesh,
    // no rebuild is requested here.
    if (ReadSpace(item) == MeshSpace::World) {
        state.RequestRebuild();
        UpdateItemBvh(item);
    }
}

void SpatialQueryService::OnItemRemoved(QZItemID item) {
    if (item == 0) return;
    states_[item].polygonCount = 0;
    EraseItemRecord(item);
}

void SpatialQueryService::OnItemRefresh(QZItemID item) {
    if (!IsAcquired(item) || (item & kFirstObjectID) == 0) return;
    // The reference holds through the Read calls below: they look up the same item, so they insert
    // nothing.
    ItemState& state = states_[item];
    // Further refreshes are passed over while the flag is set; the end of the pass clears it for
    // all items.
    if (state.passFlag) return;
    ReadMatrix(item, CurrentTime());
    ReadPolygonCount(item);
    state.EnsureRecord();
    state.queried = true;
    // Only requests the rebuild, where OnItemChange also carries out the update.
    if (ReadSpace(item) == MeshSpace::World) state.RequestRebuild();
}

double SpatialQueryService::CurrentTime() const {
    const TimeInfo* const now = Lookup<TimeInfo>(host_.lookup);
    return now ? now->time : 0;
}

void SpatialQueryService::ReadMatrix(QZItemID item, double time) {
    // Without the item interface, the last matrices stay. Otherwise both are replaced together, so
    // that they remain a pair.
    if (!host_.items) return;
    ItemState& state = states_[item];
    state.itemMatrix = ItemMatrixAtTime<float>(*host_.items, item, time);
    state.inverseMatrix = Inverse(state.itemMatrix);
}

void SpatialQueryService::ReadPolygonCount(QZItemID item) {
    if (host_.objects) states_[item].polygonCount = host_.objects->polygonCount(item);
}

MeshSpace SpatialQueryService::ReadSpace(QZItemID item) {
    // A mesh counts as deformed unless its rigid flag is set. Without the object interface, it is
    // taken to be in object space.
    const bool deformed = host_.objects && (host_.objects->flags(item) & ObjectInfo::kRigid) == 0;
    return states_[item].worldSpace.emplace(deformed ? MeshSpace::World : MeshSpace::Object);
}

}  // namespace satchel::spatialquery
