/*
 * Folds the corners of an object's undeformed polygons into a minimum and maximum per axis; points
 * that no polygon uses do not count.
 */
#include "support/bounding_box.h"

#include <limits>

#include "support/mesh_view.h"
#include "support/vector.h"

namespace satchel {

bool ObjectBoundingBox(const ObjectInfo* objects, QZItemID item, double out[6]) {
    const MeshView mesh{objects, item, MeshStage::Original};
    if (!mesh) return false;

    // Starts inside out, so that the first corner replaces both ends.
    Vec3d low = Vec3d::All(std::numeric_limits<double>::max());
    Vec3d high = -low;
    mesh.ScanPolygons([&](QZPol* polygon) {
        for (std::int32_t corner = 0, count = mesh.VertexCount(polygon); corner < count; ++corner) {
            const Vec3d point = mesh.BasePosition(mesh.Vertex(polygon, corner)).As<double>();
            low = Min(low, point);
            high = Max(high, point);
        }
    });
    // Axis 1, for example, fills `out[2]` and `out[3]`.
    for (std::size_t axis = 0; axis < 3; ++axis) {
        out[2 * axis] = low[axis];
        out[2 * axis + 1] = high[axis];
    }
    return true;
}

}  // namespace satchel
