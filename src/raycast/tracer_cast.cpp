/*
 * Evaluates the node with the renderer's own ray tracing. EvaluateWithTracer settles the origin
 * and direction, then traces one ray for Distance or Intersect, while for Inside it lets
 * CrossesOddly ask for one crossing after another. Other outputs are not written, nor is anything
 * when the trace has no functions. The access must have a trace, as it is used without a test.
 */
#include <algorithm>
#include <optional>

#include "host/tracer.h"
#include "raycast/crossings.h"
#include "raycast/evaluation.h"
#include "raycast/instance.h"
#include "support/owned.h"
#include "support/vector.h"

namespace satchel::raycast {
namespace {

/// Lifts a ray off the surface on which it starts.
constexpr double kLift = 1e-6;

struct TracedHit {
    Crossing where;
    double distance;
};

std::optional<TracedHit> TraceHostRay(const NodeAccess& access, Vec3d origin, Vec3d direction) {
    const TracerFuncs& tracer = *access.trace->funcs;
    // Declared before the ray, which is given its address, so that it is destroyed after it.
    HostTraceResult result{};
    const Owned<TracerRay> ray{
        tracer.makeRay(access.trace->data, origin.Array().data(), direction.Array().data(), &result),
        tracer.releaseRay};
    if (!ray) return std::nullopt;

    *ray.Get() = {.weights = {1, 1, 1}, .flags = TracerRay::kGeometryOnly};
    // These have to follow the assignment above, which resets the whole ray.
    origin.Store(ray->origin);
    direction.Store(ray->direction);
    std::ranges::copy(access.footprint, ray->originFootprint);

    const NodeAccess* const hit = tracer.trace(ray.Get());
    // No access, an escaped ray and an untouched result all count as a miss.
    if (!hit || hit->rayDistance == TracerFuncs::kEscaped || hit->rayDistance == HostTraceResult::kNoHit) {
        return std::nullopt;
    }
    // Not every renderer names the polygon of a hit, so crossings are told apart by their items, places and normals.
    const Crossing where{
        Vec3d::From(hit->worldPosition), hit->item, nullptr, {}, UnitNormal(Vec3d::From(hit->normals[2]))};
    return TracedHit{where, hit->rayDistance};
}

bool IsInside(const NodeAccess& access, Vec3d origin, Vec3d direction, const ItemSet& objects) {
    const auto find = [&](Vec3d from) -> std::optional<Crossing> {
        auto hit = TraceHostRay(access, from, direction);
        if (!hit) return std::nullopt;
        // A hit on an object outside the set is still returned, but marked as not counting. To
        // return nothing would mean that no surface follows, and would hide the objects behind it.
        hit->where.counts = objects.contains(hit->where.item);
        return hit->where;
    };
    return CrossesOddly(origin, direction, kLift, find);
}

}  // namespace

void EvaluateWithTracer(const Evaluation& evaluation) {
    const NodeAccess& access = evaluation.access;
    if (!access.trace->funcs) return;

    const Moment& moment = *evaluation.view.moment;
    const Vec3d aboveSpot = Vec3d::From(access.worldPosition) + kLift * Vec3d::From(access.normals[2]);
    // An input that is not connected leaves these as they are.
    const Vec3d origin = evaluation.Evaluate(evaluation.node.originInput,
                                             evaluation.view.automaticOrigin ? aboveSpot : moment.OriginValue);
    const Vec3d direction = evaluation.Evaluate(evaluation.node.directionInput, moment.DirectionValue);

    if (evaluation.output == Output::Inside) {
        evaluation.Write(std::int32_t{IsInside(access, origin, direction, moment.InsideTestSet)});
    } else if (evaluation.output == Output::Distance) {
        const auto hit = TraceHostRay(access, origin, direction);
        // A range of 0 sets no limit, and a hit exactly at the range still counts: with a range of
        // 5, a hit at 5 gives 5, but one at 5.1 gives kNoDistance.
        const bool inRange = hit && (moment.RangeValue == 0 || hit->distance <= moment.RangeValue);
        evaluation.Write(inRange ? hit->distance : kNoDistance);
    } else if (evaluation.output == Output::Intersect) {
        const auto hit = TraceHostRay(access, origin, direction);
        evaluation.Write(hit ? hit->where.point : Vec3d::From(access.objectPosition));
    }
}

}  // namespace satchel::raycast
