#pragma once

#include "instancer/generator.h"
#include "instancer/scatter/scatter.h"
#include "support/mesh_view.h"

namespace satchel::instancer {

/// Replaces the scatter's records by those of the mesh's triangles and quads on the chosen surfaces.
void CollectSurfacePolygons(InstancerData& generator, const MeshView& mesh);
/// Takes over where the vertices of those polygons are now.
void RefreshSurfacePolygons(InstancerData& generator, const MeshView& mesh);
/// Links the records that share an edge.
void FindEdgeNeighbours(SurfaceScatter& scatter, const HostObject& object);

}  // namespace satchel::instancer
