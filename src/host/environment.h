#pragma once

#include "host/plugin.h"

/// One look out of the scene.
struct EnvironmentAccess {
    double direction[3];  ///< A unit vector in world space.
    double color[3];      ///< What the backdrop and earlier environments gave; the server may change it.
};

struct EnvironmentHandler {
    static constexpr const char* kClass = "EnvironmentHandler";
    static constexpr const char* kInterfaceClass = "EnvironmentInterface";
    static constexpr std::int32_t kVersion = 5;

    HandlerRecord handler;
    RenderCallbacks* render;
    /// [any thread]
    HostError (*evaluate)(void* instance, EnvironmentAccess*);
    /// [main thread]
    std::uint32_t (*flags)(void* instance);
};
