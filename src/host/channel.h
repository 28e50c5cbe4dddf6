#pragma once

#include "host/plugin.h"

struct Channel;

/// An animation channel at one time.
struct ChannelAccess {
    Channel* channel;
    double time;
    double value;  ///< What the keys and the handlers before this one have made of it.
    void (*setValue)(const ChannelAccess*, double value);
};

/// An instance's context is its `Channel`.
struct ChannelHandler {
    static constexpr const char* kClass = "ChannelHandler";
    static constexpr const char* kInterfaceClass = "ChannelInterface";
    static constexpr std::int32_t kVersion = 4;

    HandlerRecord handler;
    /// [any thread]
    void (*evaluate)(void* instance, const ChannelAccess*);
    /// [main thread]
    std::uint32_t (*flags)(void* instance);
};
