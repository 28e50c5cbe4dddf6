#pragma once

#include "host/plugin.h"

/// A copy of an item, with one transform for each time sample of the frame.
struct HostInstance;
/// Keeps the instances of one instancer, and destroys those that are left when the instancer goes.
struct InstanceOwner;

enum class BuildMode : std::int32_t { Render = 0, Display = 1 };

struct InstancerAccess {
    InstanceOwner* owner;
    BuildMode mode;
};

struct InstancerHandler {
    static constexpr const char* kClass = "InstancerHandler";
    static constexpr const char* kInterfaceClass = "InstancerInterface";
    static constexpr std::int32_t kVersion = 1;

    HandlerRecord handler;
    RenderCallbacks* render;
    /// Brings the owner's instances up to date. [main thread]
    void (*evaluate)(void* instance, const InstancerAccess*);
};

/// Asks an item's instancer to instance another item. The code is the first item, the data a pointer to the second.
inline constexpr const char* kInstanceTopic = "InstanceComRing";

/// The rows of a matrix are the right, up and forward axes, scale included.
/// [any thread, but one at a time for each owner and for each instance]
struct InstancerFuncs {
    static constexpr const char* kName = "ItemInstancerFuncs 2";

    /// Null when memory runs out.
    HostInstance* (*create)(InstanceOwner*);
    void (*destroy)(InstanceOwner*, HostInstance*);
    Reserved<4> unused2;
    /// Keeps the transforms of the samples that remain. An instance whose item is 0 shows nothing.
    void (*setUp)(HostInstance*, std::uint32_t id, QZItemID, std::uint32_t sampleCount);
    void (*setTransform)(HostInstance*, double time, std::uint32_t sample, const double position[3],
                         const double matrix[9]);
    void (*setColor)(HostInstance*, std::uint32_t color);
    void (*setDrawMode)(HostInstance*, std::int32_t mode);
};
static_assert(offsetof(InstancerFuncs, setUp) == Slot(6));

/// [any thread]
struct InstanceInfo {
    static constexpr const char* kName = "ItemInstanceInfo";

    std::uint32_t (*id)(HostInstance*);
    QZItemID (*item)(HostInstance*);
    std::uint32_t (*sampleCount)(HostInstance*);
    void (*position)(HostInstance*, std::uint32_t sample, double out[3]);
    void (*matrix)(HostInstance*, std::uint32_t sample, double out[9]);
};
