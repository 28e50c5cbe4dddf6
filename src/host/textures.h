#pragma once

#include "host/spot.h"

/// A stack of layers. Both belong to the surface channel that shows them.
struct HostTexture;
struct TextureLayer;

enum class LayerType : std::int32_t { Image = 0 };

/// A layer's settings are known by number, from 0 to `kLayerTagCount - 1`.
using LayerTag = std::int32_t;
inline constexpr LayerTag kLayerTagCount = 21;
inline constexpr LayerTag kLayerImage = 9;
inline constexpr LayerTag kLayerUVMap = 10;

/// What the value of a layer's setting points at.
enum class LayerValue {
    Nothing,
    Vector,   ///< Three doubles.
    Integer,  ///< A `std::int32_t`.
    Number,   ///< A double.
    Clip,     ///< An `st_ClipObject*`.
    Map,      ///< A `MarrowVertexMap*`, which may be null.
};

constexpr LayerValue ValueOfTag(LayerTag tag) {
    using enum LayerValue;
    constexpr LayerValue kValues[kLayerTagCount] = {Vector, Vector,  Vector,  Vector,  Integer, Integer, Number,
                                                    Number, Integer, Clip,    Map,     Nothing, Number,  Integer,
                                                    Number, Integer, Integer, Integer, Nothing, Integer, Integer};
    return tag >= 0 && tag < kLayerTagCount ? kValues[tag] : Nothing;
}

/// The inputs that a plug-in offers to the gradient layers of its parameters' textures.
struct TextureContext;

struct TextureParameter {
    std::int32_t number;
    const char* name;
    double minimum;
    double maximum;
    std::int32_t hostValues[3];  ///< How the host shows and binds the input.
};

/// [wherever the parameter is evaluated]
struct TextureCallbacks {
    /// `timeData` is what `newTime` answered, and may be null.
    double (*evaluate)(TextureLayer*, std::int32_t parameter, const SpotRecord*, void* timeData);
    void* (*newTime)(void* unused, TextureLayer*, std::int32_t parameter, double time);
    void (*free)(void* timeData);
};

/// [main thread, unless a slot says otherwise]
struct TextureFuncs {
    static constexpr const char* kName = "Texture Functions 5";

    /// Null when memory runs out.
    TextureContext* (*createContext)(TextureCallbacks);
    /// The parameters that use it must be gone.
    void (*destroyContext)(TextureContext*);
    /// The host copies the record.
    void (*addContextParameter)(TextureContext*, const TextureParameter*);
    /// What a gradient layer refers to; 0 and null for none. [any thread]
    QZItemID (*layerItem)(TextureLayer*);
    const char* (*layerWeightMap)(TextureLayer*);
    Reserved<10> unused5;
    /// Puts a new layer on top. Null when memory runs out.
    TextureLayer* (*addLayer)(HostTexture*, LayerType);
    Reserved<4> unused16;
    void (*setLayerParam)(TextureLayer*, LayerTag, const void* value);
};
static_assert(offsetof(TextureFuncs, addLayer) == Slot(15));
static_assert(offsetof(TextureFuncs, setLayerParam) == Slot(20));
