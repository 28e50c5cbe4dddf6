/*
 * Lets a modelling command change a mesh through a table of callbacks. RunModellingCommand sets
 * the current mesh and activates the command, which calls BeginEdit for an edit. Writes go to the
 * edit's own copy while queries read the current mesh, and End moves the copy over that mesh if
 * the command reports no error. Removals are only noted until End, so handles keep their meaning
 * while the edit is open.
 */
#include "standin/mesh/mesh_edit.h"

#include <set>

#include "standin/core/host.h"
#include "standin/core/ledger.h"
#include "standin/core/servers.h"

namespace standin {
namespace {

struct Edit : Tracked {
    static constexpr const char* kKind = "mesh edit";

    MeshEdit record{};
    Mesh changed;
    std::set<int> movedPoints;
    std::set<int> removedPoints;

    // These hold the answers of PointInfo and PolygonInfo, so a returned pointer shows new
    // contents after the next call of the same query. `corners` backs the handle array inside
    // `polygon`.
    EditPoint point{};
    EditPolygon polygon{};
    std::vector<QZPnt*> corners;
};

struct Modeller {
    Mesh* mesh = nullptr;  ///< While a command runs.
    Edit* edit = nullptr;  ///< The one that is open.
};

PerHost<Modeller> modeller;

/// Null, and a violation, for an edit that has ended.
Edit* Open(void* state) {
    auto* const edit = static_cast<Edit*>(state);
    return Alive(edit) ? edit : nullptr;
}

/// Closes the gaps, so that later points get other handles.
void RemovePoints(Mesh& mesh, const std::set<int>& removed) {
    const auto renumbered = [&](int point) {
        // Subtracts the number of removed points below this one: with 2 and 5 removed, point 3
        // becomes 2 and point 6 becomes 4.
        return point - static_cast<int>(std::distance(removed.begin(), removed.lower_bound(point)));
    };
    // Goes from the highest index down, since each erase shifts the points after it and would
    // spoil the higher indices still to come.
    for (auto point = removed.rbegin(); point != removed.rend(); ++point) {
        mesh.points.erase(mesh.points.begin() + *point);
    }
    for (MeshPolygon& polygon : mesh.polygons) {
        for (int& point : polygon.points) {
            if (removed.contains(point)) Violation("a point was removed that a polygon uses");
            point = renumbered(point);
        }
    }
    for (MarrowVertexMap& map : mesh.maps) {
        // The keys change, so the table is emptied and refilled from its old contents; values of
        // removed points are dropped.
        for (auto& [point, value] : std::exchange(map.values, {})) {
            if (!removed.contains(point)) map.values[renumbered(point)] = std::move(value);
        }
    }
}

void End(void* state, std::int32_t error, std::int32_t /*selection*/) {
    auto* const edit = static_cast<Edit*>(state);
    // An edit that cannot be taken back, such as one ended before, stops here and leaves the mesh
    // alone.
    if (!TakeBack(edit)) return;
    modeller->edit = nullptr;
    // Runs before the error is looked at, so a removed point still in use is reported even when
    // the changes are then thrown away.
    RemovePoints(edit->changed, edit->removedPoints);
    if (error == 0) *modeller->mesh = std::move(edit->changed);
}

const EditPoint* PointInfo(void* state, QZPnt* point) {
    Edit* const edit = Open(state);
    if (!edit) return nullptr;
    // Reads the current mesh, so a moved point still shows its old position, and a point added in
    // this edit cannot be queried yet.
    modeller->mesh->points.at(IndexOf(point)).Store(edit->point.position);
    return &edit->point;
}

const EditPolygon* PolygonInfo(void* state, QZPol* handle) {
    Edit* const edit = Open(state);
    if (!edit) return nullptr;
    const MeshPolygon& polygon = modeller->mesh->polygons.at(IndexOf(handle));
    edit->corners.clear();
    for (const int point : polygon.points) edit->corners.push_back(PointHandle(point));
    edit->polygon = {handle, static_cast<std::int32_t>(edit->corners.size()), edit->corners.data(), polygon.type};
    return &edit->polygon;
}

std::int32_t ScanPolygons(void* state, EditScanFunc visit, void* data, EditLayers /*layers*/) {
    // The visitor may end the edit, so it is checked again before each polygon. A nonzero answer
    // stops the scan and is passed on.
    for (std::size_t i = 0; Open(state) && i < modeller->mesh->polygons.size(); ++i) {
        if (const std::int32_t result = visit(data, PolygonInfo(state, PolygonHandle(i)))) return result;
    }
    return 0;
}

QZPnt* AddPoint(void* state, const double position[3]) {
    Edit* const edit = Open(state);
    if (!edit || AllocationFault().Strikes()) return nullptr;
    edit->changed.points.push_back(Vec::From(position));
    // The new point takes the next free index: in a mesh of 8 points the first one added is point
    // 8, even if others are marked for removal.
    return PointHandle(edit->changed.points.size() - 1);
}

void RemovePoint(void* state, QZPnt* point) {
    if (Edit* const edit = Open(state)) edit->removedPoints.insert(IndexOf(point));
}

void MovePoint(void* state, QZPnt* point, const double position[3]) {
    Edit* const edit = Open(state);
    if (!edit) return;
    // Whether a second move would start from the first is for each host to decide.
    if (!edit->movedPoints.insert(IndexOf(point)).second) Violation("a point was moved twice in one edit");
    edit->changed.points.at(IndexOf(point)) = Vec::From(position);
}

void SetPolygonPoints(void* state, QZPol* polygon, std::int32_t count, QZPnt* const* points) {
    Edit* const edit = Open(state);
    if (!edit) return;
    // Replaces the whole corner list but keeps type and tags. The order given decides which side
    // the polygon faces.
    std::vector<int>& corners = edit->changed.polygons.at(IndexOf(polygon)).points;
    corners.clear();
    for (std::int32_t i = 0; i < count; ++i) corners.push_back(IndexOf(points[i]));
}

const char* TagOf(void* state, QZPol* polygon, PolygonTag tag) {
    return Open(state) ? modeller->mesh->polygons.at(IndexOf(polygon)).Tag(tag) : nullptr;
}

void SetTag(void* state, QZPol* polygon, PolygonTag tag, const char* text) {
    // The text is copied into the edit's mesh, so TagOf does not see it until the edit has ended.
    if (Edit* const edit = Open(state)) edit->changed.polygons.at(IndexOf(polygon)).tags[tag] = text;
}

MeshEdit* BeginEdit(std::int32_t /*pointBytes*/, std::int32_t /*polygonBytes*/, EditMode /*mode*/) {
    if (!modeller->mesh || modeller->edit) {
        Violation("a mesh edit was begun outside a command, or while another was open");
        return nullptr;
    }
    Edit* const edit = HandOut<Edit>();
    if (!edit) return nullptr;
    // Set only once the edit exists, so a failed hand-out leaves the way free for another attempt.
    modeller->edit = edit;
    edit->changed = *modeller->mesh;
    edit->record = {edit,        End,       ScanPolygons,     PointInfo, PolygonInfo, AddPoint,
                    RemovePoint, MovePoint, SetPolygonPoints, TagOf,     SetTag};
    return &edit->record;
}

}  // namespace

std::optional<ActivateResult> RunModellingCommand(std::string_view name, Mesh& mesh) {
    CommandSequence record{BeginEdit};
    modeller->mesh = &mesh;
    const auto result = Activate(CommandSequence::kClass, name, CommandSequence::kVersion, &record);
    // Only End moves changes into the mesh, so those of an edit left open are lost.
    if (modeller->edit) {
        Violation("a command left its mesh edit open");
        modeller->edit->MarkReleased();
    }
    *modeller = {};
    return result;
}

}  // namespace standin
