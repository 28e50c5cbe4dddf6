/*
 * Lists the scene's objects for a service: first those loaded with AddSceneObject, then each item
 * whose mesh is in none of them. The list is built anew for every question, so an index holds only
 * while objects and items stay the same. Its texts point into the loaded objects, items and
 * meshes, and last as long as these do.
 */
#include "standin/scene/scene_objects.h"

#include <set>
#include <string_view>

#include "standin/core/host.h"
#include "standin/core/lists.h"
#include "standin/core/services.h"

namespace standin {
namespace {

struct LoadedObject {
    std::string userName;
    std::vector<ObjectLayer> layers;
};

// A list leaves its elements in place, so names already handed out survive further additions,
// until RemoveSceneObjects.
PerHost<std::list<LoadedObject>> loaded;

/// An object as the service lists it. Its texts belong to a loaded object or to an item.
struct ListedObject {
    struct Layer {
        std::shared_ptr<Mesh> mesh;
        const char* name = nullptr;
    };

    const char* userName = nullptr;
    std::vector<Layer> layers;
};

std::vector<ListedObject> Objects() {
    std::vector<ListedObject> objects;
    // The null in the set from the start keeps items without a mesh off the list.
    std::set<const Mesh*> listed{nullptr};
    for (const auto& [userName, layers] : *loaded) {
        objects.push_back({userName.c_str()});
        for (const auto& [mesh, name] : layers) {
            objects.back().layers.push_back({mesh, name ? name->c_str() : nullptr});
            listed.insert(mesh.get());
        }
    }
    for (const Item* item : Items(ItemType::Object)) {
        // Two items that share a mesh count as one object, under the name of the item with the
        // lower ID.
        if (listed.insert(item->mesh.get()).second) objects.push_back({item->name.c_str(), {{item->mesh}}});
    }
    return objects;
}

std::vector<const char*> MapNames(VertexMapType type) {
    std::vector<const char*> names;
    // The views point at names inside the meshes, which outlive the temporary list of objects.
    std::set<std::string_view> listed;
    for (const ListedObject& object : Objects()) {
        for (const ListedObject::Layer& layer : object.layers) {
            if (!layer.mesh) continue;
            for (const MarrowVertexMap& map : layer.mesh->maps) {
                if (map.type == type && listed.insert(map.name).second) names.push_back(map.name.c_str());
            }
        }
    }
    return names;
}

MeshInfo* LayerMesh(std::int32_t object, std::int32_t layer) {
    // Takes its own share of the mesh, as the list it comes from is gone after this line.
    auto mesh = ElementAt(ElementAt(Objects(), object).layers, layer).mesh;
    return mesh ? HandOutMeshInfo(std::move(mesh), {}, 0) : nullptr;
}

constexpr SceneObjects kSceneObjects{
    .count = [] { return CountOf(Objects()); },
    .userName = [](std::int32_t object) { return ElementAt(Objects(), object).userName; },
    .layerCount = [](std::int32_t object) { return CountOf(ElementAt(Objects(), object).layers); },
    .layerName = [](std::int32_t object,
                    std::int32_t layer) { return ElementAt(ElementAt(Objects(), object).layers, layer).name; },
    .layerMesh = LayerMesh,
    .mapCount = [](VertexMapType type) { return CountOf(MapNames(type)); },
    .mapName = [](VertexMapType type, std::int32_t index) { return ElementAt(MapNames(type), index); }};

const Offer sceneObjects{kSceneObjects};

}  // namespace

void AddSceneObject(std::string userName, std::vector<ObjectLayer> layers) {
    loaded->push_back({std::move(userName), std::move(layers)});
}

void RemoveSceneObjects() { loaded->clear(); }

}  // namespace standin
