/*
 * Saves and loads objects and scenes as binary files, and offers this as commands that take one
 * text and report success. An Archive runs through one list of fields in either direction, so the
 * order of that list is the file format. A scene is first copied into a StoredScene, whose paths
 * can then be changed without touching the live items. Loading goes the other way: read, resolve
 * paths, fetch the meshes from their own files, and only then replace the live scene.
 */
#include "standin/scene/scene_files.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "standin/core/blocks.h"
#include "standin/core/commands.h"
#include "standin/core/files.h"
#include "standin/core/platform.h"
#include "standin/core/topics.h"
#include "standin/mesh/mesh.h"
#include "standin/scene/clips.h"
#include "standin/scene/scene_objects.h"

namespace standin {
namespace {

// These marks come first in a file, and ReadFile turns down a file that starts with another.
constexpr std::uint32_t kObjectFile = FourCC("OBJ1");
constexpr std::uint32_t kSceneFile = FourCC("SCN1");

using ClipFiles = std::pair<std::string, std::vector<std::string>>;

// The output name has a string of its own because SceneInfo holds only a pointer to it, which
// would mean nothing in a file.
struct StoredScene {
    SceneInfo info{};
    std::string outputName;
    std::vector<ClipFiles> clips;
    std::vector<Item> items;
};

/// Carries values to bytes or back, so that one list of fields serves both ways. Reading past the end throws.
class Archive {
public:
    // An archive made without bytes writes. One made from bytes reads, even if there are none.
    Archive() = default;
    explicit Archive(Bytes bytes) : bytes_{std::move(bytes)}, reading_{true} {}

    const Bytes& Result() const { return bytes_; }

    template <class... Values>
    void operator()(Values&... values) {
        (Carry(values), ...);
    }

private:
    void Carry(Vec& v) { (*this)(v.x, v.y, v.z); }
    void Carry(Track& track) { (*this)(track.keys); }
    void Carry(ParticleBuffer& buffer) { (*this)(buffer.data, buffer.values); }
    void Carry(ParticleSystem& system) { (*this)(system.buffers); }
    void Carry(MeshPolygon& polygon) { (*this)(polygon.points, polygon.type, polygon.tags); }
    void Carry(MarrowVertexMap& map) { (*this)(map.type, map.name, map.values); }
    void Carry(TextureLayer& layer) { (*this)(layer.values, layer.image, layer.uvMap, layer.item, layer.weightMap); }
    void Carry(HostTexture& texture) { (*this)(texture.layers); }
    void Carry(HostSurface::Channel& channel) { (*this)(channel.value, channel.image); }
    void Carry(HostSurface& surface) { (*this)(surface.name, surface.material, surface.textures); }
    void Carry(Mesh& m) { (*this)(m.points, m.polygons, m.maps, m.subpatch, m.hasFrozenStage, m.surfaces); }
    // The modifier and the channel group are not carried. ReplaceItems gives each loaded item a
    // new group.
    void Carry(Item& item) {
        (*this)(item.id, item.type, item.name, item.parent, item.position, item.rotation, item.scaling, item.pivot,
                item.file, item.mesh, item.particles, item.lightType, item.blurMode, item.blurLength,
                item.limitedRegion);
    }
    void Carry(StoredScene& scene) {
        SceneInfo& info = scene.info;
        (*this)(info.firstFrame, info.lastFrame, info.frameStep, info.framesPerSecond, info.limitedRegion,
                scene.outputName, scene.clips, scene.items);
    }

    /// By its name in the scene.
    void Carry(st_ClipObject*& clip) {
        std::string name = clip ? clip->name : "";
        Carry(name);
        // The clip must already exist when its name is read, which is why LoadScene adds the clips
        // before its second reading.
        if (reading_) clip = FindClip(name);
    }

    template <class First, class Second>
    void Carry(std::pair<First, Second>& pair) {
        (*this)(pair.first, pair.second);
    }

