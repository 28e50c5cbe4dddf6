/*
 * Answers ray queries against scene objects from one hierarchy per item, built on demand. CastRay
 * screens the request, RayQueryItem refreshes the hierarchy when the item's state asks for it, and
 * the hit goes back in world space. A build copies the final mesh and registers for its change
 * notices, which return through MarkMeshDirty. The methods share states_, whose entries outlive
 * the records in them.
 */
#include "spatialquery/service.h"

#include <algorithm>
#include <utility>

#include "support/items.h"
#include "support/scoped_value.h"
#include "support/vector.h"

namespace satchel::spatialquery {

SpatialQueryService::SpatialQueryService(const Services& host, MeshEventFunc onMeshEvent)
    : host_{host}, onMeshEvent_{onMeshEvent} {
    // CastRay refuses an item whose polygon count is unknown or zero, so the counts are read
    // before the first cast.
    for (const QZItemID object : ItemsOfType(host_.items, ItemType::Object)) ReadPolygonCount(object);
}

bool SpatialQueryService::CastRay(QZItemID item, const double* origin, const double* direction, SpatialQueryHit* hit) {
    if (item == 0 || !ready_ || !host_.items || host_.items->type(item) != ItemType::Object) return false;
    const auto found = states_.find(item);
    if (found == states_.end() || found->second.polygonCount == 0) return false;
    // Other plug-ins call this, and a call they got wrong must not bring the host down.
    if (!origin || !direction || !hit) return false;

    // Set before the outcome is known, so an item that rays only miss is listed too.
    found->second.queried = true;
    return RayQueryItem(item, found->second, {Vec3f::From(origin), Vec3f::From(direction)}, *hit);
}

bool SpatialQueryService::RayQueryItem(QZItemID item, ItemState& state, Ray ray, SpatialQueryHit& hit) {
    // The dirty mark alone starts no update and counts only once one runs. A record whose
    // hierarchy is missing or in the wrong space is updated whatever the flags say.
    if ((!state.built && !state.passFlag) || (state.record && !state.IsUsable())) UpdateItemBvh(item);
    if (!state.IsUsable()) return false;

    const bool inWorld = state.Space() == MeshSpace::World;
    const Matrix4<float>& inverse = state.inverseMatrix;
    const auto found = state.record->holder->bvh.BvhRayQuery(
        inWorld ? ray : Ray{inverse.Point(ray.origin), inverse.Direction(ray.direction)});
    if (!found) return false;

    const Vec3f point = inWorld ? found->point : state.itemMatrix.Point(found->point);
    // This resets the whole hit, so it comes before the other fields are filled. The distance is
    // taken between world points: at an item scale of 2, 3 units in object space are 6 here.
    hit = {.polygon = reinterpret_cast<std::uint64_t>(found->polygon), .distance = Length(point - ray.origin)};
    point.As<double>().Store(hit.point);
    std::ranges::copy(found->corners, hit.corners);
    found->weights.Store(hit.weights);
    return true;
}

void SpatialQueryService::UpdateItemBvh(QZItemID item) {
    ItemState& state = states_[item];
    if (state.building) return;
    // Set before the build, so that a RequestRebuild arriving meanwhile still leaves it false.
    state.built = true;
    if (!state.IsUsable() || state.record->meshDirty) {
        // A cast on this item from within its own build finds no holder, returns at the check
        // above and misses, instead of building without end.
        const ScopedValue building{state.building, true};
        // The old hierarchy goes first, so that there are never two in memory.
        state.EnsureRecord().holder.reset();
        state.record = SpatialItemRecord{BuildItemBvh(item, state.Space()), false};
    }
    state.passFlag = true;
}

auto SpatialQueryService::BuildItemBvh(QZItemID item, MeshSpace space) const -> std::unique_ptr<BvhHolder> {
    MeshView source = FinalMesh(host_.objects, item);
    if (!source || source.PolygonCount() == 0) return nullptr;

    const bool subpatch = (host_.objects->flags(item) & ObjectInfo::kSubpatch) != 0;
    const LMesh mesh = BuildLMesh(source, space, subpatch);
    source.Get()->setEventCallback(source.Get(), onMeshEvent_, reinterpret_cast<void*>(item));
    return std::make_unique<BvhHolder>(BvhHolder{std::move(source), space, ObjectBvh{mesh}});
}

void SpatialQueryService::EraseItemRecord(QZItemID item) {
    const auto found = states_.find(item);
    if (found == states_.end()) return;
    ItemState& state = found->second;
    // The entry stays, with its references and its queried mark; only the matrices and the record
    // go.
    state.ResetMatrix();
    if (std::exchange(state.record, std::nullopt)) state.built = false;
}

void SpatialQueryService::MarkMeshDirty(QZItemID item) { states_[item].EnsureRecord().meshDirty = true; }

// Never less than what ListItems writes for the same states: 3 items with a known space, 1 of them
// queried, give 3, and ListItems writes 1.
std::uint32_t SpatialQueryService::CountItems() const {
    std::uint32_t withSpace = 0;
    std::uint32_t queried = 0;
    for (const auto& [item, state] : states_) {
        withSpace += state.worldSpace ? 1 : 0;
        queried += state.queried ? 1 : 0;
    }
    return std::max(withSpace, queried);
}

void SpatialQueryService::ListItems(QZItemID* out) const {
    for (const auto& [item, state] : states_) {
        if (state.queried) *out++ = item;
    }
}

void SpatialQueryService::AcquireItem(QZItemID item) { ++states_[item].references; }

void SpatialQueryService::ReleaseItem(QZItemID item) {
    // An unmatched release must neither wrap the unsigned count nor add an entry.
    if (IsAcquired(item)) --states_[item].references;
}

bool SpatialQueryService::IsAcquired(QZItemID item) const {
    const auto found = states_.find(item);
    return found != states_.end() && found->second.references > 0;
}

}  // namespace satchel::spatialquery
