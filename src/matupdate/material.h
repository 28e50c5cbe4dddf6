#pragma once

#include <array>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "host/material_update.h"
#include "matupdate/channels.h"
#include "support/owned.h"

/// A block from `StdAlloc` that owns nothing, because it may be the caller who has to release it.
struct TextureLayerRecord {
    st_ClipObject* Image() const { return std::get<st_ClipObject*>(params[kLayerImage].value); }

    MaterialRecord* owner;
    std::remove_const_t<decltype(satchel::matupdate::kLayerDefaults)> params = satchel::matupdate::kLayerDefaults;
};
static_assert(std::is_trivially_destructible_v<TextureLayerRecord>);

struct MaterialRecord {
    using Layers = std::vector<satchel::Owned<TextureLayerRecord>>;

    std::map<SurfaceChannel, satchel::matupdate::ChannelValue> values;
    std::map<SurfaceChannel, std::string> imagePaths;
    std::array<Layers, kTextureChannelCount> layers;
    std::string imageFolder;  ///< Where the images of layers are sought.
};

namespace satchel::matupdate {

MaterialRecord* MatUpdCreate();
void MatUpdFree(MaterialRecord* material);
void MatUpdSetChannel(MaterialRecord* material, const char* name, const void* value);
TextureLayerRecord* MatUpdAddLayer(MaterialRecord* material, std::int32_t channel);
void MatUpdSetLayerParam(TextureLayerRecord* layer, LayerTag tag, const void* value);

}  // namespace satchel::matupdate
