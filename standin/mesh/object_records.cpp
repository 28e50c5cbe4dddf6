/*
 * Builds and caches a record for each object, together with the arrays the record points into.
 * Record finds the item, rebuilds its geometry if the mesh was exchanged or altered, and then
 * fills in the values that depend on the current time. SetObjectDetails stores extra details and
 * forces a rebuild through the same path.
 */
#include "standin/mesh/object_records.h"

#include "standin/core/host.h"
#include "standin/core/services.h"
#include "standin/mesh/object_mesh.h"
#include "standin/scene/surfaces.h"

namespace standin {
namespace {

/// Everything that a record points at.
class Geometry {
public:
    Geometry(const std::shared_ptr<Mesh>& source, const ObjectDetails& details)
        : source_{source}, object_{std::make_shared<const Mesh>(*source)}, extraPolygons_{details.extraPolygons} {
        for (const MeshPolygon& polygon : source->polygons) {
            vertices_.insert(vertices_.end(), polygon.points.begin(), polygon.points.end());
        }
        // Taken only when all corners are in, because a growing vector may move and leave the
        // polygons with stale pointers.
        const std::uint32_t* vertices = vertices_.data();
        for (int i = 0; i < std::ssize(source->polygons); ++i) {
            const auto count = static_cast<std::uint16_t>(source->polygons[i].points.size());
            polygons_.push_back({&SurfaceNamed(*source, source->SurfaceName(i)), vertices, count});
            // Each polygon starts where the last one stopped: sizes 4, 3 and 4 start at 0, 4 and
            // 7.
            vertices += count;
        }
        for (const Vec end : details.endPositions) end.Store(endPositions_.emplace_back().data());
        if (!details.motion) return;
        for (const Placement& placement : *details.motion) {
            auto& matrix = matrices_.emplace_back();
            // Rows 0 to 2 take the axes, at elements 0, 4 and 8, and row 3 the position. The last
            // column stays 0 except for the final 1.
            for (int row = 0; row < 3; ++row) placement.axes[row].Store(&matrix[row * 4]);
            placement.PointToWorld({}).Store(&matrix[12]);
            matrix[15] = 1;
        }
        motion_ = {static_cast<std::uint32_t>(matrices_.size()),
                   reinterpret_cast<const double(*)[4][4]>(matrices_.data())};
    }

    bool IsOf(const std::shared_ptr<Mesh>& source) const { return source == source_; }

    bool IsCurrent() const {
        const Mesh& copy = *object_.mesh;
        // Compares contents, so edits made through the shared mesh are noticed. Changes to vertex
        // maps or surfaces do not cause a rebuild.
        return copy.points == source_->points && copy.deformed == source_->deformed &&
               copy.polygons == source_->polygons;
    }

    HostObject RecordOf(const Item& item) {
        object_.placement = item.PlacementAt(CurrentTime().time);
        const auto points = static_cast<std::uint32_t>(object_.base.size());
        // Extra polygons are part of the list and are taken off here: 10 in all with 4 extra gives
        // 6. There must not be more extra ones than the total, or the unsigned result wraps.
        const auto polygons = static_cast<std::uint32_t>(polygons_.size()) - extraPolygons_;
        const bool edited = extraPolygons_ != 0;
        return {.item = item.id,
                .mesh = &mesh_,
                .ownMesh = &object_.handle,
                .baseMesh = &baseMesh_,
                .endPositions = reinterpret_cast<const double(*)[3]>(endPositions_.data()),
                .motion = motion_ ? &*motion_ : nullptr,
                .polygons = polygons_.data(),
                .pointCount = points,
                .basePointCount = points,
                .polygonCount = polygons,
                .basePolygonCount = edited ? extraPolygons_ : polygons,
                .extraPolygonCount = extraPolygons_,
                .editFlag = edited,
                .normals = &normals_};
    }

private:
    std::shared_ptr<Mesh> source_;
    QZObject object_;
    // Holds the address of `object_`, so a Geometry has to be built in place and never moved.
    QZObjectMesh mesh_{&object_};
    QZMesh baseMesh_;
    std::uint32_t extraPolygons_;
    std::vector<std::uint32_t> vertices_;
    std::vector<ObjectPolygon> polygons_;
    std::vector<std::array<double, 3>> endPositions_;
    std::vector<std::array<double, 16>> matrices_;
    std::optional<MotionTransforms> motion_;
    PointVectorCache normals_;
};

struct Object {
    ObjectDetails details;
    std::optional<Geometry> geometry;
    HostObject record{};
};

PerHost<std::map<QZItemID, Object>> objects;

const HostObject* Record(QZItemID id) {
    const Item* const item = FindItem(id);
    if (!item || item->type != ItemType::Object) return nullptr;
    // Entries of a std::map keep their address, so a returned record stays where it is and is
    // refreshed by the next call for the same object.
    auto& [details, geometry, record] = (*objects)[id];
    if (!item->mesh) return &(record = {.item = id});
    if (geometry && !geometry->IsOf(item->mesh)) {
        // The details described the former mesh, so they go with it. A mesh altered in place keeps
        // its details.
        details = {};
        geometry.reset();
    }
    // Destroys the old arrays, so pointers read from an earlier record must be fetched again.
    if (!geometry || !geometry->IsCurrent()) geometry.emplace(item->mesh, details);
    return &(record = geometry->RecordOf(*item));
}

constexpr ObjectRecords kObjectRecords{Record};

const Offer objectRecords{kObjectRecords, Needs::Scene};

}  // namespace

void SetObjectDetails(QZItemID object, ObjectDetails details) {
    Object& entry = (*objects)[object];
    entry.details = std::move(details);
    entry.geometry.reset();
    // Refills the record at once, so a holder of its address sees the new details without asking
    // again.
    Record(object);
}

}  // namespace standin
