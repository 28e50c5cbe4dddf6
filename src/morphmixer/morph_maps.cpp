/*
 * Builds a fresh morph table from the mesh layer that an item shows. The item's name leads to an
 * object and a layer, in which the scene's morph and spot maps are looked up by name. The host
 * lists maps for the whole scene, so a map becomes a morph only if this layer has it and it holds
 * a value there.
 */
#include "morphmixer/morph_maps.h"

#include <utility>

#include "morphmixer/services.h"
#include "support/mesh_view.h"
#include "support/text.h"

namespace satchel::morphmixer {
namespace {

// Also the order of the morphs in a new table: those of the first type precede those of the
// second.
constexpr VertexMapType kMixedTypes[] = {VertexMapType::Morph, VertexMapType::Spot};

/// "Box (2)" is a clone of "Box".
std::string_view WithoutCloneNumber(std::string_view name) {
    const std::size_t opening = name.find('(');
    if (!name.ends_with(')') || opening == std::string_view::npos) return name;
    name = name.substr(0, opening);
    if (name.ends_with(' ')) name.remove_suffix(1);
    return name;
}

std::int32_t FindObject(std::string_view name) {
    const std::int32_t count = services.objects->count();
    // A sole object is taken whatever its name.
    if (count == 1) return 0;
    for (std::int32_t object = 0; object < count; ++object) {
        if (OrEmpty(services.objects->userName(object)) == name) return object;
    }
    return kNone;
}

/// The first layer stands in for one that is not found.
std::int32_t FindLayer(std::int32_t object, std::string_view name) {
    for (std::int32_t layer = 0, count = services.objects->layerCount(object); layer < count; ++layer) {
        const char* const given = services.objects->layerName(object, layer);
        // A layer without a name answers to "Layer" and its number counted from 1, so index 2 is
        // "Layer3".
        if (given ? name == given : name == Format("Layer%d", layer + 1)) return layer;
    }
    return 0;
}

MeshView LayerShownBy(std::string_view itemName) {
    const std::string_view name = WithoutCloneNumber(itemName);
    // "Head:Eyes" means layer "Eyes" of object "Head". Without a colon the whole name is the
    // object's, and the first layer is used.
    const std::size_t colon = name.find(':');
    const std::int32_t object = FindObject(name.substr(0, colon));
    if (object == kNone) return {};
    const std::int32_t layer = colon == std::string_view::npos ? 0 : FindLayer(object, name.substr(colon + 1));
    return MeshView{services.objects->layerMesh(object, layer)};
}

bool HasValues(const MeshView& mesh, MarrowVertexMap* map) {
    MeshInfo* const info = mesh.Get();
    // `selectedMapValue` reads the map chosen here, so this has to come before the scan.
    info->selectMap(info, map);
    return mesh.ScanPoints([info](QZPnt* point) {
        float value[3];
        return info->selectedMapValue(info, point, value);
    });
}

}  // namespace

std::optional<MorphTable> ReadMorphMaps(std::string_view itemName, std::int32_t groupCapacity) {
    const MeshView mesh = LayerShownBy(itemName);
    if (!mesh) return std::nullopt;

    MorphTable table{.GroupCapacity = groupCapacity};
    // Has to precede `AddMorph`, whose groups would otherwise take the index `kOwnGroup`.
    table.ResetOwnGroup(itemName);
    bool sceneHasMaps = false;
    for (const VertexMapType type : kMixedTypes) {
        for (std::int32_t i = 0, count = services.objects->mapCount(type); i < count; ++i) {
            // Set before the layer is asked. Maps found elsewhere in the scene thus give a table
            // without morphs, not nothing.
            sceneHasMaps = true;
            const char* const name = services.objects->mapName(type, i);
            MarrowVertexMap* const map = name ? mesh.Get()->findMap(mesh.Get(), type, name) : nullptr;
            if (map && HasValues(mesh, map)) table.AddMorph(name, type, map);
        }
    }
    return sceneHasMaps ? std::optional{std::move(table)} : std::nullopt;
}

}  // namespace satchel::morphmixer
