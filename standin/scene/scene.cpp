/*
 * Keeps the items, settings, time and selection in one SceneState and answers both the rest of the
 * program and the service records from it. Items lie in a map sorted by ID, with a range of IDs
 * for each type, so every walk by type or parent is a search for the next higher ID that fits.
 * Poses are worked out anew on each request, from the tracks, the modifier and the parents.
 * Records point straight into strings and vectors of the state, so code that replaces those must
 * set the pointers again.
 */
#include "standin/scene/scene.h"

#include <algorithm>
#include <map>

#include "standin/core/host.h"
#include "standin/core/services.h"
#include "standin/scene/envelopes.h"

namespace standin {
namespace {

constexpr QZItemID kIDsPerType = kFirstObjectID;

// A type with the value 2 starts at three times kFirstObjectID. The ranges stay apart as long as a
// type makes no more than kIDsPerType items.
constexpr QZItemID FirstID(ItemType type) { return kFirstObjectID + kIDsPerType * static_cast<QZItemID>(type); }

QZItemID First(ItemType type, QZItemID owner);

struct SceneState {
    std::map<QZItemID, Item> items;
    // Counts the items ever made, not those present, so a removed item's ID is not given out
    // again: after three cameras the next gets offset 3, even if one is gone.
    std::map<ItemType, QZItemID> itemsMade;
    std::string name = "(unnamed)";
    std::optional<std::string> file;
    std::string outputName;
    // Members are initialized in the order of their declaration, so the strings must stand above
    // the record that takes their pointers. The same holds for the selection and interfaceInfo.
    SceneInfo info{.name = name.c_str(),
                   .lastFrame = 30,
                   .frameStep = 1,
                   .framesPerSecond = 30,
                   .renderCamera = [](double) { return First(ItemType::Camera, 0); },
                   .threadCount = Options().threads,
                   .outputName = outputName.c_str()};
    TimeInfo time{};
    // Ends in a 0 that marks the end for readers of the bare pointer. An empty selection is that 0
    // alone.
    std::vector<QZItemID> selection{0};
    InterfaceInfo interfaceInfo{selection.data()};
};

PerHost<SceneState> scene;

// Leaves out `id` itself, which need not exist any more, so a walk can go on from a removed item.
// The answer 0 means none.
template <class Accept>
QZItemID FirstAfter(QZItemID id, const Accept& accept) {
    const auto found = std::find_if(scene->items.upper_bound(id), scene->items.end(),
                                    [&](const auto& entry) { return accept(entry.second); });
    return found == scene->items.end() ? 0 : found->first;
}

template <class Value>
Value FieldOf(QZItemID id, Value Item::*field, Value fallback = {}) {
    const Item* item = FindItem(id);
    return item ? item->*field : fallback;
}

ItemType TypeOf(QZItemID id) { return FieldOf(id, &Item::type, ItemType::None); }

QZItemID First(ItemType type, QZItemID owner) {
    // The search starts one below the range because FirstAfter leaves out its starting point.
    return FirstAfter(FirstID(type) - 1,
                      [&](const Item& item) { return item.type == type && (owner == 0 || item.parent == owner); });
}

QZItemID Next(QZItemID id) {
    return FirstAfter(id, [type = TypeOf(id)](const Item& item) { return item.type == type; });
}

QZItemID NextChild(QZItemID parent, QZItemID previous) {
    return FirstAfter(previous, [&](const Item& item) { return item.parent == parent; });
}

const char* NameOf(QZItemID id) {
    const Item* item = FindItem(id);
    return item ? item->name.c_str() : nullptr;
}

// Position, rotation and scaling are relative to the parent. Except for the pivot, the rest comes
// from the placement, which includes all parents. Each call evaluates the tracks and the modifier
// again.
Vec ParamOf(const Item& item, ItemParam param, double time) {
    switch (param) {
        case ItemParam::Position: return item.PoseAt(time).position;
        case ItemParam::Rotation: return item.PoseAt(time).rotation;
        case ItemParam::Scaling: return item.PoseAt(time).scaling;
        case ItemParam::Pivot: return item.pivot;
        case ItemParam::Right: return item.PlacementAt(time).axes[0];
        case ItemParam::Up: return item.PlacementAt(time).axes[1];
        case ItemParam::Forward: return item.PlacementAt(time).axes[2];
        case ItemParam::WorldPosition: return item.PlacementAt(time).position;
        case ItemParam::WorldRight: return Inverse(item.PlacementAt(time).axes)[0];
        case ItemParam::WorldUp: return Inverse(item.PlacementAt(time).axes)[1];
        case ItemParam::WorldForward: return Inverse(item.PlacementAt(time).axes)[2];
    }
    return {};
}

void Param(QZItemID id, ItemParam param, double time, double out[3]) {
    const Item* item = FindItem(id);
    (item ? ParamOf(*item, param, time) : Vec{}).Store(out);
}

constexpr ItemInfo kItemInfo{.first = First,
                             .next = Next,
                             .firstChild = [](QZItemID parent) { return NextChild(parent, 0); },
                             .nextChild = NextChild,
                             .parent = [](QZItemID id) { return FieldOf(id, &Item::parent); },
                             .type = TypeOf,
                             .name = NameOf,
                             .param = Param,
                             .channelGroup = [](QZItemID id) { return FieldOf(id, &Item::channels); }};

void Blur(QZItemID camera, std::int32_t frame, CameraBlur* out) {
    // Frame 60 at 30 a second opens at 2 seconds, and a blur length of 0.02 closes it at 2.02. An
    // unknown camera has length 0.
    const double open = frame / scene->info.framesPerSecond;
    const double length = FieldOf(camera, &Item::blurLength);
    *out = {open, open + length, length};
}

constexpr CameraInfo kCameraInfo{
    .blurMode = [](QZItemID camera) { return FieldOf(camera, &Item::blurMode); },
    .blur = Blur,
    .flags = [](QZItemID camera) { return FieldOf(camera, &Item::limitedRegion) ? CameraInfo::kLimitedRegion : 0; }};

constexpr LightInfo kLightInfo{[](QZItemID light) { return FieldOf(light, &Item::lightType, LightType::Point); }};

const Offer lightInfo{kLightInfo, Needs::Scene};
const Offer itemInfo{kItemInfo, Needs::Scene};
const Offer cameraInfo{kCameraInfo, Needs::Scene};
const Offer sceneInfo{SceneInfo::kName, Needs::Scene, [] { return &scene->info; }};
const Offer timeInfo{TimeInfo::kName, Needs::Scene, [] { return &scene->time; }};
const Offer interfaceInfo{InterfaceInfo::kName, Needs::Interface, [] { return &scene->interfaceInfo; }};

}  // namespace

Pose Item::PoseAt(double time) const {
    Pose pose{position.At(time), rotation.At(time), scaling.At(time)};
    // The test is needed because calling an empty std::function throws.
    if (modifier) modifier(time, pose);
    return pose;
}

// Points are rows multiplied from the left, so the item's own axes come first and the parent's
// after. Under an unturned parent at x = 10 with scaling 2, a child at x = 1 lands at 1 * 2 + 10 =
// 12. The recursion ends at an item whose parent is not found, so the chain of parents must not
// form a loop.
Placement Item::PlacementAt(double time) const {
    const Pose pose = PoseAt(time);
    const Matrix turn = RotationMatrix(pose.rotation);
    const Matrix axes{turn[0] * pose.scaling.x, turn[1] * pose.scaling.y, turn[2] * pose.scaling.z};
    const Item* const above = FindItem(parent);
    if (!above) return {axes, pose.position, pivot};
    const Placement outer = above->PlacementAt(time);
    return {axes * outer.axes, pose.position * outer.axes + outer.position, pivot};
}

Item& AddItem(ItemType type, std::string name) {
    const QZItemID id = FirstID(type) + scene->itemsMade[type]++;
    Item& item = scene->items[id];
    item.id = id;
    item.type = type;
    // Must come before the name is moved away in the next step.
    item.channels = AddHostGroup(nullptr, name);
    item.name = std::move(name);
    return item;
}

void RemoveItem(QZItemID id) {
    // An unknown ID throws here, before anything has changed. The group goes first because the
    // item holds the pointer to it.
    DetachGroup(scene->items.at(id).channels);
    scene->items.erase(id);
    // Erasing moves no storage, so the pointer in interfaceInfo stays good.
    std::erase(scene->selection, id);
    for (auto& entry : scene->items) {
        if (entry.second.parent == id) entry.second.parent = 0;
    }
}

void RenameItem(QZItemID id, std::string name) {
    Item& item = scene->items.at(id);
    item.channels->name = name;
    item.name = std::move(name);
}

Item* FindItem(QZItemID id) {
    const auto found = scene->items.find(id);
    return found == scene->items.end() ? nullptr : &found->second;
}

std::vector<Item*> Items(ItemType type) {
    std::vector<Item*> items = AllItems();
    std::erase_if(items, [type](const Item* item) { return item->type != type; });
    return items;
}

std::vector<Item*> AllItems() {
    std::vector<Item*> items;
    for (auto& entry : scene->items) items.push_back(&entry.second);
    return items;
}

void ReplaceItems(std::vector<Item> items) {
    for (const Item* item : AllItems()) DetachGroup(item->channels);
    scene->items.clear();
    scene->itemsMade.clear();
    SelectItems({});
    for (Item& item : items) {
        QZItemID& made = scene->itemsMade[item.type];
        // Lifts the counter past the IDs brought along, so that AddItem cannot give one out twice:
        // an item at offset 4 makes it at least 5.
        made = std::max(made, item.id - FirstID(item.type) + 1);
        item.channels = AddHostGroup(nullptr, item.name);
        scene->items.emplace(item.id, std::move(item));
    }
}

SceneInfo& Scene() { return scene->info; }

void NameScene(std::string name, std::optional<std::string> file, std::string outputName) {
    scene->name = std::move(name);
    scene->file = std::move(file);
    scene->outputName = std::move(outputName);
    // Moving new text into a string can change its buffer, so all three pointers are taken afresh.
    scene->info.name = scene->name.c_str();
    scene->info.fileName = scene->file ? scene->file->c_str() : nullptr;
    scene->info.outputName = scene->outputName.c_str();
}

const TimeInfo& CurrentTime() { return scene->time; }

void SetTime(double time) {
    scene->time = {time, static_cast<std::int32_t>(std::lround(time * scene->info.framesPerSecond))};
}

void SelectItems(std::vector<QZItemID> items) {
    scene->selection = std::move(items);
    // The 0 goes in before the pointer is taken, as push_back may move the storage.
    scene->selection.push_back(0);
    scene->interfaceInfo.selectedItems = scene->selection.data();
}

std::vector<QZItemID> SelectedItems() { return {scene->selection.begin(), scene->selection.end() - 1}; }

}  // namespace standin
