/*
 * Places instances along a spline at equal spacing. `DistributeSpline` handles the range from
 * `First` up to `End`: it takes the spacing from `Separation`, jumps to the start of its range,
 * then hands the cursor returned by `advance` to the next call. Each step yields a position and a
 * frame, and the entry's alignment decides how that frame enters the placement.
 */
#include <algorithm>
#include <cmath>

#include "instancer/choices.h"
#include "instancer/distributions/distributions.h"
#include "instancer/entry.h"
#include "instancer/generator.h"
#include "instancer/parameter_lock.h"
#include "instancer/rotation.h"
#include "instancer/services.h"
#include "instancer/worker.h"
#include "support/vector.h"

namespace satchel::instancer {
namespace {

/// Not the same as `HpbFromMatrix` where the frame is not orthogonal, and in the sign of some banks.
Vec3d SplineFrameToAngles(const Matrix3& frame) {
    const Vec3d forward = frame.forward;
    const Vec3d right = frame.right;
    double x = -forward.x;
    double z = forward.z;
    double length = std::sqrt(x * x + z * z);
    // A forward pointing straight up or down has no heading. +z stands in for it, which also
    // avoids a division by zero below.
    if (length == 0) {
        x = 0;
        z = length = 1;
    }
    const double bank = std::acos(std::clamp((x * right.z + z * right.x) / length, -1.0, 1.0));
    // Triple product of the level right, the actual right and forward. Its sign restores the
    // direction that `acos` loses: with forward (0, 0, 1), a right of (0, 1, 0) gives 1 and a bank
    // of +90 degrees, (0, -1, 0) gives -1 and -90.
    const double side = (x * right.x - z * right.z) * forward.y - right.y * x * forward.x + right.y * z * forward.z;
    return {std::atan2(forward.x, forward.z), std::asin(std::clamp(-forward.y, -1.0, 1.0)), side < 0 ? -bank : bank};
}

double Separation(const WorkerContext& worker) {
    const InstancerData& generator = worker.Generator;
    if (generator.SplineDistribute != 0) {
        const double length = services.splines->length(generator.SplineHandle.Get());
        // By the setting, so that a viewport that shows fewer instances shows them where the render will.
        if (length > 0) return length / generator.Instances;
    }
    // Read at the generator's time, while the offset in `DistributeSpline` is read at the
    // worker's.
    return VParmValueLocked(generator.SplineSeparation, generator.Time, &worker.Spot).x;
}

}  // namespace

void DistributeSpline(WorkerContext& worker) {
    const auto advance = services.splines->advance;
    HostSpline* const spline = worker.Generator.SplineHandle.Get();
    const double separation = Separation(worker);
    const double shift = VParmValueLocked(worker.Generator.SplineOffset, worker.Time, &worker.Spot).x;
    // Lets a range start anywhere: `First` 100, separation 0.5 and shift 2 begin at 52.
    double cursor = advance(spline, 0, worker.First * separation + shift, nullptr, nullptr, nullptr);

    for (std::uint32_t i = worker.First; i < worker.End; ++i) {
        const MeshEntry& entry = worker.PickShuffled(i);
        double point[3]{}, along[3]{}, across[3]{};
        cursor = advance(spline, cursor, separation, point, along, across);
        const auto position = Vec3d::From(point);
        const Vec3d forward = Normalized(Vec3d::From(along));
        const Vec3d right = Normalized(Vec3d::From(across));
        const Matrix3 frame{right, Cross(forward, right), forward};

        worker.SetPosition(position, position);
        worker.BeginInstance(i);
        const auto [offset, rotation, scale] = worker.EvaluateInstanceAttributes(entry);
        Placement placement{position + offset, rotation, scale};
        if (entry.Alignment == SplineAlignment::World) {
            placement.rotation += SplineFrameToAngles(frame);
        } else if (entry.Alignment == SplineAlignment::Local) {
            // Composes the rotation with the frame as matrices, where the world case adds angle to
            // angle.
            placement.rotation = SplineFrameToAngles(HpbMatrix(rotation) * frame);
        }
        worker.AlignInstance(entry, placement);
        worker.CommitInstance(entry, placement, entry.Alignment == SplineAlignment::OrientToSpline ? &frame : nullptr);
    }
}

}  // namespace satchel::instancer
