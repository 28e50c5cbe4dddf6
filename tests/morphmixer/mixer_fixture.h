#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/memory.h"
#include "host/morph_mixer_functions.h"
#include "standin/core/services.h"
#include "standin/drivers/displacement.h"
#include "standin/mesh/mesh.h"
#include "standin/scene/envelopes.h"
#include "tests/harness/test_host.h"

namespace standin {

using testing::ElementsAre;
using testing::IsEmpty;

using Names = std::vector<std::string>;

/// Two points at the origin. Every map moves the first by 1 along x.
inline Mesh MeshWithMaps(const Names& names) {
    Mesh mesh{{{}, {}}};
    for (const std::string& name : names) mesh.maps.push_back({VertexMapType::Morph, name, {{0, {1, 0, 0}}}});
    return mesh;
}

inline Names Numbered(const std::string& prefix, int count, const std::string& suffix = {}) {
    Names names;
    for (int i = 0; i < count; ++i) names.push_back((prefix + std::to_string(i)).append(suffix));
    return names;
}

/// Names that run past their fields of 256 bytes, and the first 255 bytes that the fields keep of them, which end
/// inside a character. Scenes and grouping files hold these bytes. A short name is what a label's field holds after the
/// icon of 17 bytes.
namespace long_names {
inline const std::string kObject = std::string(253, 'o') + "\xE2\x82\xAC" + 'x';
inline const std::string kObjectField = std::string(253, 'o') + "\xE2\x82";
inline const std::string kMap = std::string(254, 'a') + "\xC3\xA9" + 'z';
inline const std::string kMapField = std::string(254, 'a') + "\xC3";
inline const std::string kMapShortName = std::string(238, 'a');
/// Fits its field, but its label does not.
inline const std::string kGroupedMap = "G." + std::string(237, 'b') + "\xC3\xA9" + 'c';
inline const std::string kGroupedShortName = std::string(237, 'b') + "\xC3";
}  // namespace long_names

struct Mixer : Displacement {
    explicit Mixer(Item& object) : Displacement{"QZ_MorphMixer", object.id}, item{object} {}
    Mixer(std::string name, const Names& maps) : Mixer{AddObject(std::move(name), MeshWithMaps(maps))} {}

    /// Null when there is none.
    Envelope* Channel(std::string_view group, std::string_view name) const {
        const EnvGroup* const found = FindGroup({item.name, group});
        return found ? found->FindEnvelope(name) : nullptr;
    }

    Vec PointAt(double time, int point = 0) {
        Deform(item.id, time);
        return item.mesh->deformed.at(point);
    }

    Item& item;
};

using Keys = std::map<double, double>;

inline Keys KeysOf(const Envelope* envelope) {
    Keys keys;
    for (const auto& [time, key] : envelope->keys) keys[time] = key->value;
    return keys;
}

/// What the Global answers, as another plug-in would hold it.
struct Snapshot {
    explicit Snapshot(QZItemID object) { FindService<MorphMixerFunctions>()->getMorphMixerData(object, &data); }
    Snapshot(const Snapshot&) = delete;
    ~Snapshot() {
        if (!data) return;
        FreeHeap(data->Morphs);
        FreeHeap(data->Groups);
        FreeHeap(data);
    }

    /// For each morph, the groups down to it and its full name: "Box/Face/Face.Smile".
    Names Paths() const {
        Names paths;
        for (const MorphSnapshotEntry& morph : std::span(data->Morphs, data->MorphCount)) {
            std::string& path = paths.emplace_back(morph.FullName);
            for (int i = morph.GroupIndex; i != -1; i = data->Groups[i].Parent) {
                path.insert(0, "/").insert(0, data->Groups[i].Name);
            }
        }
        return paths;
    }

    MorphMixerSnapshot* data = nullptr;
};

}  // namespace standin
