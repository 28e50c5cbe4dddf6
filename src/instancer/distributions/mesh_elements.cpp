/*
 * Puts an instance on each point, or on each chosen polygon, of the source object's mesh.
 * Positions and normals come from an `ObjectGeometry` at the blur fraction of the current sample,
 * while axes and scaling come from the item's motion at the worker's time. The index of the point
 * or polygon is also the instance index, so a skipped polygon leaves its number unused and does
 * not shift the later ones. The object record and its mesh must exist before either distribution
 * runs, as neither checks for them.
 */
#include <algorithm>
#include <array>

#include "instancer/choices.h"
#include "instancer/distributions/distributions.h"
#include "instancer/distributions/object_geometry.h"
#include "instancer/entry.h"
#include "instancer/generator.h"
#include "instancer/motion_cache.h"
#include "instancer/rotation.h"
#include "instancer/worker.h"
#include "support/numbers.h"
#include "support/vector.h"

namespace satchel::instancer {
namespace {

/// The last sample stops one slice short of the end of the deformation. Stored scenes rely on it.
ObjectGeometry GeometryOf(const WorkerContext& worker) {
    // With 4 samples the fractions are 0, 0.25, 0.5 and 0.75. The cast is needed because a
    // whole-number division would give 0 for each of them.
    return {*worker.Generator.ObjectRecord, static_cast<double>(worker.Job.Sample) / worker.Job.SampleCount};
}

// An empty list chooses every surface. Otherwise the surface itself is looked up, not its name.
bool IsChosen(const InstancerData& generator, const HostSurface* surface) {
    const auto& chosen = generator.SurfaceNames;
    return chosen.empty() || std::ranges::find(chosen, surface, &SurfaceNameNode::surface) != chosen.end();
}

// Needs at least one vertex, since the first is read without a check. At most four corners are
// described, with equal weights: a pentagon uses its first four at 0.25 each, and a polygon of two
// points uses its first at weight 1. Places left over hold null and weight 0.
void DescribePolygon(WorkerContext& worker, const HostObject& object, std::uint32_t index) {
    const auto polygon = object.polygons[index].Vertices();
    QZMesh* const owner = object.OwnerOfPolygon(index);
    const std::size_t corners = polygon.size() < 3 ? 1 : std::min<std::size_t>(polygon.size(), 4);
    std::array<QZPnt*, 4> vertices{};
    std::array<float, 4> weights{};
    for (std::size_t corner = 0; corner < corners; ++corner) {
        vertices[corner] = object.mesh->index_pnt(polygon[corner], owner);
        weights[corner] = 1 / static_cast<float>(corners);
    }
    worker.SetVertices(vertices);
    worker.SetWeights(weights);
    // Unused places are written as 0 because the record is reused from polygon to polygon and
    // would keep the last one's indices. As 0 is also a real point index, it does not tell that a
    // corner is absent.
    for (std::size_t corner = 0; corner < 3; ++corner) {
        worker.InstanceRecord.vertexIndices[corner] = corner < corners ? polygon[corner] : 0;
    }
    worker.Spot.mesh = worker.InstanceRecord.mesh = owner;
    worker.Spot.polygon = worker.InstanceRecord.polygon = object.mesh->index_pol(index, owner);
    worker.Spot.elementIndex = index;
}

/// Blends from 1 to the polygon's area in neutral areas. A polygon without area gets no instance to speak of.
double AreaFactor(const WorkerContext& worker, const MeshEntry& entry, float area) {
    constexpr double kLeastNeutralArea = 1e-6;
    // The lower limit keeps a neutral area of zero or less from dividing by zero or turning the
    // size negative.
    const double ratio = area / std::max(worker.ValueOf(entry.NeutralScaleFactor, worker.Time).x, kLeastNeutralArea);
    // An area of 2 with a neutral area of 0.5 gives a ratio of 4: an area scale of 0 then answers
    // 1, 0.5 answers 2.5 and 1 answers 4. A ratio of 0 is taken out first, because an area scale
    // of 0 would otherwise give a flat polygon full size.
    return ratio == 0 ? 0 : (ratio - 1) * worker.ValueOf(entry.AreaScale, worker.Time).x + 1;
}

}  // namespace

void DistributePoints(WorkerContext& worker) {
    const HostObject& object = *worker.Generator.ObjectRecord;
    const ObjectGeometry geometry = GeometryOf(worker);
    const MotionSample item = worker.ItemMotion(worker.Time);

    for (std::uint32_t i = worker.First; i < worker.End; ++i) {
        QZMesh* const owner = object.OwnerOfPoint(i);
        QZPnt* const point = object.mesh->index_pnt(i, owner);
        const Vec3d world = geometry.WorldPosition(i);
        const Vec3d normal = geometry.PointNormal(point, owner);
        worker.SetPosition(geometry.BasePosition(i), world);
        worker.SetNormal(normal);
        // A point has one vertex to offer, so it fills all four places and none is left with a
        // vertex from elsewhere.
        worker.SetVertices({point, point, point, point});
        std::ranges::fill(worker.InstanceRecord.vertexIndices, i);
        worker.Spot.mesh = worker.InstanceRecord.mesh = owner;
        worker.Spot.elementIndex = i;

        worker.BeginInstance(i);
        const MeshEntry& entry = worker.PickShuffled(i);
        const auto [offset, rotation, scale] = worker.EvaluateInstanceAttributes(entry);
        const bool followsNormal = entry.Alignment == MeshAlignment::Normals;
        // With an alignment other than these two, the instance stays exactly on the point and its
        // evaluated offset is dropped.
        const bool isOffset = followsNormal || entry.Alignment == MeshAlignment::Item;
        // Stored scenes rely on the instance facing into the surface, and on the offset not turning with it.
        const Matrix3 frame = followsNormal
                                  ? HpbMatrix(HeadingPitchFromDirection(normal) - Vec3d{0, kPi, 0}) * item.unitAxes
                                  : item.unitAxes;
        worker.CommitInFrame(entry, {isOffset ? world + offset * item.unitAxes : world, rotation, scale * item.scaling},
                             frame);
    }
}

void DistributePolygons(WorkerContext& worker) {
    const HostObject& object = *worker.Generator.ObjectRecord;
    const ObjectGeometry geometry = GeometryOf(worker);
    const MotionSample item = worker.ItemMotion(worker.Time);

    for (std::uint32_t i = worker.First; i < worker.End; ++i) {
        const auto polygon = object.polygons[i].Vertices();
        // The empty polygon must go before the centre is taken, which divides by the number of
        // vertices. Skipping happens before `BeginInstance`, so nothing is begun or committed for
        // this index.
        if (polygon.empty() || !IsChosen(worker.Generator, object.polygons[i].surface)) continue;
        const Vec3d centre = geometry.WorldCentre(polygon);
        const Vec3d normal = geometry.PolygonNormal(polygon);
        DescribePolygon(worker, object, i);
        worker.SetPosition(geometry.BaseCentre(polygon), centre);
        worker.SetNormal(normal);

        worker.BeginInstance(i);
        const MeshEntry& entry = worker.PickShuffled(i);
        const auto [offset, rotation, scale] = worker.EvaluateInstanceAttributes(entry);
        const double size = AreaFactor(worker, entry, geometry.PolygonArea(polygon, entry.UseWorldScale != 0));
        Matrix3 frame = item.unitAxes;
        // The normal frame is in object space and needs the item's axes to reach the world. The
        // edge frame is in the world already, and applying the axes would turn it twice.
        if (entry.Alignment == MeshAlignment::Normals) frame = geometry.NormalFrame(normal) * item.unitAxes;
        if (entry.Alignment == MeshAlignment::EdgeAligned) frame = geometry.EdgeFrame(polygon);
        // Here the offset turns with the chosen frame, unlike the offset of an instance on a
        // point.
        worker.CommitInFrame(entry, {centre + offset * frame, rotation, scale * item.scaling * size}, frame);
    }
}

}  // namespace satchel::instancer
