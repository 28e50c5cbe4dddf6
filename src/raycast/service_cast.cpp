#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>

#include "host/scene.h"
#include "raycast/crossings.h"
#include "raycast/evaluation.h"
#include "raycast/instance.h"
#include "raycast/new_time.h"
#include "raycast/services.h"
#include "support/mesh_view.h"
#include "support/owned.h"
#include "support/parameter.h"
#include "support/services.h"
#include "support/vector.h"

namespace satchel::raycast {
namespace {

/// In lengths of the direction. A cast begins this far before its start, so that it finds a surface on which it starts,
/// and the inside test this far beyond, so that it does not.
constexpr double kStep = 0.001;

struct NodeRay {
    Vec3d start;
    Vec3d direction;
    double range;  ///< 0 for no limit.
};

struct ObjectHit : SpatialQueryHit {
    Vec3d Point() const { return Vec3d::From(point); }
    QZPol* Polygon() const { return reinterpret_cast<QZPol*>(polygon); }

    QZItemID item;
};

template <class Value>
Value EntryOr(const std::map<QZItemID, Value>& map, QZItemID item, const Value& fallback) {
    const auto found = map.find(item);
    return found == map.end() ? fallback : found->second;
}

SpotRecord SpotOf(const NodeAccess& access, Vec3d worldPosition, Vec3d geometricNormal) {
    SpotRecord spot{
        .item = access.item, .surface = access.surface, .polygon = access.polygon, .instance = access.instance};
    worldPosition.Store(spot.worldPosition);
    geometricNormal.Store(spot.geometricNormal);
    std::ranges::copy(access.normals[0], spot.normal);
    std::ranges::copy(access.vertices, spot.vertices);
    return spot;
}

Vec3d UnconnectedOrigin(const Evaluation& evaluation) {
    const NodeAccess& access = evaluation.access;
    const Moment& moment = *evaluation.view.moment;
    const Vec3d automatic =
        access.surface ? Vec3d::From(access.worldPosition) : EntryOr(moment.ItemPositions, access.item, {});
    if (evaluation.view.automaticOrigin) return automatic;
    const SpotRecord spot = SpotOf(access, automatic, {});
    return evaluation.node.OriginParam.Vector(moment.Time, &spot);
}

NodeRay ReadRay(const Evaluation& evaluation) {
    const RayCastNode& node = evaluation.node;
    const SpotRecord spot = SpotOf(evaluation.access, {}, Vec3d::From(evaluation.access.normals[2]));
    // A connected input is used even when its source gives no value, which leaves it 0.
    const auto read = [&](const Owned<NodeInput>& input, const Parameter& setting) {
        return evaluation.IsConnected(input) ? evaluation.Evaluate(input)
                                             : setting.Vector(evaluation.view.moment->Time, &spot);
    };
    const Vec3d origin = evaluation.IsConnected(node.originInput) ? evaluation.Evaluate(node.originInput)
                                                                  : UnconnectedOrigin(evaluation);
    const Vec3d direction = read(node.directionInput, node.DirectionParam);
    const double offset = read(node.offsetInput, node.OffsetParam).x;
    return {origin - direction * offset, direction, read(node.rangeInput, node.RangeParam).x};
}

/// Among equally near objects, the one with the lowest ID.
std::optional<ObjectHit> Cast(const Evaluation& evaluation, Vec3d origin, Vec3d direction) {
    const RayCastNode& node = evaluation.node;
    const auto from = origin.Array(), along = direction.Array();
    std::optional<ObjectHit> nearest;
    for (const QZItemID item : evaluation.view.activeSet) {
        if (item == evaluation.access.item) continue;
        SpatialQueryHit hit{};
        if (node.host.spatial->castRay(node.ServiceHandle.Get(), item, from.data(), along.data(), &hit) == 0) continue;
        if (hit.distance < (nearest ? nearest->distance : std::numeric_limits<double>::max())) nearest = {hit, item};
    }
    return nearest;
}

/// The service bends every ray by a fixed offset but reports points on the straight one, so they can lie well before or
/// behind their surface. Against a very long direction the offset vanishes. This bends it beforehand instead, which
/// keeps it off the edges of regular meshes just as well.
Vec3d ExactProbe(Vec3d direction) {
    constexpr Vec3d kBend{1e-5, 1.3e-5, 1.7e-5};
    constexpr double kLength = 0x1p24;
    return (Normalized(direction) + kBend) * kLength;
}

Vec3d HitNormal(const ObjectInfo* objects, const ObjectHit& hit) {
    const MeshView mesh = FinalMesh(objects, hit.item);
    return mesh ? mesh.WorldNormal(hit.Polygon()).As<double>() : Vec3d{};
}

bool IsInside(const Evaluation& evaluation, const NodeRay& ray) {
    const Vec3d probe = ExactProbe(ray.direction);
    const auto find = [&](Vec3d from) -> std::optional<Crossing> {
        const auto hit = Cast(evaluation, from, probe);
        if (!hit) return std::nullopt;
        return Crossing{hit->Point(), hit->item, hit->Polygon(), std::to_array(hit->corners),
                        UnitNormal(HitNormal(evaluation.node.host.objects, *hit))};
    };
    const auto sameWay = [&](const Crossing& first, const Crossing& second) {
        const auto entering = [&](const Crossing& crossing) { return Dot(*crossing.normal, ray.direction) < 0; };
        return !first.normal || !second.normal || entering(first) == entering(second);
    };
    return CrossesOddly(ray.start + kStep * ray.direction, ray.direction, kStep, find, sameWay);
}

/// From the world into the space of the shaded item's parent, in which that item's position is given.
Vec3d ToParentSpace(const Evaluation& evaluation, Vec3d point) {
    const ItemInfo* const items = evaluation.node.host.items;
    const QZItemID parent = items ? items->parent(evaluation.access.item) : 0;
    return parent == 0 ? point : EntryOr(evaluation.view.moment->ItemInverseMatrices, parent, {}).Point(point);
}

Vec3d SmoothNormal(const ObjectInfo* objects, const ObjectHit& hit) {
    const MeshView mesh = FinalMesh(objects, hit.item);
    Vec3d sum;
    for (std::size_t k = 0; mesh && k < 3; ++k) {
        QZPnt* const vertex = mesh.Vertex(hit.Polygon(), static_cast<std::int32_t>(hit.corners[k]));
        sum += (hit.weights[k] * mesh.WorldNormal(hit.Polygon(), vertex)).As<double>();
    }
    return sum;
}

void WriteHit(const Evaluation& evaluation, const NodeRay& ray, const ObjectHit& hit) {
    switch (evaluation.output) {
        case Output::Distance: return evaluation.Write(Length(hit.Point() - ray.start));
        case Output::Intersect: return evaluation.Write(ToParentSpace(evaluation, hit.Point()));
        case Output::ClippedRay: return evaluation.Write(ray.direction * hit.distance);
        case Output::HitNormal: return evaluation.Write(HitNormal(evaluation.node.host.objects, hit));
        case Output::HitSmooth: return evaluation.Write(SmoothNormal(evaluation.node.host.objects, hit));
        case Output::Object: return evaluation.Write(hit.item);
        // The two indices would come from the hit's mesh object, which the service never sets.
        default: return;
    }
}

void WriteMiss(const Evaluation& evaluation) {
    switch (evaluation.output) {
        case Output::Distance: return evaluation.Write(kNoDistance);
        case Output::Intersect: return evaluation.Write(Vec3d::From(evaluation.access.objectPosition));
        case Output::HitNormal:
        case Output::HitSmooth: return evaluation.Write(Vec3d{});
        case Output::Object: return evaluation.Write(QZItemID{0});
        case Output::Inside:
        case Output::NearestPointIndex:
        case Output::PolygonIndex: return evaluation.Write(std::int32_t{0});
        default: return;
    }
}

/// A graph that moves an item or its points by this node leaves them where they are while the scene is being read.
void WriteWhileBusy(const Evaluation& evaluation) {
    const bool isInteger = evaluation.output >= Output::Inside;
    if (isInteger) return WriteMiss(evaluation);
    evaluation.Write(Vec3d::From(evaluation.access.objectPosition));
}

}  // namespace

void EvaluateWithService(const Evaluation& evaluation) {
    const Services& host = evaluation.node.host;
    const SceneInfo* const scene = Lookup<SceneInfo>(host.lookup);
    if (!host.spatial || (scene && scene->loading != 0)) return;
    if (IsThreadBusy(host)) return WriteWhileBusy(evaluation);

    const NodeRay ray = ReadRay(evaluation);
    if (evaluation.output == Output::Inside) return evaluation.Write(std::int32_t{IsInside(evaluation, ray)});

    const auto hit = Cast(evaluation, ray.start - kStep * ray.direction, ray.direction);
    if (!hit) return WriteMiss(evaluation);
    const bool outOfRange = ray.range != 0 && hit->distance >= ray.range;
    if (!outOfRange) WriteHit(evaluation, ray, *hit);
}

}  // namespace satchel::raycast
