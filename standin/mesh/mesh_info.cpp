/*
 * Answers a module's questions about a mesh through a table of function pointers, and offers a
 * second table that finds meshes by item. HandOutMeshInfo wraps a shared mesh and a placement in a
 * view, and the table's functions get back to that view through `self`. Views share the mesh
 * rather than copy it, but keep the placement they were given. Event callbacks are kept in a
 * per-host list guarded by a mutex, apart from the views, and SendMeshEvent calls those that
 * belong to an item.
 */
#include <algorithm>
#include <mutex>

#include "standin/core/host.h"
#include "standin/core/ledger.h"
#include "standin/core/lists.h"
#include "standin/core/services.h"
#include "standin/mesh/mesh.h"

namespace standin {
namespace {

// The values also index `vertexNormals`, so they must stay 0 and 1.
enum class Space { Base, World };

struct View : Tracked {
    static constexpr const char* kKind = "mesh info";

    // Even for World these are object-space points, deformed if there are any; the callers apply
    // the placement.
    const std::vector<Vec>& Points(Space space) const { return space == Space::Base ? mesh->points : mesh->Current(); }
    const MeshPolygon& Polygon(QZPol* polygon) const { return mesh->polygons.at(IndexOf(polygon)); }

    Vec Normal(Space space, Vec local) const {
        // Normalizing comes last because a scaled placement changes the length.
        return Normalized(space == Space::Base ? local : local * normalToWorld);
    }

    /// The mean of the normals of the polygons around each point, worked out when the first is asked for.
    const std::vector<Vec>& VertexNormals(Space space) {
        auto& [made, normals] = vertexNormals[static_cast<int>(space)];
        // Each space has its own flag, so threads can ask at the same time and normals of a space
        // nobody asks for are not built.
        std::call_once(made, [&, &sums = normals] {
            sums.resize(mesh->points.size());
            for (const MeshPolygon& polygon : mesh->polygons) {
                const Vec normal = PolygonNormal(Points(space), polygon);
                // Each polygon adds a unit normal whatever its size. At corner 0 of a cube the sum
                // is (-1, -1, -1), which normalizes to about -0.577 in each component.
                for (const int point : polygon.points) sums[point] = sums[point] + normal;
            }
            for (Vec& sum : sums) sum = Normal(space, sum);
        });
        return normals;
    }

    // `info.self` points back at this view, so the view must stay at its address while the module
    // holds the info.
    MeshInfo info{};
    std::shared_ptr<Mesh> mesh;
    Placement placement;
    Matrix normalToWorld{};
    QZItemID item = 0;
    const MarrowVertexMap* selected = nullptr;
    std::pair<std::once_flag, std::vector<Vec>> vertexNormals[2];
};

struct Listener {
    // Compares view, callback and data, so an entry that was replaced by a different callback no
    // longer matches its old copy.
    friend bool operator==(const Listener&, const Listener&) = default;

    const View* view;
    MeshEventFunc callback;
    void* data;
};

struct Listeners {
    std::mutex mutex;
    std::vector<Listener> all;

    void Replace(const View* view, MeshEventFunc callback, void* data) {
        const std::lock_guard lock{mutex};
        // Drops the old entry first, so a view has at most one callback; a null callback just
        // removes it.
        std::erase_if(all, [view](const Listener& listener) { return listener.view == view; });
        if (callback) all.push_back({view, callback, data});
    }

    std::vector<Listener> Of(QZItemID item) {
        const std::lock_guard lock{mutex};
        // Hands back a copy so that callbacks run without the lock. They may then call Replace,
        // which would deadlock if the mutex were still held.
        std::vector<Listener> found = all;
        std::erase_if(found, [item](const Listener& listener) { return listener.view->item != item; });
        return found;
    }

