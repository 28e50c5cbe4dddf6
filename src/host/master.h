#pragma once

#include "host/plugin.h"
#include "host/topics.h"

struct MasterEvent {
    MasterEventCode code;
    void* data;
};

enum class MasterType : std::int32_t { Scene = 0 };

/// A handler that hears of everything that happens to the scene. [main thread]
struct MasterHandler {
    static constexpr const char* kClass = "MasterHandler";
    static constexpr std::int32_t kVersion = 4;
    /// Followed by a blank and a server's name, the command that starts that master unless it is running.
    static constexpr const char* kStartCommand = "ActivateMasterUnique";
    /// The instance outlasts the scene.
    static constexpr std::uint32_t kPersistent = 2;

    HandlerRecord handler;
    MasterType type;
    double (*event)(void* instance, const MasterEvent*);
    std::uint32_t (*flags)(void* instance);
};
static_assert(offsetof(MasterHandler, event) == Slot(3));
