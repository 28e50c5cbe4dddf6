#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/scene_objects.h"
#include "standin/mesh/mesh.h"

namespace standin {

struct ObjectLayer {
    std::shared_ptr<Mesh> mesh;
    std::optional<std::string> name{};
};

/// Loads an object for items to show, by sharing the meshes of its layers. An item with any other mesh counts as an
/// object by itself, with the item's name and one unnamed layer.
void AddSceneObject(std::string userName, std::vector<ObjectLayer> layers);
void RemoveSceneObjects();

}  // namespace standin