    bool Has(const Listener& listener) {
        const std::lock_guard lock{mutex};
        return std::ranges::find(all, listener) != all.end();
    }
};

PerHost<Listeners> listeners;

View& ViewOf(MeshInfo* info) {
    auto* const view = static_cast<View*>(info->self);
    // The answer is not used: a released view is returned all the same, so functions that build
    // normals or register callbacks check IsReleased themselves.
    Alive(view);
    return *view;
}

void Release(MeshInfo* info) {
    auto* const view = static_cast<View*>(info->self);
    if (!TakeBack(view)) return;
    // Takes the view off the list so that later events no longer reach its callback.
    listeners->Replace(view, nullptr, nullptr);
    // Assigning an empty vector gives up the storage, which clear() would keep. The once flags
    // stay set, so these normals cannot be built again.
    for (auto& entry : view->vertexNormals) entry.second = std::vector<Vec>{};
}

template <class Count, class Handle, class Visit>
std::size_t Scan(Count count, Handle handleOf, Visit visit, void* data) {
    for (Count i = 0; i < count; ++i) {
        // The first nonzero answer of the visitor ends the scan and becomes its result; zero means
        // that all were visited.
        if (const std::size_t result = visit(data, handleOf(i))) return result;
    }
    return 0;
}

std::size_t ScanPoints(MeshInfo* info, PointScanFunc visit, void* data) {
    return Scan(ViewOf(info).mesh->points.size(), PointHandle, visit, data);
}

std::size_t ScanPolygons(MeshInfo* info, PolygonScanFunc visit, void* data) {
    return Scan(ViewOf(info).mesh->polygons.size(), PolygonHandle, visit, data);
}

template <Space In>
void Position(MeshInfo* info, QZPnt* point, float out[3]) {
    const View& view = ViewOf(info);
    // The placement is applied in the precision of Vec, and only the result is stored as floats.
    const Vec local = view.Points(In).at(IndexOf(point));
    (In == Space::Base ? local : view.placement.PointToWorld(local)).Store(out);
}

template <Space In>
void FaceNormal(MeshInfo* info, QZPol* polygon, float out[3]) {
    const View& view = ViewOf(info);
    view.Normal(In, PolygonNormal(view.Points(In), view.Polygon(polygon))).Store(out);
}

template <Space In>
void VertexNormal(MeshInfo* info, QZPol*, QZPnt* point, float out[3]) {
    View& view = ViewOf(info);
    // After release the normals are gone and `at` would throw, so `out` is left untouched.
    if (!view.IsReleased()) view.VertexNormals(In).at(IndexOf(point)).Store(out);
}

MarrowVertexMap* FindMap(MeshInfo* info, VertexMapType type, const char* name) {
    return ViewOf(info).mesh->FindMap(type, name);
}

bool ValueIn(const MarrowVertexMap* map, QZPnt* point, float* out) {
    if (!map) return false;
    const auto found = map->values.find(IndexOf(point));
    if (found == map->values.end()) return false;
    // Copies as many floats as the map holds for this point, so `out` needs room for them. When
    // the answer is false, nothing is written.
    std::ranges::copy(found->second, out);
    return true;
}

bool MapValue(MeshInfo* info, QZPnt* point, MarrowVertexMap* map, float* out) {
    // The map is given directly, so the info serves only to check that its view is still alive.
    return Alive(static_cast<View*>(info->self)) && ValueIn(map, point, out);
}

const char* Tag(MeshInfo* info, QZPol* polygon, PolygonTag tag) {
    const View& view = ViewOf(info);
    // The surface tag falls back to "Default" and so is never null, while other tags are null when
    // the polygon lacks them.
    return tag == PolygonTag::Surface ? view.mesh->SurfaceName(IndexOf(polygon)) : view.Polygon(polygon).Tag(tag);
}

HostSurface* SurfaceOf(MeshInfo* info, QZPol* polygon) {
    Mesh& mesh = *ViewOf(info).mesh;
    // Looks the surface up in the shared mesh, so views of one mesh draw on the same set of
    // surfaces.
    return &SurfaceNamed(mesh, mesh.SurfaceName(IndexOf(polygon)));
}

void SetEventCallback(MeshInfo* info, MeshEventFunc callback, void* data) {
    if (const View& view = ViewOf(info); !view.IsReleased()) listeners->Replace(&view, callback, data);
}

constexpr MeshInfo kMeshInfo{
    .release = Release,
    .pointCount = [](MeshInfo* info) { return CountOf(ViewOf(info).mesh->points); },
    .polygonCount = [](MeshInfo* info) { return CountOf(ViewOf(info).mesh->polygons); },
    .scanPoints = ScanPoints,
    .scanPolygons = ScanPolygons,
    .basePosition = Position<Space::Base>,
    .worldPosition = Position<Space::World>,
    .findMap = FindMap,
    .selectMap = [](MeshInfo* info, MarrowVertexMap* map) { ViewOf(info).selected = map; },
    .selectedMapValue = [](MeshInfo* info, QZPnt* point,
                           float* out) { return ValueIn(ViewOf(info).selected, point, out); },
    .polygonType = [](MeshInfo* info, QZPol* polygon) { return ViewOf(info).Polygon(polygon).type; },
    .vertexCount = [](MeshInfo* info, QZPol* polygon) { return CountOf(ViewOf(info).Polygon(polygon).points); },
    .vertex = [](MeshInfo* info, QZPol* polygon,
                 std::int32_t i) { return PointHandle(ViewOf(info).Polygon(polygon).points.at(i)); },
    .polygonTag = Tag,
    .mapValue = MapValue,
    .basePolygonNormal = FaceNormal<Space::Base>,
    .worldPolygonNormal = FaceNormal<Space::World>,
    .baseVertexNormal = VertexNormal<Space::Base>,
    .worldVertexNormal = VertexNormal<Space::World>,
    .setEventCallback = SetEventCallback,
    .polygonSurface = SurfaceOf};

const Mesh* MeshOf(QZItemID id) {
    const Item* item = FindItem(id);
    return item ? item->mesh.get() : nullptr;
}

const char* FileName(QZItemID id) {
    const Item* item = FindItem(id);
    return item && item->file ? item->file->c_str() : nullptr;
}

MeshInfo* MeshInfoOf(QZItemID id, MeshStage stage) {
    const Item* item = FindItem(id);
    if (!item || !item->mesh || (stage == MeshStage::Frozen && !item->mesh->hasFrozenStage)) return nullptr;
    // The placement is worked out for the time of this call, so an info kept while time moves on
    // still shows the old one.
    return HandOutMeshInfo(item->mesh, item->PlacementAt(CurrentTime().time), id);
}

std::uint32_t Flags(QZItemID id) {
    const Mesh* mesh = MeshOf(id);
    if (!mesh) return ObjectInfo::kRigid;
    // Both flags can be set: a subpatch mesh that nothing deforms is also rigid, while a deformed
    // mesh without subpatches gives 0.
    return (mesh->subpatch ? ObjectInfo::kSubpatch : 0) | (mesh->deformed.empty() ? ObjectInfo::kRigid : 0);
}

constexpr ObjectInfo kObjectInfo{
    .fileName = FileName,
    .pointCount = [](QZItemID id) { return MeshOf(id) ? CountOf(MeshOf(id)->points) : 0; },
    .polygonCount = [](QZItemID id) { return MeshOf(id) ? CountOf(MeshOf(id)->polygons) : 0; },
    .meshInfo = MeshInfoOf,
    .flags = Flags};

const Offer objectInfo{kObjectInfo, Needs::Scene};

}  // namespace

MeshInfo* HandOutMeshInfo(std::shared_ptr<Mesh> mesh, const Placement& placement, QZItemID item) {
    auto* const view = HandOut<View>();
    if (!view) return nullptr;
    view->info = kMeshInfo;
    // The table is copied with no `self`, so this must be set before the info is used.
    view->info.self = view;
    view->mesh = std::move(mesh);
    view->placement = placement;
    // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled, (1, 1,
    // 0) becomes (0.5, 1, 0), still at right angles to the stretched edge (2, -1, 0).
    view->normalToWorld = Transposed(Inverse(placement.axes));
    view->item = item;
    return &view->info;
}

void SendMeshEvent(QZItemID item, MeshEvent event) {
    // A callback may release other mesh infos, or take their callbacks away.
    for (const Listener& listener : listeners->Of(item)) {
        // The list may have changed since the copy was made. A callback set during this loop waits
        // for the next event.
        if (listeners->Has(listener)) listener.callback(listener.data, nullptr, event);
    }
}

}  // namespace standin
