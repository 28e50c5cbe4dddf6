/*
 * Holds a snapshot of a mesh in single precision and lets callers walk its points, polygons and
 * edges. The constructor of QZObject prepares the positions and the polygons around each point,
 * while edges are derived at the first request. The walks go through one helper that stops at the
 * first nonzero answer of the visitor. Handles are converted to indices on the way in and back on
 * the way out, so an index means the same in each list.
 */
#include "standin/mesh/object_mesh.h"

#include <map>

#include "host/object_record.h"

using namespace standin;

namespace {

std::vector<std::array<float, 3>> Narrowed(const std::vector<Vec>& points) {
    std::vector<std::array<float, 3>> narrowed(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) points[i].Store(narrowed[i].data());
    return narrowed;
}

std::vector<QZEdge> EdgesOf(const Mesh& mesh) {
    std::map<std::pair<int, int>, std::vector<int>> polygonsAt;
    for (int polygon = 0; polygon < std::ssize(mesh.polygons); ++polygon) {
        const std::vector<int>& corners = mesh.polygons[polygon].points;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            // Ordering the two ends makes 4-6 and 6-4 one key, so neighbours meet in one entry.
            // The remainder closes the outline: 0, 4, 6, 2 gives 0-4, 4-6, 2-6 and 0-2. A cube's
            // 24 sides thus become 12 edges with two polygons each.
            polygonsAt[std::minmax(corners[i], corners[(i + 1) % corners.size()])].push_back(polygon);
        }
    }
    std::vector<QZEdge> edges;
    for (const auto& [ends, polygons] : polygonsAt) edges.push_back({{ends.first, ends.second}, polygons});
    return edges;
}

template <class Element, class ElementAt>
std::size_t Walk(QZObject* object, std::size_t count, const QZObjectMesh::Visitor<Element>& visit, ElementAt at) {
    for (std::size_t i = 0; i < count; ++i) {
        Element* const element = at(i);
        // A null element is skipped, which is how WalkEdges filters. With a count of 0 the object
        // is not touched, so it may then be null.
        if (const std::size_t result = element ? visit(&object->handle, element) : 0) return result;
    }
    return 0;
}

std::size_t WalkPolygons(QZObject* object, const std::vector<int>& polygons,
                         const QZObjectMesh::Visitor<QZPol>& visit) {
    return Walk(object, polygons.size(), visit, [&](std::size_t i) { return PolygonHandle(polygons[i]); });
}

/// The edges whose `list` holds `index`.
template <class List>
std::size_t WalkEdges(QZObject* object, List QZEdge::*list, int index, const QZObjectMesh::Visitor<QZEdge>& visit) {
    // Looks through the whole edge list on each call, so the cost grows with the mesh and not with
    // the number of matches.
    std::vector<QZEdge>& edges = object->Edges();
    return Walk(object, edges.size(), visit,
                [&](std::size_t i) { return std::ranges::count(edges[i].*list, index) != 0 ? &edges[i] : nullptr; });
}

// Points into a list of polygon indices, which must neither change nor go away while an iterator
// made from it is in use.
struct PolygonCursor {
    bool operator==(const PolygonCursor&) const = default;
    void operator++() { ++index; }
    QZPol* operator*() const { return PolygonHandle(*index); }

    const int* index;
};

QZVector Narrowed(Vec vector) {
    QZVector narrowed;
    vector.Store(narrowed.data());
    return narrowed;
}

}  // namespace

// `mesh` is declared first and so is set first; the others must read it and not `source`, which
// has been moved from.
QZObject::QZObject(std::shared_ptr<const Mesh> source)
    : mesh{std::move(source)},
      base{Narrowed(mesh->points)},
      current{Narrowed(mesh->Current())},
      polygonsAround{PolygonsAroundPoints(*mesh)} {}

std::vector<QZEdge>& QZObject::Edges() {
    // The list does not change after this, so pointers to its edges stay good as long as the
    // object lives.
    std::call_once(edgesMade_, [this] { edges_ = EdgesOf(*mesh); });
    return edges_;
}

QZObjectMesh::QZObjectMesh(QZObject* object) : object_{object} {
    // Without an object, the walks over all points, polygons or edges visit nothing; the other
    // methods need one.
    if (!object) return;
    // Each std::array of three floats is read as a plain float[3], so the positions must stay
    // tightly packed.
    base_ = reinterpret_cast<float(*)[3]>(object->base.data());
    current_ = reinterpret_cast<float(*)[3]>(object->current.data());
    clients_ = &object->clients;
}

