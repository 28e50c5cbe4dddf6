#pragma once

#include "host/blocks.h"
#include "host/plugin.h"

struct EnvGroup;
struct HostInstance;
struct Node;
struct NodeEditor;
struct NodeInput;
struct NodeOutput;
struct NodeValue;
struct QZPnt;
struct QZPol;
struct TraceContext;

/// The place at which a node graph is evaluated. Whatever its maker does not know stays zero.
struct NodeAccess {
    const TraceContext* trace;  ///< Null where no rays can be traced.
    Reserved<8> unused1;
    const void* makerData;  ///< For the graph's owner, who recognises it by `tag`.
    Reserved<2> unused10;
    QZItemID item;
    void* surface;
    void* mesh;
    HostInstance* instance;
    QZPol* polygon;
    QZPnt* vertices[3];
    double toWorld[4][4];
    double fromWorld[4][4];
    double weights[3];  ///< Of `vertices`.
    std::uint32_t vertexIndices[3];
    std::uint32_t IndexWord;  ///< Numbers an instance in its low 28 bits.
    std::int32_t index;
    double scale;
    double rayDistance;  ///< In the record of a traced hit.
    Reserved<7> unused60;
    double worldPosition[3];
    double footprint[6];
    double normals[4][3];  ///< The third is the geometric one, of the flat face itself.
    Reserved<15> unused88;
    double objectPosition[3];  ///< For an instance, its base position.
    Reserved<21> unused106;
    std::uint32_t tag;  ///< Names the maker.
};
static_assert(offsetof(NodeAccess, makerData) == 0x48);
static_assert(offsetof(NodeAccess, item) == 0x60);
static_assert(offsetof(NodeAccess, toWorld) == 0xa0);
static_assert(offsetof(NodeAccess, fromWorld) == 0x120);
static_assert(offsetof(NodeAccess, worldPosition) == 0x218);
static_assert(offsetof(NodeAccess, objectPosition) == 0x338);
static_assert(offsetof(NodeAccess, tag) == 0x3f8);
static_assert(sizeof(NodeAccess) == 1024);

/// What a connection carries: a double, three doubles or a `std::int32_t`. The host converts between them.
enum class NodeType : std::int32_t { Scalar = 2, Vector = 3, Integer = 4 };

/// An integer output of this vendor and type carries a `QZItemID`.
inline constexpr std::uint32_t kHostVendorID = FourCC("QZ3D");
inline constexpr std::uint32_t kItemTypeID = FourCC("ITEM");

enum class NodeInputEvent : std::int32_t { Connected = 0, Disconnected = 1 };

/// `data` is the node's instance, or for a root input the editor's user data. [main thread]
using NodeInputCallback = std::int32_t (*)(void* data, NodeInput*, NodeInputEvent);

/// [main thread, unless a slot says otherwise]
struct NodeInputFuncs {
    static constexpr const char* kName = "NodeInputFuncs 5";

    /// The callback may be null.
    NodeInput* (*create)(Node*, NodeType, const char* name, NodeInputCallback);
    void (*destroy)(NodeInput*);
    /// Writes a value of the input's type, and leaves `value` alone when the input is not connected or its source sets
    /// nothing. What it answers then differs between hosts, some answering true for an unconnected input, so only
    /// `isConnected` tells whether there is a connection. [any thread]
    bool (*evaluate)(NodeInput*, const NodeAccess*, void* value);
    /// [any thread]
    bool (*isConnected)(NodeInput*);
};
static_assert(offsetof(NodeInputFuncs, isConnected) == Slot(3));

/// [main thread, unless a slot says otherwise]
struct NodeOutputFuncs {
    static constexpr const char* kName = "NodeOutputFuncs 4";

    NodeOutput* (*create)(Node*, NodeType, const char* name);
    void (*destroy)(NodeOutput*);
    /// `value` has the type of the output that is being evaluated. [any thread]
    void (*setValue)(NodeValue*, const void* value);
    Reserved<7> unused3;
    /// A node's outputs count from 1, in the order of their creation. [any thread]
    std::int32_t (*number)(NodeOutput*);
    Reserved<3> unused11;
    NodeOutput* (*createCustom)(Node*, NodeType, const char* name, std::uint32_t vendorID, std::uint32_t typeID);
};
static_assert(offsetof(NodeOutputFuncs, number) == Slot(10));
static_assert(offsetof(NodeOutputFuncs, createCustom) == Slot(14));

enum class NodePreview : std::int32_t { Off = 0 };

/// [main thread]
struct NodeFuncs {
    static constexpr const char* kName = "NodeFuncs 2";

