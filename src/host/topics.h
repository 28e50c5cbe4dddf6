#pragma once

#include "host/types.h"

/// What the listener of a topic or port is called with. Most senders ignore the result. [main thread]
using TopicCallback = std::int32_t (*)(void* client, void* portData, std::int32_t code, void* data);

/// A client is attached to a topic at most once. [main thread]
struct CommunicationRing {
    static constexpr const char* kName = "QZ Communication Ring";

    bool (*attach)(const char* topic, void* client, TopicCallback);
    void (*detach)(const char* topic, void* client);
    void (*message)(const char* topic, std::int32_t code, void* data);
};

struct Port;

extern "C" {

/// The toolkit's way to the topics of `CommunicationRing`. [main thread]
bool attachComRing(const char* topic, void* client, TopicCallback);
void detachComRing(const char* topic, void* client);
void messageComRing(const char* topic, std::int32_t code, void* data);

/// A public port is a topic by another name. [main thread]
bool PublicPortAttach(const char* port, void* client, std::int32_t priority, TopicCallback);
void PublicPortDetach(const char* port, void* client);
bool PortAttach(Port*, void* client, std::int32_t priority, TopicCallback);
void PortDetach(Port*, void* client);
}

inline constexpr const char* kMasterEventTopic = "master-event";

/// What happens to the scene. Where the data is an item, it is the ID itself, not a pointer to it.
enum MasterEventCode : std::int32_t {
    MasterEventCommand = 1,            ///< The command's text.
    MasterEventTimeChange = 2,         ///< A pointer to the new time.
    MasterEventItemTransform = 0x101,  ///< The item, or 0 for all items.
    MasterEventMeshChange = 0x102,     ///< The item.
    MasterEventItemChange = 0x108,     ///< The item.
    MasterEventTeardown = 0x113,
    MasterEventRefreshAll = 0x116,
    MasterEventItemAdded = 0x119,    ///< The item.
    MasterEventItemRemoved = 0x11a,  ///< The item.
    MasterEventItemRefresh = 0x11d,  ///< The item.
    MasterEventPassEnd = 0x135,
};

/// An instance, given as data, says that it must not be evaluated for a while.
inline constexpr const char* kLimboTopic = "QZ Plugin Limbo States";

enum LimboCode : std::int32_t { LimboBegin = 1, LimboEnd = 2 };

/// Without data, a message asks all windows to hide or to come back. With data, it is one window's news of itself.
inline constexpr const char* kWindowStateTopic = "window-state";

enum class WindowState : std::int32_t { Hidden = 0, Shown = 1 };
