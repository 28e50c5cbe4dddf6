#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "host/master.h"
#include "host/spatial_query.h"
#include "spatialquery/bvh.h"
#include "spatialquery/services.h"
#include "spatialquery/snapshot.h"
#include "support/item_matrix.h"
#include "support/mesh_view.h"

namespace satchel::spatialquery {

/// Casts rays against objects, and keeps what that needs in step with the scene. Its caller holds the service lock.
///
/// Asking the host for a transform or a mesh may evaluate a node graph that casts rays in turn, so every member
/// function can be entered again from within such a question.
class SpatialQueryService {
public:
    /// `onMeshEvent` is registered with the mesh of every snapshot, with the item as its data.
    SpatialQueryService(const Services& host, MeshEventFunc onMeshEvent);

    /// Reads the arrays only for an object with polygons, and answers false when one of the three is missing.
    bool CastRay(QZItemID item, const double* origin, const double* direction, SpatialQueryHit* hit);
    void UpdateItemBvh(QZItemID item);
    void EraseItemRecord(QZItemID item);
    void MarkMeshDirty(QZItemID item);

    std::uint32_t CountItems() const;
    void ListItems(QZItemID* out) const;
    void AcquireItem(QZItemID item);
    void ReleaseItem(QZItemID item);

    void DispatchMasterEvent(const MasterEvent& event);

private:
    struct BvhHolder {
        MeshView source;  ///< Kept for the sake of its change notices.
        MeshSpace space;
        ObjectBvh bvh;
    };

    struct SpatialItemRecord {
        std::unique_ptr<BvhHolder> holder;
        bool meshDirty = true;
    };

    struct ItemState {
        MeshSpace Space() const { return worldSpace.value_or(MeshSpace::Object); }
        /// Whether there is a hierarchy, and in the right space.
        bool IsUsable() const { return record && record->holder && record->holder->space == Space(); }
        SpatialItemRecord& EnsureRecord() { return record ? *record : record.emplace(SpatialItemRecord{}); }
        void ResetMatrix() { itemMatrix = inverseMatrix = {}; }
        void RequestRebuild() {
            EnsureRecord().meshDirty = true;
            built = false;
        }

        std::optional<SpatialItemRecord> record;
        std::optional<MeshSpace> worldSpace;  ///< Unknown until a scene event tells.
        Matrix4<float> itemMatrix;
        Matrix4<float> inverseMatrix;
        std::int32_t polygonCount = 0;
        std::uint32_t references = 0;
        bool queried = false;   ///< Whether `ListItems` names it.
        bool built = false;     ///< Updated since its last change.
        bool passFlag = false;  ///< Updated in this pass, so that casts put off further updates until the next.
        bool building = false;
    };

    bool RayQueryItem(QZItemID item, ItemState& state, Ray ray, SpatialQueryHit& hit);
    std::unique_ptr<BvhHolder> BuildItemBvh(QZItemID item, MeshSpace space) const;

    double CurrentTime() const;
    void ReadMatrix(QZItemID item, double time);
    void ReadPolygonCount(QZItemID item);
    MeshSpace ReadSpace(QZItemID item);
    bool IsAcquired(QZItemID item) const;

    void RefreshAllTransforms(double time);
    void OnItemTransform(QZItemID item);
    void OnRefreshAll();
    void OnItemAdded(QZItemID item);
    void OnItemChange(QZItemID item);
    void OnItemRemoved(QZItemID item);
    void OnItemRefresh(QZItemID item);

    Services host_;
    MeshEventFunc onMeshEvent_;
    bool ready_ = true;  ///< False while all transforms are being read.
    /// Entries are never erased, so references to them survive calls to the host.
    std::unordered_map<QZItemID, ItemState> states_;
};

}  // namespace satchel::spatialquery
