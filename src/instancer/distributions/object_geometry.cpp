/*
 * Answers where the points and polygons of a mesh lie at one fraction of the blur interval, and
 * which way they face. End positions, where the object has them, take precedence and are blended
 * with the positions at the frame; otherwise the motion transforms apply, and failing those the
 * mesh's own transform. Polygon queries are built on these point queries, and some of them stay at
 * the frame or in object space on purpose. Polygon normals sit in a cache shared by the workers,
 * which is filled under a lock on first use and again when the edited state changes.
 */
#include "instancer/distributions/object_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace satchel::instancer {
namespace {

// An empty polygon would divide by zero, so callers must rule it out.
template <class PositionOf>
Vec3d Mean(ObjectGeometry::Vertices polygon, const PositionOf& positionOf) {
    Vec3d sum;
    for (const std::uint32_t point : polygon) sum += positionOf(point);
    return sum / static_cast<double>(polygon.size());
}

}  // namespace

Vec3d InterpolateMotion(const MotionTransforms& motion, Vec3d point, double fraction) {
    const auto through = [&](std::uint32_t index) {
        const auto& m = motion.matrices[index];
        return point * Matrix3{Vec3d::From(m[0]), Vec3d::From(m[1]), Vec3d::From(m[2])} + Vec3d::From(m[3]);
    };
    // A count of 0 would wrap round to a huge index here, which is why `Transformed` tests for it
    // before calling.
    const std::uint32_t last = motion.count - 1;
    if (fraction == 0 || last == 0) return through(0);
    // A fraction of 1.25 gives twice the end minus the place at 0.75. The call nests once at most,
    // since its fraction lies below 1, and from 2 onwards the result stays at twice the end minus
    // the start.
    if (fraction > 1) return 2.0 * through(last) - InterpolateMotion(motion, point, std::max(2 - fraction, 0.0));

    // With 5 transforms, a fraction of 0.375 gives place 1.5, halfway between the second and the
    // third. The transformed points are blended, not the matrices, so a turning point moves along
    // straight pieces.
    const double place = last * fraction;
    const auto before = static_cast<std::uint32_t>(place);
    // A fraction of 1 lands on the last transform, which has no successor to blend with.
    if (before == last) return through(last);
    const Vec3d from = through(before);
    return from + (through(before + 1) - from) * (place - before);
}

Vec3f ObjectGeometry::AtFrame(std::uint32_t point) const {
    return Vec3f::From(mesh_.pos_to_world(Vec3f::From(mesh_.CurrentPosition(point)).Array()).data());
}

Vec3d ObjectGeometry::Transformed(std::uint32_t point, double fraction) const {
    if (!object_.motion) return AtFrame(point).As<double>();
    const auto current = Vec3d::From(mesh_.CurrentPosition(point));
    // A motion without transforms leaves the current position as it is, without even the mesh's
    // own transform.
    return object_.motion->count == 0 ? current : InterpolateMotion(*object_.motion, current, fraction);
}

Vec3d ObjectGeometry::WorldPosition(std::uint32_t point) const {
    if (!object_.endPositions) return Transformed(point, fraction_);
    const Vec3d start = AtFrame(point).As<double>();
    return start + (Vec3d::From(object_.endPositions[point]) - start) * fraction_;
}

std::span<const QZVector> ObjectGeometry::CachedNormals() const {
    PointVectorCache& cache = *object_.normals;
    const bool edited = object_.IsEdited();
    const auto isCurrent = [&] { return cache.valid && cache.edited == edited; };
    if (isCurrent()) return cache.vectors;

    const MT_CriticalSection_AutoLock lock{cache.section};
    // Another worker may have filled the cache while this one waited for the lock, so the test is
    // repeated to avoid filling it twice.
    if (!isCurrent()) {
        cache.vectors.resize(object_.polygonCount + object_.extraPolygonCount);
        if (!cache.vectors.empty()) Generator_p_fn::fill(mesh_, cache.vectors);
        cache.edited = edited;
        cache.valid = true;
    }
    return cache.vectors;
}

