#include "standin/scene/textures.h"

#include <stdexcept>

#include "standin/core/services.h"
#include "standin/mesh/mesh.h"
#include "standin/scene/clips.h"

namespace standin {
namespace {

TextureContext* CreateContext(TextureCallbacks callbacks) {
    auto* const context = HandOut<TextureContext>();
    if (context) context->callbacks = callbacks;
    return context;
}

void AddContextParameter(TextureContext* context, const TextureParameter* parameter) {
    if (Alive(context)) context->inputs[parameter->name] = parameter->number;
}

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

constexpr TextureFuncs kTextureFuncs{
    .createContext = CreateContext,
    .destroyContext = [](TextureContext* context) { TakeBack(context); },
    .addContextParameter = AddContextParameter,
    .layerItem = [](TextureLayer* layer) { return layer->item; },
    .layerWeightMap = [](TextureLayer* layer) { return layer->weightMap.empty() ? nullptr : layer->weightMap.c_str(); },
    .addLayer = AddLayer,
    .setLayerParam = SetLayerParam};

const Offer textureFuncs{kTextureFuncs};

}  // namespace

void SetGradient(VParm& parameter, const std::string& input, TextureLayer layer, std::function<Vec(double)> ramp) {
    const TextureContext* const context = parameter.textureContext;
    if (!context) throw std::invalid_argument{"The parameter has no texture context"};
    const std::int32_t number = context->inputs.at(input);
    parameter.SetTexture(
        [=, layer = std::move(layer), ramp = std::move(ramp)](double time, const SpotRecord* spot) mutable {
            if (!Alive(context)) return Vec{};
            void* const timeData = context->callbacks.newTime(nullptr, &layer, number, time);
            const double value = context->callbacks.evaluate(&layer, number, spot, timeData);
            if (timeData) context->callbacks.free(timeData);
            return ramp(value);
        });
}

}  // namespace standin
