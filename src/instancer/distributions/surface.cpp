/*
 * Places instances on the scattered points of a mesh. `DistributeSurface` reads the polygon and
 * weights that `ScatterOnSurface` left in the generator, interpolates position and normal from
 * them, and describes the spot to the worker before the entry's attributes are evaluated. The
 * instance then stands in the item's axes or in a frame built round the normal.
 */
#include <array>

#include "instancer/choices.h"
#include "instancer/distributions/distributions.h"
#include "instancer/entry.h"
#include "instancer/motion_cache.h"
#include "instancer/rotation.h"
#include "instancer/scatter/scatter.h"
#include "instancer/worker.h"
#include "support/vector.h"

namespace satchel::instancer {
namespace {

// Uses three of the four vertices. The products are formed in float and only their sum in double,
// so widening earlier would change the last digits.
Vec3d Weighted(const Vec3f (&vertices)[4], Vec3f weights) {
    return (vertices[0] * weights.x).As<double>() + (vertices[1] * weights.y).As<double>() +
           (vertices[2] * weights.z).As<double>();
}

/// Stands an instance up along the normal. Stored scenes rely on those on level ground facing backwards.
Matrix3 NormalFrame(Vec3d normal, const Matrix3& itemAxes) {
    constexpr double kLevel = 0.999;
    // Within about 2.6 degrees of the item's up axis, the cross product with that axis gets too
    // short for a steady direction, so the item's forward takes its place.
    if (std::abs(Dot(itemAxes.up, normal)) >= kLevel) {
        const Vec3d right = Normalized(Cross(normal, itemAxes.forward));
        return {right, normal, Normalized(Cross(normal, right))};
    }
    // On a slope, the resulting forward is the item's up projected onto the surface, so it points
    // uphill.
    const Vec3d right = Normalized(Cross(normal, itemAxes.up));
    return {right, normal, Normalized(Cross(right, normal))};
}

void DescribePolygon(WorkerContext& worker, const SurfacePolygonRecord& polygon, Vec3f weights) {
    worker.SetVertices(std::to_array(polygon.Points));
    worker.SetWeights({weights.x, weights.y, weights.z, 0});
    worker.Spot.polygon = worker.InstanceRecord.polygon = polygon.Polygon;
    worker.Spot.mesh = worker.InstanceRecord.mesh = polygon.PolygonSurface;
    worker.Spot.index = static_cast<std::int32_t>(polygon.ScanIndex);
}

}  // namespace

void DistributeSurface(WorkerContext& worker) {
    const SurfaceScatter& scatter = worker.Generator.scatter;
    const MotionSample atFrame = worker.ItemMotion(worker.Generator.Time);
    const MotionSample item = worker.ItemMotion(worker.Time);

    // Counts instances, while `i` counts points. A point without a polygon uses up no id: if 11 is
    // missing from 10 to 12, the ids are 10 and 11. As `id` never passes `i`, it stays within the
    // worker's own range.
    std::uint32_t id = worker.First;
    for (std::uint32_t i = worker.First; i < worker.End; ++i) {
        const SurfacePolygonRecord* const polygon = scatter.SurfacePoints[i].Polygon;
        if (!polygon) continue;
        const Vec3f weights = scatter.SurfaceWeights[i];
        const Vec3d normal = Normalized(Weighted(polygon->CurrentNormals, weights));
        const Vec3d world = Weighted(polygon->CurrentPositions, weights);
        DescribePolygon(worker, *polygon, weights);
        worker.SetNormal(normal);
        worker.SetPosition(item.ToLocal(world), world);
        worker.Spot.elementIndex = id;

        worker.BeginInstance(id++);
        const MeshEntry& entry = worker.PickShuffled(i);
        const auto [offset, rotation, scale] = worker.EvaluateInstanceAttributes(entry);
        const Matrix3 frame =
            entry.Alignment == MeshAlignment::Normals ? NormalFrame(normal, item.unitAxes) : item.unitAxes;
        Vec3d position = world + offset * frame;
        // The mesh is known at the frame only, so for later samples it moves rigidly with the item.
        if (worker.Job.Sample != 0) position = item.ToWorld(atFrame.ToLocal(position));
        worker.CommitInFrame(entry, {position, rotation, scale * item.scaling}, frame);
    }
}

}  // namespace satchel::instancer