    template <class Key, class Value>
    void Carry(std::map<Key, Value>& map) {
        // The keys inside a map are const and cannot be read into, so the entries pass through a
        // vector of pairs.
        std::vector<std::pair<Key, Value>> entries{map.begin(), map.end()};
        Carry(entries);
        if (reading_) map = {entries.begin(), entries.end()};
    }

    void Carry(std::optional<std::string>& text) {
        // The flag goes first and decides, in both directions, whether a text follows.
        if (Carried(text.has_value())) Carry(reading_ ? text.emplace() : *text);
    }

    void Carry(std::shared_ptr<Mesh>& mesh) {
        // Each pointer carries a full mesh, so items that shared one mesh before saving have
        // separate copies after loading.
        if (Carried(mesh != nullptr)) Carry(*(reading_ ? mesh = std::make_shared<Mesh>() : mesh));
    }

    template <class Value>
    void Carry(Value& value) {
        // Anything that can be resized is carried as a 64-bit count and then its elements. The
        // rest is copied as it lies in memory, so its size and byte order are those of the
        // machine.
        if constexpr (requires { value.resize(0); }) {
            const std::uint64_t size = Carried<std::uint64_t>(value.size());
            // Each element takes at least one byte, so a count above the bytes left must be wrong.
            // A count of 1,000,000 with 200 bytes to go throws here instead of allocating.
            if (reading_) value.resize(Available(size));
            for (auto& element : value) Carry(element);
        } else if (reading_) {
            // A class without its own Carry fails to compile here instead of being copied as raw
            // bytes.
            static_assert(std::is_scalar_v<std::remove_extent_t<Value>>);
            std::memcpy(&value, bytes_.data() + cursor_, Available(sizeof value));
            cursor_ += sizeof value;
        } else {
            bytes_.resize(bytes_.size() + sizeof value);
            std::memcpy(&bytes_[bytes_.size() - sizeof value], &value, sizeof value);
        }
    }

    // Gives back the value itself when writing and the stored one when reading, so callers can
    // branch on the result without asking for the direction.
    template <class Value>
    Value Carried(Value value) {
        Carry(value);
        return value;
    }

    std::size_t Available(std::size_t count) const {
        // The cursor never passes the end, so the subtraction cannot wrap, whereas adding a huge
        // count to the cursor could.
        if (count > bytes_.size() - cursor_) throw std::out_of_range{"The file ends early"};
        return count;
    }

