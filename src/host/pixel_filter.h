#pragma once

#include "host/plugin.h"

/// One pixel of a render.
struct PixelAccess {
    void* self;  ///< The first argument of both functions.
    void (*getValue)(void* self, const char* buffer, std::int32_t count, float* out);
    void (*setRGBA)(void* self, const float rgba[4]);
};

struct PixelFilterHandler {
    static constexpr const char* kClass = "PixelFilterHandler";
    static constexpr const char* kInterfaceClass = "PixelFilterInterface";
    static constexpr std::int32_t kVersion = 9;
    static constexpr std::uint32_t kThreadSafe = 1;

    HandlerRecord handler;
    RenderCallbacks* render;
    /// [any thread]
    void (*evaluate)(void* instance, const PixelAccess*);
    /// The names of the render buffers that the filter reads, ending with null. [main thread]
    const char* const* (*buffers)(void* instance);
    /// [main thread]
    std::uint32_t (*flags)(void* instance);
};
