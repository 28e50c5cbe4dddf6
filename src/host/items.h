#pragma once

#include "host/types.h"

struct EnvGroup;

enum class ItemType : std::int32_t { None = -1, Object = 0, Light = 1, Camera = 2, Bone = 3 };

/// Object n has the ID `kFirstObjectID + n`.
inline constexpr QZItemID kFirstObjectID = 0x10000000;

enum class ItemParam : std::int32_t {
    Position = 1,  ///< Relative to the parent, like `Rotation`, `Scaling` and `Pivot`.
    Right = 2,     ///< The item's axes in world space, scale included.
    Up = 3,
    Forward = 4,
    Rotation = 5,  ///< Heading, pitch and bank in radians.
    Scaling = 6,
    Pivot = 7,
    WorldPosition = 8,
    WorldRight = 9,  ///< The rows of the inverse of the matrix whose rows are `Right`, `Up` and `Forward`.
    WorldUp = 10,
    WorldForward = 11,
};

/// Questions about an item that does not exist answer 0, null, `ItemType::None` or a zero vector. [any thread]
struct ItemInfo {
    static constexpr const char* kName = "QZ Item Info 8";

    /// `owner` is 0, or for bones the object that holds them.
    QZItemID (*first)(ItemType, QZItemID owner);
    QZItemID (*next)(QZItemID);
    QZItemID (*firstChild)(QZItemID parent);
    QZItemID (*nextChild)(QZItemID parent, QZItemID previous);
    QZItemID (*parent)(QZItemID);
    Reserved<2> unused5;
    ItemType (*type)(QZItemID);
    const char* (*name)(QZItemID);
    void (*param)(QZItemID, ItemParam, double time, double out[3]);
    Reserved<3> unused10;
    EnvGroup* (*channelGroup)(QZItemID);
};
static_assert(offsetof(ItemInfo, parent) == Slot(4));
static_assert(offsetof(ItemInfo, type) == Slot(7));
static_assert(offsetof(ItemInfo, param) == Slot(9));
static_assert(offsetof(ItemInfo, channelGroup) == Slot(13));

enum class LightType : std::int32_t { Distant = 0, Point = 1 };

/// [any thread]
struct LightInfo {
    static constexpr const char* kName = "QZ Light Info 6";

    /// `Point` for an item that is no light.
    LightType (*type)(QZItemID light);
};

enum class BlurMode : std::int32_t { Off = 0, Sampled = 3 };

/// In seconds.
struct CameraBlur {
    double shutterOpen;
    double shutterClose;
    double length;
};

/// [any thread]
struct CameraInfo {
    static constexpr const char* kName = "QZ Camera Info 10";
    static constexpr std::uint32_t kLimitedRegion = 2;

    BlurMode (*blurMode)(QZItemID camera);
    void (*blur)(QZItemID camera, std::int32_t frame, CameraBlur* out);
    Reserved<4> unused2;
    std::uint32_t (*flags)(QZItemID camera);
};
static_assert(offsetof(CameraInfo, flags) == Slot(6));
