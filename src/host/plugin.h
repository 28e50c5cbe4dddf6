#pragma once

#include "host/types.h"

struct FormPanel;
struct HostLoadState;
struct HostSaveState;
struct MeshEdit;

enum class UseMode : std::int32_t { Acquire = 0, GiveBack = 2 };

/// Finds a service by its exact name; null when the host does not offer it. A service is a table of functions, a
/// record, or, where its declaration names a `Function`, that one function. [any thread]
using HostGlobalFunc = void* (*)(const char* name, UseMode);

/// The one lookup that answers a plain 32-bit value. Its top four bits are the `HostKind`.
inline constexpr const char* kSystemID = "System ID";

enum class HostKind : std::uint32_t {
    Stage = 0,                ///< The interactive application that holds a scene.
    Modelling = 0x10000000,   ///< Interactive, with meshes but no scene.
    RenderNode = 0x20000000,  ///< A scene but no user interface.
    Catalogue = 0x80000000,   ///< Only lists a module's servers.
};

enum class ActivateResult : std::int32_t { Ready = 0, WrongVersion = 1, MissingService = 2 };

/// Fills `record`, whose type depends on the server's class. A command does all its work here. [main thread]
using ServerActivateFunc = ActivateResult (*)(std::int32_t version, HostGlobalFunc, void* record, void* serverData);

/// [main thread]
struct InstanceCallbacks {
    void* privateData;
    /// `context` is what the instance is attached to: an item's ID, a node or a channel.
    void* (*create)(void* privateData, void* context, HostError*);
    void (*destroy)(void* instance);
    HostError (*copy)(void* to, void* from);
    HostError (*load)(void* instance, const HostLoadState*);
    HostError (*save)(void* instance, const HostSaveState*);
    const char* (*describe)(void* instance);
};
static_assert(sizeof(InstanceCallbacks) == Slot(7));

struct ItemIDChange {
    QZItemID from;  ///< 0 ends a list.
    QZItemID to;    ///< 0 when the item is gone.
};

struct ItemRename {
    const char* oldName;
    const char* newName;
    QZItemID item;  ///< 0 ends a list.
};

/// [main thread]
struct ItemCallbacks {
    /// Answers a list that ends with 0 and that the instance owns, or null.
    const QZItemID* (*useItems)(void* instance);
    void (*changeIDs)(void* instance, const ItemIDChange*);
    void (*rename)(void* instance, const ItemRename*);
};
static_assert(sizeof(ItemCallbacks) == Slot(3));

enum class RenderMode : std::int32_t { Preview = 0, Final = 1 };

/// [main thread, while the instance is not being evaluated]
struct RenderCallbacks {
    HostError (*init)(void* instance, RenderMode);
    void (*cleanup)(void* instance);
    HostError (*newTime)(void* instance, std::int32_t frame, double time);
};
static_assert(sizeof(RenderCallbacks) == Slot(3));

/// How the record of every handler class begins. Classes that render follow it with a `RenderCallbacks*`, which may be
/// null, and then come the class's own slots.
struct HandlerRecord {
    InstanceCallbacks* instance;
    ItemCallbacks* item;  ///< May be null.
};

/// The record of every interface class, filled for one instance. [main thread]
struct InterfaceRecord {
    static constexpr std::int32_t kVersion = 4;

    void* instance;  ///< Given.
    FormPanel* panel;
    HostError (*options)(void* instance);
    HostError (*command)(void* instance, const char* text);
};

struct GlobalServiceRecord {
    static constexpr const char* kClass = "Global";
    static constexpr std::int32_t kVersion = 1;

    const char* name;  ///< Given.
    const void* table;
};

/// A command of the stage. The module reads nothing of its record.
struct StageGeneric {
    static constexpr const char* kClass = "StageGeneric";
    static constexpr std::int32_t kVersion = 6;
};

enum class EditMode : std::int32_t { First = 0, Further = 1 };

/// A modelling command.
struct CommandSequence {
    static constexpr const char* kClass = "CommandSequence";
    static constexpr std::int32_t kVersion = 3;

    /// The sizes are of scratch room for each point and polygon. Null when the mesh cannot be edited. [main thread]
    MeshEdit* (*beginEdit)(std::int32_t pointBytes, std::int32_t polygonBytes, EditMode);
};

/// Asks the host to evaluate an instance again.
struct InstanceUpdate {
    static constexpr const char* kName = "Instance Update";

    /// [main thread]
    using Function = void(const char* serverClass, void* instance);
};

struct ServerRecord {
    const char* serverClass;  ///< Null ends a table.
    const char* name;
    ServerActivateFunc activate;
    const char* userName;
};
static_assert(sizeof(ServerRecord) == Slot(4));

extern "C" {

/// [any thread]
HostGlobalFunc HostGetGlobal();
void* HostFindGlobal(const char* name, UseMode);

/// A server is known by its class and name together. [main thread]
void HostAddBuiltIn(const char* serverClass, const char* name, const char* userName, ServerActivateFunc);
void HostAddBuiltInFromServerRecords(const ServerRecord*);
void HostAddTag(const char* serverClass, const char* name, const char* text, std::uint32_t code);
void HostRemServer(const char* serverClass, const char* name);

/// [main thread]
ActivateResult ConfigReset(std::int32_t version, HostGlobalFunc, void* record, void* serverData);
void ColorPickerStartup();
void ColorPickerShutdown();
}
