#pragma once

#include "host/types.h"

struct QZPnt;
struct QZPol;
struct MarrowVertexMap;
struct HostSurface;

enum class PolygonType : std::uint32_t {
    Face = FourCC("FACE"),
    Patch = FourCC("PTCH"),
    Curve = FourCC("CURV"),
    Bone = FourCC("BONE"),
};

enum class PolygonTag : std::uint32_t {
    Surface = FourCC("SURF"),
    Part = FourCC("PART"),
    Bone = FourCC("BONE"),
    BoneWeight = FourCC("BNWT"),
};

enum class VertexMapType : std::uint32_t {
    Morph = FourCC("MORF"),
    Spot = FourCC("SPOT"),
    Weight = FourCC("WGHT"),
    TextureUV = FourCC("TXUV"),
};

enum class MeshEvent : std::int32_t { Changed = 0, Selected = 1 };

/// A scan stops at the first result that is not 0, and answers it.
using PointScanFunc = std::size_t (*)(void* data, QZPnt*);
using PolygonScanFunc = std::size_t (*)(void* data, QZPol*);

/// [any thread, at any time]
using MeshEventFunc = std::int32_t (*)(void* data, void* detail, MeshEvent);

/// A view of one mesh, which its receiver releases. "Base" values are undeformed and in object space, "world" values
/// deformed and in world space. [any thread]
struct MeshInfo {
    void* self;
    void (*release)(MeshInfo*);
    std::int32_t (*pointCount)(MeshInfo*);
    std::int32_t (*polygonCount)(MeshInfo*);
    std::size_t (*scanPoints)(MeshInfo*, PointScanFunc, void* data);
    std::size_t (*scanPolygons)(MeshInfo*, PolygonScanFunc, void* data);
    void (*basePosition)(MeshInfo*, QZPnt*, float out[3]);
    void (*worldPosition)(MeshInfo*, QZPnt*, float out[3]);
    /// Null when the mesh has no such map. The answer outlives the mesh info.
    MarrowVertexMap* (*findMap)(MeshInfo*, VertexMapType, const char* name);
    void (*selectMap)(MeshInfo*, MarrowVertexMap*);
    /// Answers whether the point has a value. `out` has room for the map's dimension.
    bool (*selectedMapValue)(MeshInfo*, QZPnt*, float* out);
    PolygonType (*polygonType)(MeshInfo*, QZPol*);
    std::int32_t (*vertexCount)(MeshInfo*, QZPol*);
    QZPnt* (*vertex)(MeshInfo*, QZPol*, std::int32_t index);
    /// Null when the polygon has no such tag.
    const char* (*polygonTag)(MeshInfo*, QZPol*, PolygonTag);
    bool (*mapValue)(MeshInfo*, QZPnt*, MarrowVertexMap*, float* out);
    Reserved<4> unused16;
    void (*basePolygonNormal)(MeshInfo*, QZPol*, float out[3]);
    void (*worldPolygonNormal)(MeshInfo*, QZPol*, float out[3]);
    void (*baseVertexNormal)(MeshInfo*, QZPol*, QZPnt*, float out[3]);
    void (*worldVertexNormal)(MeshInfo*, QZPol*, QZPnt*, float out[3]);
    Reserved<4> unused24;
    /// The callback lasts until the mesh info is released.
    void (*setEventCallback)(MeshInfo*, MeshEventFunc, void* data);
    Reserved<5> unused29;
    HostSurface* (*polygonSurface)(MeshInfo*, QZPol*);
};
static_assert(offsetof(MeshInfo, basePosition) == Slot(6));
static_assert(offsetof(MeshInfo, polygonType) == Slot(11));
static_assert(offsetof(MeshInfo, polygonTag) == Slot(14));
static_assert(offsetof(MeshInfo, basePolygonNormal) == Slot(20));
static_assert(offsetof(MeshInfo, setEventCallback) == Slot(28));
static_assert(offsetof(MeshInfo, polygonSurface) == Slot(34));

enum class MeshStage : std::int32_t { Original = 0, Frozen = 1 };

/// [any thread]
struct ObjectInfo {
    static constexpr const char* kName = "QZ Object Info 13";
    static constexpr std::uint32_t kSubpatch = 1U << 13;
    /// Set while nothing deforms the mesh, so that base positions and the item's transform say everything.
    static constexpr std::uint32_t kRigid = 1U << 18;

    /// Null for an object without a file.
    const char* (*fileName)(QZItemID);
    std::int32_t (*pointCount)(QZItemID);
    std::int32_t (*polygonCount)(QZItemID);
    Reserved<2> unused3;
    /// Null for an item without a mesh.
    MeshInfo* (*meshInfo)(QZItemID, MeshStage);
    std::uint32_t (*flags)(QZItemID);
};
static_assert(offsetof(ObjectInfo, polygonCount) == Slot(2));
static_assert(offsetof(ObjectInfo, meshInfo) == Slot(5));
