/*
 * Places instances without needing a mesh: one on the source item, a box of cells, or a ring that
 * can climb like a spiral. Each function samples the item's motion once at the worker's time and
 * then derives a place from the instance index and the settings, so blocks do not depend on each
 * other's results. The order within an instance is to describe the spot, begin the instance, pick
 * an entry, evaluate its attributes and commit the placement. The arrays put the item's scaling
 * into the local position before the item turns it into a world position.
 */
#include <cmath>

#include "instancer/choices.h"
#include "instancer/distributions/distributions.h"
#include "instancer/entry.h"
#include "instancer/generator.h"
#include "instancer/motion_cache.h"
#include "instancer/parameter_lock.h"
#include "instancer/rotation.h"
#include "instancer/worker.h"
#include "support/parameter.h"
#include "support/vector.h"

namespace satchel::instancer {
namespace {

// Sets what stays the same for a whole block, so the array loops call it once before they start.
// An array has no surface, so the item's up axis serves as the normal.
void DescribeArray(WorkerContext& worker, const MotionSample& item) {
    worker.SetNormal(item.scaledWorldAxes.up);
    worker.Spot.elementIndex = kNoElement;
    worker.Spot.weights[0] = 0;
    worker.InstanceRecord.scale = 0;
}

struct RingPlace {
    Vec3d position;
    Vec3d rotation;
};

// Angle 0 lies at side 0 and front `radius`, a quarter turn at side `radius` and front 0. The
// rotation is in heading, pitch, bank order and turns about the ring's own axis. The angle is
// narrowed to float before the sine and cosine, so the result has float precision.
RingPlace OnRing(std::int32_t axis, double radius, double angle, double height) {
    const double side = std::sin(static_cast<float>(angle)) * radius;
    const double front = std::cos(static_cast<float>(angle)) * radius;
    switch (axis) {
        case Axis::X: return {{height, side, front}, {0, -angle, 0}};
        case Axis::Z: return {{side, front, height}, {0, 0, -angle}};
        // A stored value other than X or Z, even one outside the enum, gives a ring about Y.
        default: return {{side, height, front}, {angle, 0, 0}};
    }
}

}  // namespace

void DistributeItem(WorkerContext& worker) {
    const MotionSample item = worker.ItemMotion(worker.Time);
    worker.SetPosition(item.position, item.worldPosition);
    worker.SetNormal(item.scaledWorldAxes.up);
    worker.Spot.elementIndex = kNoElement;

    // There is a single instance, so `First` and `End` are not read, and the item's number among
    // the objects takes the place of a loop index.
    const auto id = static_cast<std::uint32_t>(worker.Generator.ItemID - kFirstObjectID);
    worker.BeginInstance(id);
    const MeshEntry& entry = worker.PickSourceEntry(id);
    const auto [offset, rotation, scale] = worker.EvaluateInstanceAttributes(entry);
    // The entry's `RotationCoord` has no say here.
    Placement placement{item.worldPosition + offset * item.unitAxes, RotateHpb(rotation, item.unitAxes, false),
                        scale * item.scaling};
    worker.AlignInstance(entry, placement);
    worker.CommitInstance(entry, placement);
}

void DistributeRectangleArray(WorkerContext& worker) {
    const InstancerData& generator = worker.Generator;
    const MotionSample item = worker.ItemMotion(worker.Time);
    DescribeArray(worker, item);
    const auto setting = [&](const Parameter& parameter) { return VParmValueLocked(parameter, worker.Time).x; };
    const Vec3d spacing =
        item.scaling * Vec3d{setting(generator.RectangleXSpacing), setting(generator.RectangleYSpacing),
                             setting(generator.RectangleZSpacing)};
    const auto& sides = worker.Job.sides;
    // The middle cell, in steps: sides of 2, 3 and 4 give 0.5, 1 and 1.5. Subtracting it centres
    // the array on the item, and a side of 1 gives 0.
    const Vec3d centre = (Vec3d::From(sides.data()) - Vec3d::All(1)) * 0.5;

    for (std::uint32_t i = worker.First; i < worker.End; ++i) {
        // Z runs fastest, then Y, then X. With sides of 2, 3 and 4, index 17 gives 17 / 4 / 3 = 1,
        // 17 / 4 % 3 = 1 and 17 % 4 = 1. No side may be 0 when the block has an index to place.
        const std::uint32_t cell[] = {i / sides[2] / sides[1], i / sides[2] % sides[1], i % sides[2]};
        const Vec3d local = (Vec3d::From(cell) - centre) * spacing;
        const Vec3d world = item.ToWorld(local);
        worker.SetPosition(local, world);
        worker.BeginInstance(i);
        const MeshEntry& entry = worker.PickShuffled(i);
        const auto [offset, rotation, scale] = worker.EvaluateInstanceAttributes(entry);
        worker.CommitInFrame(entry, {world + offset * item.unitAxes, rotation, scale * item.scaling}, item.unitAxes);
    }
}

void DistributeRadialArray(WorkerContext& worker) {
    const InstancerData& generator = worker.Generator;
    const MotionSample item = worker.ItemMotion(worker.Time);
    DescribeArray(worker, item);
    const auto setting = [&](const Parameter& parameter) { return VParmValueLocked(parameter, worker.Time).x; };
    // Stored scenes rely on the radius being halved, and on the end angle being the span from the start.
    const double radius = setting(generator.RadialRadius) * 0.5;
    const double start = setting(generator.RadialStartAngle);
    const double span = setting(generator.RadialEndAngle);
    const double rise = setting(generator.RadialOffset);
    const double count = worker.Job.Count;

    for (std::uint32_t i = worker.First; i < worker.End; ++i) {
        // Dividing by the count leaves the last step open: 4 instances over a span of 360 degrees
        // stand at 0, 90, 180 and 270 from the start, so a full turn does not put the last on the
        // first. The rise stops one step short in the same way.
        const RingPlace place = OnRing(generator.RadialAxis, radius, start + span * i / count, i * rise / count);
        const Vec3d local = place.position * item.scaling;
        const Vec3d world = item.ToWorld(local);
        worker.SetPosition(local, world);
        worker.InstanceRecord.IndexWord = i;
        worker.BeginInstance(i);
        const MeshEntry& entry = worker.PickShuffled(i);
        const auto [offset, rotation, scale] = worker.EvaluateInstanceAttributes(entry);
        // On the rim, the turn of the place comes first and the item's axes after it, so both the
        // offset and the rotation follow the ring. Otherwise they follow the item alone.
        const Matrix3 frame =
            entry.Alignment == RadialAlignment::Rim ? HpbMatrix(place.rotation) * item.unitAxes : item.unitAxes;
        worker.CommitInFrame(entry, {world + offset * frame, rotation, scale * item.scaling}, frame);
    }
}

}  // namespace satchel::instancer
