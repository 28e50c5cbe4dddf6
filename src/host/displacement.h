#pragma once

#include "host/mesh.h"
#include "host/plugin.h"

/// One point of a mesh that is being deformed.
struct DisplacementAccess {
    double oldPosition[3];  ///< Before any displacement.
    double source[3];       ///< Where the point is so far. The handler moves it.
    QZPnt* point;
    MeshInfo* mesh;  ///< Of the point's layer. It stays the host's.
};

struct DisplacementHandler {
    static constexpr const char* kClass = "DisplacementHandler";
    static constexpr const char* kInterfaceClass = "DisplacementInterface";
    static constexpr std::int32_t kVersion = 5;
    static constexpr std::uint32_t kBeforeBones = 4;
    static constexpr std::uint32_t kThreadSafe = 0x40000000;

    HandlerRecord handler;
    RenderCallbacks* render;
    /// [any thread]
    void (*evaluate)(void* instance, DisplacementAccess*);
    /// [main thread]
    std::uint32_t (*flags)(void* instance);
};