Vec3d ObjectGeometry::PointNormal(QZPnt* point, QZMesh* owner) const {
    const std::span<const QZVector> normals = CachedNormals();
    Vec3f sum;
    // On an edited mesh, the extra polygons count only for a point that has no others.
    bool hasOwn = false;
    for (QZPol* const handle : mesh_.PolygonsAround(point)) {
        const std::uint32_t polygon = mesh_.pol_index(handle, owner);
        const bool isOwn = object_.IsEdited() && polygon < object_.polygonCount;
        // The first own polygon throws away what extra polygons have added so far, and from then
        // on only own ones count, so the order of the polygons does not matter. An own polygon of
        // fewer than three vertices adds nothing but still shuts the extras out. On an unedited
        // mesh `isOwn` stays false and no polygon is shut out.
        if (isOwn && !std::exchange(hasOwn, true)) sum = {};
        if (isOwn == hasOwn && polygon < normals.size() && object_.polygons[polygon].vertexCount >= 3) {
            sum += Vec3f::From(normals[polygon].data());
        }
    }
    const float lengthSquared = Dot(sum, sum);
    // Normals that cancel out leave a zero vector instead of a division by zero.
    const Vec3f normal = lengthSquared > 0 ? sum * (1 / std::sqrt(lengthSquared)) : Vec3f{};
    return Vec3d::From(mesh_.normal_to_world(normal.Array()).data());
}

Vec3d ObjectGeometry::BaseCentre(Vertices polygon) const {
    return Mean(polygon, [this](std::uint32_t point) { return BasePosition(point); });
}

Vec3d ObjectGeometry::WorldCentre(Vertices polygon) const {
    if (!object_.endPositions) return Mean(polygon, [this](std::uint32_t point) { return WorldPosition(point); });
    // The centre moves between the two centres, rather than being the centre of the moved points.
    const Vec3d start = Mean(polygon, [this](std::uint32_t point) { return AtFrame(point).As<double>(); });
    const Vec3d end = Mean(polygon, [this](std::uint32_t point) { return Vec3d::From(object_.endPositions[point]); });
    return start + (end - start) * fraction_;
}

Vec3d ObjectGeometry::PolygonNormal(Vertices polygon) const {
    if (polygon.size() < 3) return {0, 1, 0};
    const Vec3d first = WorldPosition(polygon.front());
    // Only the corner at the first vertex counts, so a bent polygon gets the normal of that corner
    // and not an average.
    return Normalized(Cross(WorldPosition(polygon[1]) - first, WorldPosition(polygon.back()) - first));
}

float ObjectGeometry::PolygonArea(Vertices polygon, bool deformed) const {
    const auto at = [&](std::size_t vertex) {
        return Vec3f::From(deformed ? mesh_.CurrentPosition(polygon[vertex]) : mesh_.BasePosition(polygon[vertex]));
    };
    float area = 0;
    // Adds up a fan of triangles from the first vertex: a unit square gives 0.5 + 0.5 = 1. Fewer
    // than three vertices give 0, which `AreaFactor` turns into size 0. Each triangle counts as
    // positive, so a concave polygon can come out larger than it is.
    for (std::size_t k = 2; k < polygon.size(); ++k) area += 0.5F * Length(Cross(at(k - 1) - at(0), at(k) - at(0)));
    return area;
}

// The edge is chosen by undeformed lengths, so deformation cannot make the frame jump to another
// edge, and the first of equal edges wins. The blur fraction is not used, so the frame does not
// turn from sample to sample.
Matrix3 ObjectGeometry::EdgeFrame(Vertices polygon) const {
    if (polygon.size() < 3) return kIdentityFrame;
    const auto next = [&](std::size_t vertex) { return polygon[(vertex + 1) % polygon.size()]; };
    std::size_t shortest = 0;
    double shortestLength = std::numeric_limits<double>::infinity();
    for (std::size_t vertex = 0; vertex < polygon.size(); ++vertex) {
        const double length = Length(BasePosition(next(vertex)) - BasePosition(polygon[vertex]));
        if (length < shortestLength) {
            shortest = vertex;
            shortestLength = length;
        }
    }
    const Vec3d centre = Mean(polygon, [this](std::uint32_t point) { return Transformed(point, 0); });
    const Vec3f start = AtFrame(polygon[shortest]);
    const Vec3f end = AtFrame(next(shortest));
    const Vec3d outward = ((start + end) * 0.5F - centre.As<float>()).As<double>();
    const Vec3d forward = Normalized(outward);
    const Vec3d up = Normalized(Cross(outward, (end - start).As<double>()));
    return {Normalized(Cross(forward, up)), up, forward};
}

Matrix3 ObjectGeometry::NormalFrame(Vec3d normal) const {
    constexpr double kLeastLevelSquared = 0.001;
    const auto up = Vec3d::From(mesh_.dir_to_local(normal.As<float>().Array()).data());
    // A level direction at right angles to the up axis. It vanishes as up nears the vertical, so
    // below a tilt of about 1.8 degrees the X axis stands in. Up (0, 1, 0) then gives the plain X,
    // Y and Z axes.
    const Vec3d level{-up.z, 0, up.x};
    const Vec3d right = Dot(level, level) < kLeastLevelSquared ? Vec3d{1, 0, 0} : Normalized(level);
    return {right, up, Normalized(Cross(right, up))};
}

}  // namespace satchel::instancer
