/*
 * Gives plug-in code one interface for walking an object's mesh, reading its positions and moving
 * its points. The virtual walks take a plain function and a data pointer, wrap both in a visitor
 * and pass it to the overload of the same name that does the walking. Positions sit in two arrays
 * indexed by point number, one undeformed and one current, and the setters write to the current
 * one alone. A mesh without these arrays reads as all zeros and ignores moves.
 */
#pragma once

#include <algorithm>
#include <array>
#include <functional>

#include "host/mesh.h"
#include "host/mesh_range.h"

struct QZEdge;
struct QZMesh;
struct QZMeshClients;
struct QZObject;
struct QZPolygonChunk;

using QZVector = std::array<float, 3>;

/// The position of every point of a mesh that has no position array.
inline constexpr float kZeroPosition[3] = {};

/// Access to one object's mesh. Its points can be moved, but its topology is fixed, so the editing members decline.
/// The members without a body belong to the host's geometry core. [any thread, for the const members]
class QZObjectMesh {
public:
    /// A walk stops at the first result that is not 0, and answers it.
    template <class... Elements>
    using Callback = std::size_t (*)(void* data, QZMesh*, Elements*...);
    // Unlike a `Callback`, it is not handed the element around which the walk goes; a visitor that
    // needs it must capture it.
    template <class Element>
    using Visitor = std::function<std::size_t(QZMesh*, Element*)>;

    explicit QZObjectMesh(QZObject* object);
    QZ_INLINE QZObjectMesh() : QZObjectMesh{nullptr} {}
    QZObjectMesh(const QZObjectMesh&) = delete;
    QZObjectMesh& operator=(const QZObjectMesh&) = delete;
    virtual ~QZObjectMesh();

    std::uint32_t pnt_index(QZPnt*) const;
    std::uint32_t pol_index(QZPol*, QZMesh* owner) const;
    QZPnt* index_pnt(std::uint32_t point, QZMesh* owner) const;
    QZPol* index_pol(std::uint32_t polygon, QZMesh* owner) const;
    QZPolygonRange PolygonsAround(QZPnt*) const;

    /// Between object space and the world as at the current frame. Normals and directions keep their length.
    QZVector pos_to_world(const QZVector&) const;
    QZVector normal_to_world(const QZVector&) const;
    QZVector dir_to_local(const QZVector&) const;

    /// In object space: undeformed, and deformed as at the current frame.
    const float* BasePosition(std::uint32_t point) const { return base_ ? base_[point] : kZeroPosition; }
    // Points into the live array, so a later `SetPosition` on the same point shows through an
    // earlier answer. The index is not checked against the number of points.
    const float* CurrentPosition(std::uint32_t point) const { return current_ ? current_[point] : kZeroPosition; }

    std::size_t foreach_v(const Visitor<QZPnt>&) const;
    std::size_t foreach_v(QZPol*, const Visitor<QZPnt>&) const;
    std::size_t foreach_p(const Visitor<QZPol>&) const;
    std::size_t foreach_p(QZPnt*, const Visitor<QZPol>&) const;
    std::size_t foreach_p(QZEdge*, const Visitor<QZPol>&) const;
    std::size_t foreach_e(const Visitor<QZEdge>&) const;
    std::size_t foreach_e(QZPol*, const Visitor<QZEdge>&) const;
    std::size_t foreach_e(QZPnt*, const Visitor<QZEdge>&) const;

    // The walks from here on are the virtual ones. A class that overrides one of them hides the
    // other overloads of that name unless it brings them in with a using-declaration.
    QZ_INLINE virtual std::size_t foreach_v(Callback<QZPnt> callback, void* data) const {
        return foreach_v(Wrap<QZPnt>(callback, data));
    }
    // The callback gets the polygon before the point: `callback(data, mesh, polygon, point)`. The
    // other walks around an element keep the same order.
    QZ_INLINE virtual std::size_t foreach_v(QZPol* polygon, Callback<QZPol, QZPnt> callback, void* data) const {
        return foreach_v(polygon, Wrap<QZPnt>(callback, data, polygon));
    }
    QZ_INLINE virtual std::size_t foreach_p(Callback<QZPol> callback, void* data) const {
        return foreach_p(Wrap<QZPol>(callback, data));
    }
    QZ_INLINE virtual std::size_t foreach_p(QZPnt* point, Callback<QZPnt, QZPol> callback, void* data) const {
        return foreach_p(point, Wrap<QZPol>(callback, data, point));
    }
    QZ_INLINE virtual std::size_t foreach_p(QZEdge* edge, Callback<QZEdge, QZPol> callback, void* data) const {
        return foreach_p(edge, Wrap<QZPol>(callback, data, edge));
    }
    QZ_INLINE virtual std::size_t foreach_e(Callback<QZEdge> callback, void* data) const {
        return foreach_e(Wrap<QZEdge>(callback, data));
    }
    QZ_INLINE virtual std::size_t foreach_e(QZPol* polygon, Callback<QZPol, QZEdge> callback, void* data) const {
        return foreach_e(polygon, Wrap<QZEdge>(callback, data, polygon));
    }
    QZ_INLINE virtual std::size_t foreach_e(QZPnt* point, Callback<QZPnt, QZEdge> callback, void* data) const {
        return foreach_e(point, Wrap<QZEdge>(callback, data, point));
    }

