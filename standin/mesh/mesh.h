#pragma once

#include <list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/mesh.h"
#include "standin/core/geometry.h"
#include "standin/scene/scene.h"
#include "standin/scene/surfaces.h"

struct MarrowVertexMap {
    VertexMapType type;
    std::string name;
    std::map<int, std::vector<float>> values;  ///< By point.
};

namespace standin {

struct MeshPolygon {
    /// Null when it has none.
    const char* Tag(PolygonTag tag) const;

    std::vector<int> points;
    PolygonType type = PolygonType::Face;
    std::map<PolygonTag, std::string> tags{};

    friend bool operator==(const MeshPolygon&, const MeshPolygon&) = default;
};

/// A polygon faces the side from which (second - first) x (last - first) points.
struct Mesh {
    std::vector<Vec> points;
    std::vector<MeshPolygon> polygons;
    std::vector<Vec> deformed{};  ///< In object space. Empty while nothing deforms the mesh.
    std::list<MarrowVertexMap> maps{};
    bool subpatch = false;
    bool hasFrozenStage = true;
    std::map<std::string, HostSurface> surfaces{};  ///< Filled on demand: see `SurfacesOf`.

    const std::vector<Vec>& Current() const { return deformed.empty() ? points : deformed; }
    /// The name of a polygon's surface: its tag, or "Default".
    const char* SurfaceName(int polygon) const;
    /// Null when there is none.
    MarrowVertexMap* FindMap(VertexMapType type, std::string_view name);
};

/// `columns` by `rows` quads in the plane y = 0, centred on the origin and facing up.
Mesh GridMesh(int columns, int rows, double width, double depth);
/// A cube about the origin, facing outward.
Mesh CubeMesh(double side);

Item& AddObject(std::string name, Mesh mesh);

/// The handles of points and polygons are their indices in disguise.
inline QZPnt* PointHandle(std::size_t index) { return reinterpret_cast<QZPnt*>((index + 1) * 16); }
inline QZPol* PolygonHandle(std::size_t index) { return reinterpret_cast<QZPol*>((index + 1) * 16 + 8); }
inline int IndexOf(const QZPnt* point) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(point) / 16 - 1); }
inline int IndexOf(const QZPol* polygon) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(polygon) / 16 - 1);
}

/// The unit normal of a polygon of these points; zero when it has fewer than three corners or no area.
Vec PolygonNormal(std::span<const Vec> points, const MeshPolygon& polygon);

/// For each point, the polygons that use it, in their order.
std::vector<std::vector<int>> PolygonsAroundPoints(const Mesh& mesh);

/// A mesh info for the module to release, or null when `AllocationFault` strikes. `item` is the object that shows the
/// mesh, or 0.
MeshInfo* HandOutMeshInfo(std::shared_ptr<Mesh> mesh, const Placement& placement, QZItemID item);

/// Calls the event callbacks of the object's mesh infos. [any thread]
void SendMeshEvent(QZItemID item, MeshEvent event = MeshEvent::Changed);

}  // namespace standin
