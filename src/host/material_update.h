#pragma once

#include "host/textures.h"

struct MaterialRecord;
struct TextureLayerRecord;

/// The Global by which a plug-in describes a material and applies it to a surface. Every function passes over a null
/// material or layer, and over a name or number that it does not know. [main thread]
struct MatUpdFunctions {
    static constexpr const char* kName = "MatUpdGF";
    static constexpr std::int64_t kVersion = 1;

    std::int64_t version;
    /// Null when memory runs out.
    MaterialRecord* (*create)();
    /// Takes the material's layers with it.
    void (*free)(MaterialRecord*);
    /// `value` points at three doubles, a double or a `std::int32_t`, or is the path of an image, as the channel needs.
    void (*setChannel)(MaterialRecord*, const char* name, const void* value);
    /// Puts an image layer on top of a channel from 0 to 9; null when memory runs out. A layer for any other channel is
    /// never applied, and the caller releases it with `FreeHeap`.
    TextureLayerRecord* (*addLayer)(MaterialRecord*, std::int32_t channel);
    /// `value` is as `ValueOfTag` says, except that an image is given by its path and a UV map by its name.
    void (*setLayerParam)(TextureLayerRecord*, LayerTag, const void* value);
    /// `object` is an object's file or its name. The surface is made when the object lacks it.
    void (*apply)(MaterialRecord*, const char* object, const char* surface);
};
static_assert(offsetof(MatUpdFunctions, create) == Slot(1));
static_assert(sizeof(MatUpdFunctions) == Slot(7));
