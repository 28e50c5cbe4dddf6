#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/items.h"
#include "host/scene.h"
#include "standin/scene/particles.h"
#include "standin/scene/track.h"

namespace standin {

struct Mesh;

/// Relative to the parent.
struct Pose {
    Vec position;
    Vec rotation;
    Vec scaling{1, 1, 1};
};

/// Changing an item sends no event. Whoever changes it announces that, with `SendMasterEvent`. A field that is scene
/// data, here or in a mesh, is also listed in scene_files.cpp.
struct Item {
    QZItemID id = 0;
    ItemType type = ItemType::None;
    std::string name;
    QZItemID parent = 0;
    Track position;
    Track rotation;
    Track scaling{1, 1, 1};
    Vec pivot;
    /// Has the last word on the pose, as a motion handler does.
    std::function<void(double time, Pose&)> modifier;
    EnvGroup* channels = nullptr;  ///< A top-level group with the item's name.

    // Objects.
    std::shared_ptr<Mesh> mesh;
    std::optional<std::string> file;
    std::list<ParticleSystem> particles;

    // Lights.
    LightType lightType = LightType::Point;

    // Cameras.
    BlurMode blurMode = BlurMode::Off;
    double blurLength = 0;
    bool limitedRegion = false;

    Pose PoseAt(double time) const;
    Placement PlacementAt(double time) const;
};

/// The item gets the next ID of its type. The reference lasts until the item is removed.
Item& AddItem(ItemType type, std::string name);
/// It leaves the selection, and its children lose their parent.
void RemoveItem(QZItemID id);
void RenameItem(QZItemID id, std::string name);
/// Null when there is none.
Item* FindItem(QZItemID id);
/// In the order of their IDs.
std::vector<Item*> Items(ItemType type);
std::vector<Item*> AllItems();
/// Removes every item and the selection, and puts in items that bring their IDs with them.
void ReplaceItems(std::vector<Item> items);

/// The record that "QZ Scene Info 11" hands out: frames 0 to 30 at 30 a second. The first camera renders.
SceneInfo& Scene();
/// Sets the texts of that record. A scene that was never saved has no file.
void NameScene(std::string name, std::optional<std::string> file, std::string outputName = {});

const TimeInfo& CurrentTime();
void SetTime(double time);

void SelectItems(std::vector<QZItemID> items);
std::vector<QZItemID> SelectedItems();

}  // namespace standin
