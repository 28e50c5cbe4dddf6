#pragma once

#include "host/mesh.h"

/// The loaded objects, counted from 0. Several items may show one object, each one layer of it. [main thread]
struct SceneObjects {
    static constexpr const char* kName = "Scene Objects 8";

    std::int32_t (*count)();
    /// The name without the clone number and the layer that an item's name may add.
    const char* (*userName)(std::int32_t object);
    std::int32_t (*layerCount)(std::int32_t object);
    /// Null for an unnamed layer.
    const char* (*layerName)(std::int32_t object, std::int32_t layer);
    /// Null when there is no such layer.
    MeshInfo* (*layerMesh)(std::int32_t object, std::int32_t layer);
    /// The vertex maps of all objects together. Each name occurs once.
    std::int32_t (*mapCount)(VertexMapType);
    const char* (*mapName)(VertexMapType, std::int32_t index);
};
