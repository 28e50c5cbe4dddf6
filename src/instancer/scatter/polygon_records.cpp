/*
 * Builds and updates the records of the polygons that can bear points, and links them across their
 * edges. Collecting scans the mesh anew and measures areas. Refreshing scans it again and rereads
 * the vertices only, so both must apply the same test for which polygons count. Linking comes
 * after collecting, since it stores pointers into the finished vector of records, and those hold
 * until the next collection.
 */
#include "instancer/scatter/polygon_records.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "support/text.h"
#include "support/vector.h"

namespace satchel::instancer {
namespace {

bool IsTriangleOrQuad(std::size_t vertexCount) { return vertexCount == 3 || vertexCount == 4; }

bool Accepts(const InstancerData& generator, const MeshView& mesh, QZPol* polygon) {
    const PolygonType type = mesh.Type(polygon);
    if (type != PolygonType::Face && type != PolygonType::Patch) return false;
    if (!IsTriangleOrQuad(mesh.VertexCount(polygon))) return false;
    const auto& chosen = generator.SurfaceNames;
    if (chosen.empty()) return true;
    const std::string_view surface = OrEmpty(mesh.Tag(polygon, PolygonTag::Surface));
    return std::ranges::find(chosen, surface, &SurfaceNameNode::name) != chosen.end();
}

void ReadVertices(SurfacePolygonRecord& record, const MeshView& mesh, QZPol* polygon) {
    constexpr float kLeastNormalSquared = 6e-6F;
    const std::int32_t count = mesh.VertexCount(polygon);
    for (std::int32_t k = 0; k < count; ++k) {
        QZPnt* const point = record.Points[k] = mesh.Vertex(polygon, k);
        record.BasePositions[k] = mesh.BasePosition(point);
        record.CurrentPositions[k] = mesh.WorldPosition(point);
        const Vec3f normal = mesh.WorldNormal(polygon, point);
        // A normal shorter than about 0.0024 gives no reliable direction, so the undeformed one
        // stands in.
        record.CurrentNormals[k] = Dot(normal, normal) < kLeastNormalSquared ? mesh.BaseNormal(polygon, point) : normal;
    }
    record.PolygonNormal = mesh.BaseNormal(polygon);
}

void Measure(SurfacePolygonRecord& record) {
    const Vec3f(&corners)[4] = record.BasePositions;
    // The fan turns around vertex 0: a unit square gives 0.5 and 0.5, while a triangle leaves its
    // second fan area at 0. The total adds up from the 0 of a fresh record.
    for (std::uint32_t k = 0; k + 2 < record.VertexCount; ++k) {
        record.FanAreas[k] = 0.5F * Length(Cross(corners[k + 1] - corners[0], corners[k + 2] - corners[0]));
        record.Area += record.FanAreas[k];
    }
}

void CollectSurfacePolygon(SurfaceScatter& scatter, const MeshView& mesh, QZPol* polygon, std::uint32_t scanIndex) {
    SurfacePolygonRecord& record = scatter.SurfacePolygons.emplace_back();
    record.ScanIndex = scanIndex;
    record.VertexCount = mesh.VertexCount(polygon);
    record.Polygon = polygon;
    record.PolygonSurface = mesh.Get()->polygonSurface(mesh.Get(), polygon);
    ReadVertices(record, mesh, polygon);
    Measure(record);
    scatter.TotalSurfaceArea += record.Area;
}

/// Appends the other triangles and quads around a point of a polygon.
void AddCandidates(std::vector<std::uint32_t>& candidates, const HostObject& object, std::uint32_t polygon,
                   std::uint32_t point) {
    QZMesh* const owner = object.OwnerOfPoint(point);
    for (QZPol* const handle : object.mesh->PolygonsAround(object.mesh->index_pnt(point, owner))) {
        const std::uint32_t other = object.mesh->pol_index(handle, owner);
        // The polygon itself lies around both ends of its edges and would otherwise be found as
        // its own neighbour.
        if (other != polygon && IsTriangleOrQuad(object.polygons[other].vertexCount)) candidates.push_back(other);
    }
}

}  // namespace

void CollectSurfacePolygons(InstancerData& generator, const MeshView& mesh) {
    SurfaceScatter& scatter = generator.scatter;
    // Pointers to the old records dangle from here on. `ScatterOnSurface` has emptied the points
    // that hold them by then.
    scatter.SurfacePolygons.clear();
    scatter.TotalSurfaceArea = 0;
    scatter.NeighboursBuilt = false;
    if (generator.SurfaceNames.empty()) scatter.SurfacePolygons.reserve(std::max(mesh.PolygonCount(), 0));

    std::uint32_t scanned = 0;
    mesh.ScanPolygons([&](QZPol* polygon) {
        // Rejected polygons count too, because `FindEdgeNeighbours` uses this number, less one, as
        // an index into the object's polygons.
        ++scanned;
        if (Accepts(generator, mesh, polygon)) CollectSurfacePolygon(scatter, mesh, polygon, scanned);
    });
}

void RefreshSurfacePolygons(InstancerData& generator, const MeshView& mesh) {
    auto& records = generator.scatter.SurfacePolygons;
    auto record = records.begin();
    mesh.ScanPolygons([&](QZPol* polygon) {
        // Records and polygons pair up by order alone, which holds only while the test accepts the
        // same polygons as at collection. Areas and links stay as they were.
        if (record != records.end() && Accepts(generator, mesh, polygon)) ReadVertices(*record++, mesh, polygon);
    });
}

void FindEdgeNeighbours(SurfaceScatter& scatter, const HostObject& object) {
    // Polygons without a record stay null here, so a neighbour on a surface that was not chosen
    // reads as a border.
    std::vector<SurfacePolygonRecord*> recordOf(object.polygonCount + object.extraPolygonCount);
    for (SurfacePolygonRecord& record : scatter.SurfacePolygons) {
        if (record.ScanIndex <= recordOf.size()) recordOf[record.ScanIndex - 1] = &record;
    }
    std::vector<std::uint32_t> candidates;
    for (std::uint32_t polygon = 0; polygon < recordOf.size(); ++polygon) {
        const auto points = object.polygons[polygon].Vertices();
        if (!recordOf[polygon] || !IsTriangleOrQuad(points.size())) continue;
        for (std::size_t edge = 0; edge < points.size(); ++edge) {
            // The first polygon that lies around both ends.
            candidates.clear();
            AddCandidates(candidates, object, polygon, points[edge]);
            AddCandidates(candidates, object, polygon, points[(edge + 1) % points.size()]);
            std::ranges::sort(candidates);
            // A polygon around both ends shows up twice: 4, 9 from one end and 9, 12 from the
            // other sort to 4, 9, 9, 12 and give 9. Of several, the lowest index wins.
            const auto shared = std::ranges::adjacent_find(candidates);
            recordOf[polygon]->EdgeNeighbours[edge] = shared == candidates.end() ? nullptr : recordOf[*shared];
        }
    }
    scatter.NeighboursBuilt = true;
}

}  // namespace satchel::instancer