QZObjectMesh::~QZObjectMesh() = default;

std::uint32_t QZObjectMesh::pnt_index(QZPnt* point) const { return IndexOf(point); }

std::uint32_t QZObjectMesh::pol_index(QZPol* polygon, QZMesh*) const { return IndexOf(polygon); }

QZPnt* QZObjectMesh::index_pnt(std::uint32_t point, QZMesh*) const { return PointHandle(point); }

QZPol* QZObjectMesh::index_pol(std::uint32_t polygon, QZMesh*) const { return PolygonHandle(polygon); }

QZPolygonRange QZObjectMesh::PolygonsAround(QZPnt* point) const {
    const std::vector<int>& polygons = object_->polygonsAround.at(IndexOf(point));
    // Both ends point into the same list, so a point that no polygon uses gives an empty range.
    return {Erased<QZPol>(PolygonCursor{polygons.data()}),
            Erased<QZPol>(PolygonCursor{polygons.data() + polygons.size()})};
}

QZVector QZObjectMesh::pos_to_world(const QZVector& position) const {
    return Narrowed(object_->placement.PointToWorld(Vec::From(position.data())));
}

QZVector QZObjectMesh::normal_to_world(const QZVector& normal) const {
    const Vec local = Vec::From(normal.data());
    return Narrowed(object_->placement.NormalToWorld(local) * Length(local));
}

QZVector QZObjectMesh::dir_to_local(const QZVector& direction) const {
    const auto& [right, up, forward] = object_->placement.axes;
    // Normalizing the axes takes the scale out, so for perpendicular axes the transpose is the
    // inverse and length is kept. If forward lies along world x, the direction (1, 0, 0) becomes
    // (0, 0, 1).
    return Narrowed(Vec::From(direction.data()) * Transposed({Normalized(right), Normalized(up), Normalized(forward)}));
}

void Generator_p_fn::fill(const QZObjectMesh& mesh, std::vector<QZVector>& normals) {
    const Mesh& source = *mesh.object_->mesh;
    // The caller's vector sets how many normals are made, so it must not be longer than the
    // polygon list. They use the deformed points, if any, and stay in object space.
    for (std::size_t i = 0; i < normals.size(); ++i) {
        normals[i] = Narrowed(PolygonNormal(source.Current(), source.polygons.at(i)));
    }
}

std::size_t QZObjectMesh::foreach_v(const Visitor<QZPnt>& visit) const {
    return Walk(object_, object_ ? object_->mesh->points.size() : 0, visit, PointHandle);
}

std::size_t QZObjectMesh::foreach_v(QZPol* polygon, const Visitor<QZPnt>& visit) const {
    const std::vector<int>& corners = object_->mesh->polygons.at(IndexOf(polygon)).points;
    // Visits in corner order, so a point that the polygon names twice is visited twice.
    return Walk(object_, corners.size(), visit, [&](std::size_t i) { return PointHandle(corners[i]); });
}

std::size_t QZObjectMesh::foreach_p(const Visitor<QZPol>& visit) const {
    return Walk(object_, object_ ? object_->mesh->polygons.size() : 0, visit, PolygonHandle);
}

std::size_t QZObjectMesh::foreach_p(QZPnt* point, const Visitor<QZPol>& visit) const {
    return WalkPolygons(object_, object_->polygonsAround.at(IndexOf(point)), visit);
}

std::size_t QZObjectMesh::foreach_p(QZEdge* edge, const Visitor<QZPol>& visit) const {
    // An edge carries its own polygon indices, so no lookup is needed.
    return WalkPolygons(object_, edge->polygons, visit);
}

std::size_t QZObjectMesh::foreach_e(const Visitor<QZEdge>& visit) const {
    return Walk(object_, object_ ? object_->Edges().size() : 0, visit,
                [&](std::size_t i) { return &object_->Edges()[i]; });
}

std::size_t QZObjectMesh::foreach_e(QZPol* polygon, const Visitor<QZEdge>& visit) const {
    return WalkEdges(object_, &QZEdge::polygons, IndexOf(polygon), visit);
}

std::size_t QZObjectMesh::foreach_e(QZPnt* point, const Visitor<QZEdge>& visit) const {
    // Matches an edge if either end is this point.
    return WalkEdges(object_, &QZEdge::points, IndexOf(point), visit);
}
