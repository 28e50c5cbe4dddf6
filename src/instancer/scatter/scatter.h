#pragma once

#include <vector>

#include "support/mesh_view.h"
#include "support/vector.h"

namespace satchel::instancer {

struct InstancerData;

/// A triangle or quad that can bear instances. "Base" values are undeformed and in object space, "current" ones
/// deformed and in the world. The fourth slots of a triangle stay zero.
struct SurfacePolygonRecord {
    std::uint32_t VertexCount = 0;
    Vec3f BasePositions[4];
    Vec3f PolygonNormal;
    float Area = 0;
    float FanAreas[2]{};  ///< Of the vertices 0, 1, 2 and 0, 2, 3.
    /// Across the edge from each vertex to the next. Null for none.
    const SurfacePolygonRecord* EdgeNeighbours[4]{};

    Vec3f CurrentPositions[4];
    Vec3f CurrentNormals[4];
    QZPnt* Points[4]{};
    QZPol* Polygon = nullptr;
    HostSurface* PolygonSurface = nullptr;
    std::uint32_t ScanIndex = 0;  ///< Among all polygons of the mesh, from 1.
};

struct SurfacePointRecord {
    Vec3f Position;                                 ///< On the base positions.
    const SurfacePolygonRecord* Polygon = nullptr;  ///< Null when no point was placed.
};

/// Points on the generator's object. They are kept as weights of their polygons' vertices, and so follow the mesh as
/// it deforms.
struct SurfaceScatter {
    bool ScatterPending = true;  ///< The next evaluation places the points again.
    bool RecordsStale = true;    ///< It collects the polygons again first.
    bool NeighboursBuilt = false;
    std::int32_t LastPointCount = 0;
    std::int32_t LastPolygonCount = 0;

    float TotalSurfaceArea = 0;
    std::vector<SurfacePolygonRecord> SurfacePolygons;
    std::vector<SurfacePointRecord> SurfacePoints;  ///< One for each instance.
    std::vector<Vec3f> SurfaceWeights;              ///< Of each point, for the first three vertices of its polygon.
};

/// Brings the generator's scatter up to date with its mesh and with the number of instances.
void ScatterOnSurface(InstancerData& generator, const MeshView& mesh, std::uint32_t count);

}  // namespace satchel::instancer