    Reserved<2> unused0;
    /// The group belongs to the node.
    EnvGroup* (*envelopeGroup)(Node*);
    Reserved<2> unused3;
    void (*setPreview)(Node*, NodePreview);
};
static_assert(offsetof(NodeFuncs, envelopeGroup) == Slot(2));
static_assert(offsetof(NodeFuncs, setPreview) == Slot(5));

/// An instance's context is its `Node`.
struct NodeHandler {
    static constexpr const char* kClass = "NodeHandler";
    static constexpr const char* kInterfaceClass = "NodeInterface";
    static constexpr std::int32_t kVersion = 4;

    HandlerRecord handler;
    RenderCallbacks* render;
    /// [any thread]
    void (*evaluate)(void* instance, const NodeAccess*, NodeOutput*, NodeValue*);
    /// These two may be null. [main thread]
    std::uint32_t (*flags)(void* instance);
    void (*drawPreview)(void* instance);
};

/// The form of the root node, which stays its maker's; null for none. [main thread]
using RootPanelFunc = FormPanel* (*)(NodeEditor*);
/// Evaluates an output of the root node. [any thread]
using RootOutputFunc = void (*)(NodeEditor*, const NodeAccess*, NodeOutput*, NodeValue*);
/// The user has edited the graph. [main thread]
using NodeChangeFunc = void (*)(NodeEditor*);
/// Fills in the minimum and maximum of x, of y and of z, and answers whether it did. [main thread]
using NodeBoundsFunc = std::int32_t (*)(NodeEditor*, void* userData, void* data, double out[6]);

struct RootPanelRecord {
    Reserved<4> unused0;
    RootPanelFunc panel;
    Reserved<3> unused5;
};
static_assert(offsetof(RootPanelRecord, panel) == Slot(4) && sizeof(RootPanelRecord) == Slot(8));

struct RootOutputsRecord {
    Reserved<3> unused0;
    RootOutputFunc evaluate;
    Reserved<2> unused4;
};
static_assert(offsetof(RootOutputsRecord, evaluate) == Slot(3) && sizeof(RootOutputsRecord) == Slot(6));

/// An editor holds one graph, around a root node that stands for its owner. [main thread, unless a slot says otherwise]
struct NodeEditorFuncs {
    static constexpr const char* kName = "NodeEditorFuncs 6";

    /// The host copies the texts and the records.
    NodeEditor* (*create)(const char* name, const char* title, const RootPanelRecord*, const RootOutputsRecord*,
                          void* userData, std::uint32_t flags);
    /// Takes the nodes and the root's inputs and outputs with it.
    void (*destroy)(NodeEditor*);
    Reserved<1> unused2;
    void (*setChangeCallback)(NodeEditor*, NodeChangeFunc);
    HostError (*copy)(NodeEditor* to, NodeEditor* from);
    HostError (*save)(NodeEditor*, const HostSaveState*);
    HostError (*load)(NodeEditor*, const HostLoadState*);
    /// These three reach the render callbacks of every node.
    HostError (*init)(NodeEditor*, RenderMode);
    HostError (*newTime)(NodeEditor*, std::int32_t frame, double time);
    void (*cleanup)(NodeEditor*);
    /// The callback may be null.
    NodeInput* (*addInput)(NodeEditor*, NodeType, const char* name, NodeInputCallback);
    Reserved<1> unused11;
    NodeOutput* (*addOutput)(NodeEditor*, NodeType, const char* name);
    Reserved<1> unused13;
    /// Where the nodes keep their envelopes. The group must outlive the editor.
    void (*setEnvelopeGroup)(NodeEditor*, EnvGroup*);
    void (*setBoundsCallback)(NodeEditor*, NodeBoundsFunc, void* data);
    Reserved<1> unused16;
    /// [any thread]
    void* (*userData)(NodeEditor*);
    Reserved<7> unused18;
    void (*openWindow)(NodeEditor*);
    Reserved<10> unused26;
    /// What the graph's access records describe, as tags joined by slashes.
    void (*setContext)(NodeEditor*, const char* context);
    Reserved<1> unused37;
    /// The items that the nodes use, ending with 0. The list lasts until the next call.
    const QZItemID* (*useItems)(NodeEditor*);
};
static_assert(offsetof(NodeEditorFuncs, setChangeCallback) == Slot(3));
static_assert(offsetof(NodeEditorFuncs, addInput) == Slot(10));
static_assert(offsetof(NodeEditorFuncs, addOutput) == Slot(12));
static_assert(offsetof(NodeEditorFuncs, setEnvelopeGroup) == Slot(14));
static_assert(offsetof(NodeEditorFuncs, userData) == Slot(17));
static_assert(offsetof(NodeEditorFuncs, openWindow) == Slot(25));
static_assert(offsetof(NodeEditorFuncs, setContext) == Slot(36));
static_assert(offsetof(NodeEditorFuncs, useItems) == Slot(38));