    QZ_INLINE virtual void SetPosition(QZPnt* point, const float* position) { Move(point, position); }
    // Each coordinate is narrowed to `float`, the precision in which positions are stored.
    QZ_INLINE virtual void SetPosition(QZPnt* point, const double* position) { Move(point, position); }
    /// `positions` advances by `stride` floats for every vertex of the range, also for a null one.
    QZ_INLINE virtual void SetPositions(const QZVertexRange& points, unsigned stride, const float* positions) {
        std::size_t offset = 0;
        // Both iterators of the range must be filled or both empty. With a stride of 4, the third
        // vertex reads the floats 8, 9 and 10, even if the second was null.
        for (QZPnt* point : points) {
            // A virtual call, so a class that overrides the `float` setter also sees the points
            // that are moved in bulk.
            if (point) SetPosition(point, positions + offset);
            offset += stride;
        }
    }

    QZ_INLINE virtual QZMeshClients* Clients() { return clients_; }

    QZ_INLINE virtual QZPnt* NewVertex(const double* /*position*/) { return nullptr; }
    // The empty range has two equal iterators, so a caller can loop over the answer without
    // testing it first.
    QZ_INLINE virtual QZVertexRange NewVertices(std::size_t /*count*/) { return {}; }
    QZ_INLINE virtual QZPol* NewPolygon(PolygonType, const QZVertexRange&) { return nullptr; }
    QZ_INLINE virtual QZPolygonChunk* NewEmptyPolygonChunk(PolygonType) { return nullptr; }
    QZ_INLINE virtual void AddPolygonEdges(QZPol*) {}
    QZ_INLINE virtual void ReplacePolygonVertices(QZPol*, const QZVertexRange&) {}
    QZ_INLINE virtual void RetypePolygon(QZPol*, PolygonType) {}
    QZ_INLINE virtual void FreeVertex(QZPnt*) {}
    QZ_INLINE virtual void FreePolygon(QZPol*) {}
    QZ_INLINE virtual void Clear() {}
    // Answers true because there is never anything to remove, whereas `BeginCopy` and `EndCopy`
    // answer false.
    QZ_INLINE virtual bool Compact() { return true; }

    QZ_INLINE virtual bool BeginCopy(QZMesh* /*source*/) { return false; }
    QZ_INLINE virtual QZPnt* CopyVertex(QZPnt*) { return nullptr; }
    QZ_INLINE virtual QZPnt* HaveCopiedVertex(QZPnt*) { return nullptr; }
    QZ_INLINE virtual QZPol* CopyPolygon(QZPol*) { return nullptr; }
    QZ_INLINE virtual QZPol* HaveCopiedPolygon(QZPol*) { return nullptr; }
    QZ_INLINE virtual bool EndCopy() { return false; }

private:
    friend struct Generator_p_fn;

    template <class Element, class Function, class... Around>
    static Visitor<Element> Wrap(Function callback, void* data, Around*... around) {
        // Captures by value, so the visitor holds copies of the pointers, but what `data` points
        // at must last as long as the walk. `callback` must not be null, since it is called
        // untested at the first element.
        return [=](QZMesh* mesh, Element* element) { return callback(data, mesh, around..., element); };
    }

    template <class Real>
    void Move(QZPnt* point, const Real* position) {
        if (!current_) return;
        std::transform(position, position + 3, current_[pnt_index(point)],
                       [](Real x) { return static_cast<float>(x); });
    }

    QZObject* object_;
    // One row of three floats for each point, so point 5 starts 15 floats in. Null means that
    // there is no such array, which the readers and `Move` test before they index.
    float (*base_)[3] = nullptr;
    float (*current_)[3] = nullptr;
    QZMeshClients* clients_ = nullptr;
};
