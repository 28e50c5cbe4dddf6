#include "standin/clips.h"
#include "standin/mesh.h"
#include "standin/services.h"
#include "standin/surfaces.h"

namespace standin {
namespace {

TextureLayer* AddLayer(HostTexture* texture, LayerType) {
    return AllocationFault().Strikes() ? nullptr : &texture->layers.emplace_back();
}

template <class Value>
Value As(const void* value) {
    return *static_cast<const Value*>(value);
}

void SetLayerParam(TextureLayer* layer, LayerTag tag, const void* value) {
    switch (ValueOfTag(tag)) {
        case LayerValue::Vector: layer->values[tag] = Vec::From(static_cast<const double*>(value)); break;
        case LayerValue::Integer: layer->values[tag] = {static_cast<double>(As<std::int32_t>(value))}; break;
        case LayerValue::Number: layer->values[tag] = {As<double>(value)}; break;
        case LayerValue::Clip:
            if (auto* const clip = As<st_ClipObject*>(value); Alive(clip)) layer->image = clip;
            break;
        case LayerValue::Map:
            if (const auto* const map = As<MarrowVertexMap*>(value)) layer->uvMap = map->name;
            break;
        case LayerValue::Nothing: Violation("a layer has no setting " + std::to_string(tag));
    }
}

constexpr TextureFuncs kTextureFuncs{.addLayer = AddLayer, .setLayerParam = SetLayerParam};

const Offer textureFuncs{kTextureFuncs};

}  // namespace
}  // namespace standin
