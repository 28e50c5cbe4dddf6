/*
 * Copies a mesh into flat arrays, points first and then polygons, whose corners are found by
 * looking up each vertex's index in a temporary map.
 */
#include "spatialquery/snapshot.h"

#include <algorithm>
#include <memory_resource>
#include <unordered_map>

namespace satchel::spatialquery {

LMesh BuildLMesh(const MeshView& view, MeshSpace space, bool subpatch) {
    LMesh mesh;
    // A negative count would turn into a huge unsigned size.
    mesh.points.reserve(std::max(view.PointCount(), 0));
    mesh.polygons.reserve(std::max(view.PolygonCount(), 0));

    // Declared before the map, which must be destroyed while its memory still exists.
    std::pmr::monotonic_buffer_resource arena;
    std::pmr::unordered_map<QZPnt*, std::uint32_t> pointIndex{mesh.points.capacity(), &arena};
    view.ScanPoints([&](QZPnt* point) {
        // The index is the size before the push, so it names the point added next.
        pointIndex.try_emplace(point, static_cast<std::uint32_t>(mesh.points.size()));
        mesh.points.push_back(space == MeshSpace::World ? view.WorldPosition(point) : view.BasePosition(point));
    });
    // A vertex that the scan did not deliver stands at the first point, so there must be one.
    if (mesh.points.empty()) return mesh;

    view.ScanPolygons([&](QZPol* polygon) {
        const PolygonType type = view.Type(polygon);
        if (type != PolygonType::Face && !(subpatch && type == PolygonType::Patch)) return;

        const std::int32_t count = std::max(view.VertexCount(polygon), 0);
        // Taken before the corners are added: a quad after a lone triangle gets first corner 3 and
        // count 4.
        mesh.polygons.push_back(
            {polygon, static_cast<std::uint32_t>(mesh.corners.size()), static_cast<std::uint32_t>(count)});
        for (std::int32_t i = 0; i < count; ++i) {
            const auto found = pointIndex.find(view.Vertex(polygon, i));
            mesh.corners.push_back(found == pointIndex.end() ? 0 : found->second);
        }
    });
    return mesh;
}

}  // namespace satchel::spatialquery
