#pragma once

#include "host/types.h"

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

/// [main thread]
struct TextureFuncs {
    static constexpr const char* kName = "Texture Functions 5";

    Reserved<15> unused0;
    /// Puts a new layer on top. Null when memory runs out.
    TextureLayer* (*addLayer)(HostTexture*, LayerType);
    Reserved<4> unused16;
    void (*setLayerParam)(TextureLayer*, LayerTag, const void* value);
};
static_assert(offsetof(TextureFuncs, addLayer) == Slot(15));
static_assert(offsetof(TextureFuncs, setLayerParam) == Slot(20));