    Bytes bytes_;
    std::size_t cursor_ = 0;
    bool reading_ = false;
};

template <class Content>
bool WriteFile(const std::string& file, std::uint32_t kind, Content& content) {
    Archive out;
    out(kind, content);
    // A failure to make the folder is not reported by itself, since writing the file then fails
    // too.
    std::error_code ignored;
    std::filesystem::create_directories(PathFromHost(file).parent_path(), ignored);
    return WriteBytes(PathFromHost(file), out.Result());
}

template <class Content>
std::unique_ptr<Content> ReadFile(const std::string& file, std::uint32_t kind) {
    // A file that cannot be read counts as empty, so the first value throws and the result is
    // null, as for a file cut short.
    Archive in{ReadBytes(PathFromHost(file)).value_or(Bytes{})};
    auto content = std::make_unique<Content>();
    try {
        std::uint32_t found = 0;
        in(found);
        if (found != kind) return nullptr;
        in(*content);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
    return content;
}

void ChangePaths(StoredScene& scene, std::string (*change)(const std::string&)) {
    for (ClipFiles& clip : scene.clips) std::ranges::transform(clip.second, clip.second.begin(), change);
    for (Item& item : scene.items) {
        if (item.file) item.file = change(*item.file);
    }
}

bool ReadMesh(Item& object, const std::string& file) {
    std::shared_ptr mesh = ReadFile<Mesh>(file, kObjectFile);
    if (!mesh) return false;
    // The object changes only once the whole mesh has been read, so a failure leaves it as it was.
    object.mesh = std::move(mesh);
    object.file = file;
    return true;
}

bool ReadMeshes(std::vector<Item>& items) {
    return std::ranges::all_of(items, [](Item& item) { return !item.file || ReadMesh(item, *item.file); });
}

bool SelectItem(const std::string& hexadecimal) {
    // "1F" selects item 31. Text without hexadecimal digits gives 0. When no item is found the
    // selection stays as it is.
    const QZItemID id = std::strtoull(hexadecimal.c_str(), nullptr, 16);
    if (FindItem(id)) SelectItems({id});
    return FindItem(id) != nullptr;
}

bool ChangeContentDirectory(const std::string& directory) {
    if (FileTestType(directory.c_str()) != FileType::Directory) return false;
    SetContentDirectory(directory);
    return true;
}

bool ReplaceWithObject(const std::string& file) {
    // Only the first selected item counts, and it must be an object.
    Item* const object = SelectedItems().empty() ? nullptr : FindItem(SelectedItems().front());
    if (!object || object->type != ItemType::Object || !ReadMesh(*object, file)) return false;
    SendMasterEvent(MasterEventMeshChange, object->id);
    return true;
}

bool SaveAllObjects(const std::string&) {
    // Objects without a file are passed over. The first one that fails to save ends the run.
    return std::ranges::all_of(Items(ItemType::Object),
                               [](Item* object) { return !object->file || SaveObject(*object, *object->file); });
}

const Command kCommands[] = {{"SelectItem", SelectItem},
                             {"ContentDirectory", ChangeContentDirectory},
                             {"ReplaceWithObject", ReplaceWithObject},
                             {"SaveAllObjects", SaveAllObjects},
                             {"SaveSceneAs", SaveScene},
                             {"LoadScene", LoadScene}};

}  // namespace

bool SaveObject(Item& object, const std::string& file) {
    if (!object.mesh || !WriteFile(file, kObjectFile, *object.mesh)) return false;
    object.file = file;
    return true;
}

bool SaveScene(const std::string& file) {
    StoredScene scene{Scene(), Scene().outputName};
    for (const st_ClipObject* clip : Clips()) scene.clips.emplace_back(clip->name, clip->files);
    for (const Item* item : AllItems()) {
        scene.items.push_back(*item);
        // Such a mesh is read back from the object's own file, which saving the scene does not
        // write. Changes to it are kept by SaveObject.
        if (item->file) scene.items.back().mesh = nullptr;
    }
    ChangePaths(scene, ContentReference);
    if (!WriteFile(file, kSceneFile, scene)) return false;
    NameScene(FileNameOf(file), file, scene.outputName);
    return true;
}

bool LoadScene(const std::string& file) {
    const auto read = [&file] {
        auto scene = ReadFile<StoredScene>(file, kSceneFile);
        if (scene) ChangePaths(*scene, ContentPath);
        return scene && ReadMeshes(scene->items) ? std::move(scene) : nullptr;
    };
    // The first reading is a trial, and yields the clips that the surfaces of the second will find.
    const auto trial = read();
    if (!trial) return false;
    // Goes out while the old scene is still whole, and only after the trial has shown that
    // everything can be read.
    SendMasterEvent(MasterEventTeardown);
    RemoveClips();
    for (const auto& [name, files] : trial->clips) AddClip(name, files);
    const auto scene = read();
    if (!scene) return false;

    RemoveSceneObjects();
    ReplaceItems(std::move(scene->items));
    SceneInfo& info = Scene();
    // The settings are copied one by one because the live record also holds the render camera
    // function, the thread count and text pointers, none of which are in the file.
    info.firstFrame = scene->info.firstFrame;
    info.lastFrame = scene->info.lastFrame;
    info.frameStep = scene->info.frameStep;
    info.framesPerSecond = scene->info.framesPerSecond;
    std::ranges::copy(scene->info.limitedRegion, info.limitedRegion);
    NameScene(FileNameOf(file), file, scene->outputName);
    // Comes last, so that listeners find the finished scene.
    SendMasterEvent(MasterEventRefreshAll);
    return true;
}

}  // namespace standin
