#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "host/object_mesh.h"
#include "standin/mesh/mesh.h"

struct QZMesh {};
struct QZMeshClients {};

struct QZEdge {
    std::array<int, 2> points;
    std::vector<int> polygons;
};

/// What the geometry core knows of an object: its mesh at one moment, in single precision.
struct QZObject {
    explicit QZObject(std::shared_ptr<const standin::Mesh> source);

    /// Worked out at the first call. [any thread]
    std::vector<QZEdge>& Edges();

    std::shared_ptr<const standin::Mesh> mesh;
    std::vector<std::array<float, 3>> base;
    std::vector<std::array<float, 3>> current;
    std::vector<std::vector<int>> polygonsAround;
    standin::Placement placement;
    QZMesh handle;
    QZMeshClients clients;

private:
    std::once_flag edgesMade_;
    std::vector<QZEdge> edges_;
};

namespace standin {

/// The implementation of a `QZIterator` over a plain cursor, which has `==`, `++` and a `*` that answers a handle.
template <class Element, class Cursor>
class ErasedCursor final : public QZIterator<Element>::Implementation {
public:
    using Base = typename QZIterator<Element>::Implementation;

    explicit ErasedCursor(Cursor cursor) : cursor_{cursor} {}

    void Destroy(bool freeHeapBlock) override { freeHeapBlock ? delete this : std::destroy_at(this); }
    Base* CloneInto(void* buffer) const override { return new (buffer) ErasedCursor{*this}; }
    Base* CloneOntoHeap() const override { return new ErasedCursor{*this}; }
    bool Equal(const Base& other) const override { return cursor_ == static_cast<const ErasedCursor&>(other).cursor_; }
    void Increment() override { ++cursor_; }
    Element* const& Dereference() const override { return element_ = *cursor_; }

private:
    Cursor cursor_;
    mutable Element* element_ = nullptr;
};

template <class Element, class Cursor>
QZIterator<Element> Erased(Cursor cursor) {
    return {ErasedCursor<Element, Cursor>{cursor}, sizeof(ErasedCursor<Element, Cursor>)};
}

}  // namespace standin
