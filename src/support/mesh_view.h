#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "host/mesh.h"
#include "support/owned.h"
#include "support/vector.h"

namespace satchel {

/// A mesh info of the host, given back when this is destroyed. False when the host had none to give.
class MeshView {
public:
    MeshView() = default;
    /// Takes over `info`, which may be null.
    explicit MeshView(MeshInfo* info) : info_{info, Release} {}
    /// `objects` may be null.
    MeshView(const ObjectInfo* objects, QZItemID item, MeshStage stage)
        : MeshView{objects ? objects->meshInfo(item, stage) : nullptr} {}

    MeshInfo* Get() const { return info_.Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    std::int32_t PointCount() const { return info_->pointCount(Get()); }
    std::int32_t PolygonCount() const { return info_->polygonCount(Get()); }

    /// `visit` answers nothing, or true to stop the scan. The scan answers whether it was stopped.
    template <class Visit>
    bool ScanPoints(const Visit& visit) const {
        return Scan(info_->scanPoints, visit);
    }
    template <class Visit>
    bool ScanPolygons(const Visit& visit) const {
        return Scan(info_->scanPolygons, visit);
    }

    Vec3f BasePosition(QZPnt* point) const { return Vector(info_->basePosition, point); }
    Vec3f WorldPosition(QZPnt* point) const { return Vector(info_->worldPosition, point); }

    PolygonType Type(QZPol* polygon) const { return info_->polygonType(Get(), polygon); }
    const char* Tag(QZPol* polygon, PolygonTag tag) const { return info_->polygonTag(Get(), polygon, tag); }
    std::int32_t VertexCount(QZPol* polygon) const { return info_->vertexCount(Get(), polygon); }
    QZPnt* Vertex(QZPol* polygon, std::int32_t index) const { return info_->vertex(Get(), polygon, index); }

    Vec3f BaseNormal(QZPol* polygon) const { return Vector(info_->basePolygonNormal, polygon); }
    Vec3f WorldNormal(QZPol* polygon) const { return Vector(info_->worldPolygonNormal, polygon); }
    Vec3f BaseNormal(QZPol* polygon, QZPnt* point) const { return Vector(info_->baseVertexNormal, polygon, point); }
    Vec3f WorldNormal(QZPol* polygon, QZPnt* point) const { return Vector(info_->worldVertexNormal, polygon, point); }

private:
    static void Release(MeshInfo* info) {
        if (info->release) info->release(info);
    }

    template <class Query, class... Elements>
    Vec3f Vector(Query query, Elements... elements) const {
        float value[3]{};
        query(Get(), elements..., value);
        return Vec3f::From(value);
    }

    /// An exception of `visit` is carried around the host's frames, not through them.
    template <class Element, class Visit>
    bool Scan(std::size_t (*scan)(MeshInfo*, std::size_t (*)(void*, Element*), void*), const Visit& visit) const {
        struct Scanning {
            const Visit& visit;
            std::exception_ptr failure;
        } scanning{visit, nullptr};
        const auto step = [](void* data, Element* element) -> std::size_t {
            auto& self = *static_cast<Scanning*>(data);
            try {
                if constexpr (std::is_void_v<decltype(self.visit(element))>) {
                    self.visit(element);
                    return 0;
                } else {
                    return self.visit(element);
                }
            } catch (...) {
                self.failure = std::current_exception();
                return 1;
            }
        };
        const bool stopped = scan(Get(), step, &scanning) != 0;
        if (scanning.failure) std::rethrow_exception(scanning.failure);
        return stopped;
    }

    Owned<MeshInfo> info_;
};

/// The object's frozen mesh, or its original one when it has no other.
inline MeshView FinalMesh(const ObjectInfo* objects, QZItemID item) {
    MeshView frozen{objects, item, MeshStage::Frozen};
    return frozen ? std::move(frozen) : MeshView{objects, item, MeshStage::Original};
}

}  // namespace satchel
