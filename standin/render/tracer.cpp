/*
 * Finds where a ray first meets the scene's polygons by testing every face in turn. The
 * constructor copies the faces into world space, so a tracer shows the scene as it stood then and
 * later changes do not reach it. Callers of the function table make a ray, set its origin and
 * direction, trace it and release it.
 */
#include "standin/render/tracer.h"

#include "standin/core/ledger.h"
#include "standin/mesh/mesh.h"

namespace standin {

struct Tracer::Ray : TracerRay, Tracked {
    static constexpr const char* kKind = "ray";

    // The arguments after the tracer are ignored, as Trace reads the ray's own fields. The ray
    // keeps a bare pointer, so the tracer must outlive it.
    static TracerRay* Make(void* tracer, const double*, const double*, HostTraceResult*) {
        Ray* const ray = HandOut<Ray>();
        if (ray) ray->tracer = static_cast<const Tracer*>(tracer);
        return ray;
    }

    static void Release(TracerRay* handle) { TakeBack(static_cast<Ray*>(handle)); }

    static const NodeAccess* Trace(TracerRay* handle) {
        auto* const ray = static_cast<Ray*>(handle);
        if (!Alive(ray)) return nullptr;
        if (ray->flags != kGeometryOnly) Violation("a ray asked to be shaded");
        const auto hit = ray->tracer->Trace(Vec::From(ray->origin), Vec::From(ray->direction));
        // A miss still yields a result, with kEscaped as its distance. It is stored in the ray, so
        // the next trace of the same ray overwrites it.
        ray->spot = hit.value_or(NodeAccess{.rayDistance = TracerFuncs::kEscaped});
        return &ray->spot;
    }

    const Tracer* tracer = nullptr;
    NodeAccess spot{};
};

const TracerFuncs Tracer::kFuncs{.makeRay = Ray::Make, .releaseRay = Ray::Release, .trace = Ray::Trace};

Tracer::Tracer(Hits hits) : hits_{hits} {
    for (const Item* object : Items(ItemType::Object)) {
        if (!object->mesh) continue;
        const Placement placement = object->PlacementAt(CurrentTime().time);
        // This is a copy, so moving the points to world space leaves the mesh alone.
        std::vector<Vec> points = object->mesh->Current();
        for (Vec& point : points) point = placement.PointToWorld(point);

        for (std::size_t index = 0; index < object->mesh->polygons.size(); ++index) {
            const MeshPolygon& polygon = object->mesh->polygons[index];
            if (polygon.type != PolygonType::Face || polygon.points.size() < 3) continue;
            Face face{object->id, PolygonHandle(index), PolygonNormal(points, polygon)};
            for (const int point : polygon.points) face.corners.push_back(points[point]);
            faces_.push_back(std::move(face));
        }
    }
}

/// By the even-odd rule, along a line in the face's plane.
bool Tracer::Face::Encloses(Vec point) const {
    // Picks an axis well away from the normal, since the cross product with a parallel one would
    // be zero. For a unit normal, an x of at least 0.5 leaves y at most 0.87.
    const Vec across = Cross(normal, std::abs(normal.x) < 0.5 ? Vec{1, 0, 0} : Vec{0, 1, 0});
    bool inside = false;
    Vec from = corners.back() - point;
    for (const Vec corner : corners) {
        const Vec to = corner - point;
        const bool rises = Dot(to, across) > 0;
        // An edge counts if its ends lie on different sides of the line and it crosses on one
        // chosen side of the point. A corner exactly on the line counts as not risen for both of
        // its edges, so it is not counted twice.
        if (rises != (Dot(from, across) > 0) && rises == (Dot(Cross(from, to), normal) > 0)) inside = !inside;
        from = to;
    }
    return inside;
}

std::optional<NodeAccess> Tracer::Trace(Vec origin, Vec direction) const {
    // Passing the origin through floats makes origins that round to the same floats give the same
    // hit.
    float narrowed[3];
    origin.Store(narrowed);
    origin = Vec::From(narrowed);
    // With a direction of length 1, t below is a distance in world units.
    direction = Normalized(direction);

    const Face* nearest = nullptr;
    double distance = TracerFuncs::kEscaped;
    for (const Face& face : faces_) {
        const double approach = Dot(direction, face.normal);
        // A ray parallel to the face gets -1, which the next test rejects, instead of a division
        // by zero. The sign of approach does not matter otherwise, so faces are hit from both
        // sides.
        const double t = approach == 0 ? -1 : Dot(face.corners[0] - origin, face.normal) / approach;
        // Of two faces at the same distance the earlier one wins. A face that contains the origin
        // is hit at 0.
        if (t >= 0 && t < distance && face.Encloses(origin + direction * t)) {
            nearest = &face;
            distance = t;
        }
    }
    if (!nearest) return std::nullopt;

    QZPol* const polygon = hits_ == Hits::WithPolygon ? nearest->polygon : nullptr;
    NodeAccess spot{.trace = &context_, .item = nearest->item, .polygon = polygon, .rayDistance = distance};
    (origin + direction * distance).Store(spot.worldPosition);
    // Every normal in the result is the flat one of the face, with no smoothing between polygons.
    for (double* normal : spot.normals) nearest->normal.Store(normal);
    return spot;
}

}  // namespace standin
