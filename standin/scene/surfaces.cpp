/*
 * Finds and edits the surfaces of meshes, and finds objects by name or file. A mesh owns its
 * surfaces by name, and they come into being when somebody asks for them or a polygon uses them.
 * Numeric values and images set on a channel wait in `edited` until
 * SurfSyncStandardMaterialChannel moves them into the material, which is what Value reads.
 */
#include "standin/scene/surfaces.h"

#include <mutex>

#include "standin/core/files.h"
#include "standin/core/host.h"
#include "standin/core/lists.h"
#include "standin/core/memory.h"
#include "standin/core/services.h"
#include "standin/mesh/mesh.h"
#include "standin/scene/clips.h"

struct SurfaceList {
    std::shared_ptr<standin::Mesh> mesh;
};

standin::Vec HostSurface::Value(SurfaceChannel channel, standin::Vec unset) const {
    const auto found = material.find(channel);
    return found == material.end() ? unset : found->second.value;
}

namespace standin {
namespace {

// The mutex guards the adding of surfaces to a mesh. The answer keeps the last list handed out, so
// its pointer holds only until the next call of List.
struct Surfaces {
    std::mutex mutex;
    std::vector<HostSurface*> answer;
};

PerHost<Surfaces> surfaces;

/// All of the object's surfaces when `name` is null.
HostSurface* const* List(QZItemID object, const char* name) {
    const Item* const item = FindItem(object);
    if (!item || !item->mesh) return nullptr;
    auto& answer = surfaces->answer = SurfacesOf(*item->mesh);
    if (name) std::erase_if(answer, [name](const HostSurface* surface) { return surface->name != name; });
    // The null ends the list for callers. It also makes front() valid when nothing matched, and a
    // null in front then becomes a null answer.
    answer.push_back(nullptr);
    return answer.front() ? answer.data() : nullptr;
}

constexpr SurfaceFuncs kSurfaceFuncs{
    .byName = List, .byObject = [](QZItemID object) { return List(object, nullptr); }, .name = SurfName};

const Offer surfaceFuncs{kSurfaceFuncs};

struct LayeredObject final : Tracked, QZLayeredObject {
    SurfaceList* Surfaces() override { return &list; }

    // Shares the mesh, so the list stays usable even if the item is removed or gets another mesh.
    SurfaceList list;
};

template <class Accept>
QZLayeredObject* FirstObject(const Accept& accept) {
    for (const Item* item : Items(ItemType::Object)) {
        if (!item->mesh || !accept(*item)) continue;
        auto* const object = Keep<LayeredObject>();
        object->list.mesh = item->mesh;
        return object;
    }
    return nullptr;
}

/// Whether there is memory for an edit.
bool CanEdit() {
    // If FailToCheckpoint returns, the edit is refused and the caller leaves the surface
    // untouched.
    if (!AllocationFault().Strikes()) return true;
    FailToCheckpoint();
    return false;
}

}  // namespace

HostSurface& SurfaceNamed(Mesh& mesh, const std::string& name) {
    const std::lock_guard lock{surfaces->mutex};
    const auto [entry, isNew] = mesh.surfaces.try_emplace(name);
    // Only a new surface needs its name. An existing one comes back with its settings as they are.
    if (isNew) entry->second.name = name;
    return entry->second;
}

std::vector<HostSurface*> SurfacesOf(Mesh& mesh) {
    // First makes sure that every surface named by a polygon exists. Surfaces that no polygon uses
    // are listed as well.
    for (int polygon = 0; polygon < std::ssize(mesh.polygons); ++polygon) SurfaceNamed(mesh, mesh.SurfaceName(polygon));
    std::vector<HostSurface*> all;
    for (auto& entry : mesh.surfaces) all.push_back(&entry.second);
    return all;
}

}  // namespace standin

using namespace standin;

QZLayeredObject* QZSceneObjects::FindFileName(const char* file, bool wholePath) {
    return FirstObject([&](const Item& item) {
        return item.file &&
               (FilePathsEqual(item.file->c_str(), file) || (!wholePath && FileNameOf(*item.file) == file));
    });
}

QZLayeredObject* QZSceneObjects::Find(const char* name) {
    return FirstObject([name](const Item& item) { return item.name == name; });
}

// Counting adds surfaces that polygons name but the mesh lacks. SurfByIndex does not, so count
// before going through the indices.
std::int32_t SurfCount(SurfaceList* list) { return CountOf(SurfacesOf(*list->mesh)); }

HostSurface* SurfByIndex(SurfaceList* list, std::int32_t index) {
    auto& all = list->mesh->surfaces;
    return index >= 0 && index < std::ssize(all) ? &std::next(all.begin(), index)->second : nullptr;
}

const char* SurfName(HostSurface* surface) { return surface->name.c_str(); }

HostSurface* SurfCreate(SurfaceList* list, const char* name, std::uint32_t) {
    return CanEdit() ? &SurfaceNamed(*list->mesh, name) : nullptr;
}

HostTexture* SurfChanTex(HostSurface* surface, SurfaceChannel channel) {
    const auto found = surface->textures.find(channel);
    return found == surface->textures.end() ? nullptr : &found->second;
}

void SurfChanSetFlt(HostSurface* surface, SurfaceChannel channel, const double* value, bool, bool) {
    if (CanEdit()) {
        // The base color reads three numbers from `value`, every other channel just one.
        surface->edited[channel].value = channel == SurfaceChannel::BaseColor ? Vec::From(value) : Vec{*value};
    }
}

void SurfChanSetInt(HostSurface* surface, SurfaceChannel channel, std::int32_t value, bool) {
    if (!CanEdit()) return;
    // Channels from kTextureChannelCount on take the number as their value. Below it only
    // kChannelTextured has an effect: it puts an empty texture in place of any earlier one, at
    // once and without a sync.
    if (static_cast<std::int32_t>(channel) >= kTextureChannelCount) {
        surface->edited[channel].value = {static_cast<double>(value)};
    } else if (value == kChannelTextured) {
        surface->textures[channel] = {};
    }
}

void SurfChanSetImg(HostSurface* surface, SurfaceChannel channel, st_ClipObject* clip) {
    if (Alive(clip) && CanEdit()) surface->edited[channel].image = clip;
}

void SurfSyncStandardMaterialChannel(HostSurface* surface, SurfaceChannel channel) {
    // Extracting the edit uses it up, so a second sync without a new edit changes nothing. The
    // whole channel is replaced, value and image together.
    if (const auto edit = surface->edited.extract(channel)) surface->material[channel] = edit.mapped();
}

MarrowVertexMap* VMapFind(const char* name, VertexMapType type, std::int32_t, std::uint32_t) {
    // With several matches the object with the lowest ID wins.
    for (const Item* item : Items(ItemType::Object)) {
        if (MarrowVertexMap* const map = item->mesh ? item->mesh->FindMap(type, name) : nullptr) return map;
    }
    return nullptr;
}
