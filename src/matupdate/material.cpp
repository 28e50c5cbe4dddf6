/*
 * Builds and fills the material records that are later written to surfaces. Creation gives a
 * record its starting values, the setters then change channels by name and layers by tag, and
 * unknown names or tags are ignored. Images are loaded as soon as a layer gets its path, while
 * environment images are kept as paths until the material is applied.
 */
#include "matupdate/material.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <variant>

#include "host/memory.h"
#include "support/paths.h"
#include "support/text.h"

namespace satchel::matupdate {
namespace {

constexpr std::size_t kPathSize = 1024;
constexpr std::int32_t kUVDimension = 2;

template <class Visit>
void ForEachValueChannel(const Visit& visit) {
    std::ranges::for_each(kChannels, visit);
    for (const EnvironmentChannel& environment : kEnvironments) std::ranges::for_each(environment.settings, visit);
}

/// Reads a value of the type that `setting` holds.
template <class Setting>
void ReadInto(Setting& setting, const void* value) {
    // Copies as many bytes as the held type has, so the caller must point to exactly that type.
    // Null keeps the present value.
    if (value) std::visit([value](auto& held) { std::memcpy(&held, value, sizeof held); }, setting);
}

void LoadLayerImage(MaterialRecord& material, const char* path, st_ClipObject*& clip) {
    // The first image that loads stays, and later paths for the same layer are ignored.
    if (clip || !path) return;
    std::string name = path;
    if (HasPath(path)) {
        const PathParts parts = SplitPath(path);
        name = parts.name;
        // The current folder goes before the path's own. For shots/wood.png, a wood.png in the
        // current folder is used; if there is none, the path's folder becomes the current one for
        // later images too.
        if (!FileExists(material.imageFolder.c_str(), name.c_str())) {
            material.imageFolder = CutToField(parts.directory, kPathSize);
        }
    }
    LoadBitMap(material.imageFolder.c_str(), name.c_str(), &clip);
}

}  // namespace

MaterialRecord* MatUpdCreate() {
    auto material = std::make_unique<MaterialRecord>();
    // Every channel needs an entry, even an unset one, because the writing code reads them with
    // at(), which throws on a missing key. The same holds for the image paths.
    ForEachValueChannel([&](const MaterialChannel& channel) { material->values[channel.id] = channel.initial; });
    for (const EnvironmentChannel& environment : kEnvironments) material->imagePaths[environment.id] = {};
    material->imageFolder = ComposePath("images", "");
    return material.release();
}

void MatUpdFree(MaterialRecord* material) { delete material; }

void MatUpdSetChannel(MaterialRecord* material, const char* name, const void* value) {
    if (!material) return;
    const std::string_view wanted = OrEmpty(name);
    ForEachValueChannel([&](const MaterialChannel& channel) {
        if (channel.name == wanted) ReadInto(material->values[channel.id], value);
    });
    for (const EnvironmentChannel& environment : kEnvironments) {
        if (environment.name != wanted) continue;
        // Null becomes an empty path, which leaves that environment out when the material is
        // applied.
        material->imagePaths[environment.id] = CutToField(OrEmpty(static_cast<const char*>(value)), kPathSize);
    }
}

TextureLayerRecord* MatUpdAddLayer(MaterialRecord* material, std::int32_t channel) {
    void* const block = material ? StdAlloc(sizeof(TextureLayerRecord)) : nullptr;
    if (!block) return nullptr;
    Owned<TextureLayerRecord> layer{new (block) TextureLayerRecord{material},
                                    [](TextureLayerRecord* record) { FreeHeap(record); }};
    // The caller still gets a layer to set, but the material does not hold it, so it is not
    // written to a surface.
    if (channel < 0 || channel >= kTextureChannelCount) return layer.Disown();
    return material->layers[channel].emplace_back(std::move(layer)).Get();
}

void MatUpdSetLayerParam(TextureLayerRecord* layer, LayerTag tag, const void* value) {
    if (!layer) return;
    const auto param = std::ranges::find(layer->params, tag, &LayerParam::tag);
    if (param == layer->params.end()) return;

    const auto* const text = static_cast<const char*>(value);
    if (tag == kLayerImage) {
        LoadLayerImage(*layer->owner, text, std::get<st_ClipObject*>(param->value));
    } else if (tag == kLayerUVMap) {
        // Null clears the map here, whereas for an image it changes nothing.
        param->value = text ? VMapFind(text, VertexMapType::TextureUV, kUVDimension, 0) : nullptr;
    } else {
        ReadInto(param->value, value);
    }
}

}  // namespace satchel::matupdate
