#pragma once

#include <span>

#include "host/object_record.h"
#include "instancer/rotation.h"
#include "support/vector.h"

namespace satchel::instancer {

/// A point through the transforms at a fraction of the blur interval. There is at least one transform, and the
/// fraction is not negative. Beyond 1 the path is mirrored about its end.
Vec3d InterpolateMotion(const MotionTransforms& motion, Vec3d point, double fraction);

/// The points and polygons of an object that has a mesh, at one fraction of the blur interval. [any thread]
class ObjectGeometry {
public:
    using Vertices = std::span<const std::uint32_t>;

    ObjectGeometry(const HostObject& object, double fraction)
        : object_{object}, mesh_{*object.mesh}, fraction_{fraction} {}

    Vec3d BasePosition(std::uint32_t point) const { return Vec3d::From(mesh_.BasePosition(point)); }
    Vec3d WorldPosition(std::uint32_t point) const;
    /// In the world. Zero for a point that lies on no polygon of three vertices or more.
    Vec3d PointNormal(QZPnt* point, QZMesh* owner) const;

    /// These take a polygon with at least one vertex.
    Vec3d BaseCentre(Vertices polygon) const;
    Vec3d WorldCentre(Vertices polygon) const;
    Vec3d PolygonNormal(Vertices polygon) const;
    /// In object space, deformed or not.
    float PolygonArea(Vertices polygon, bool deformed) const;
    /// In the world, facing the middle of the shortest edge.
    Matrix3 EdgeFrame(Vertices polygon) const;
    /// In object space, with a normal in the world as its up axis.
    Matrix3 NormalFrame(Vec3d normal) const;

private:
    Vec3f AtFrame(std::uint32_t point) const;
    Vec3d Transformed(std::uint32_t point, double fraction) const;
    std::span<const QZVector> CachedNormals() const;

    const HostObject& object_;
    const QZObjectMesh& mesh_;
    double fraction_;
};

}  // namespace satchel::instancer
