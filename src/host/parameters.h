#pragma once

#include "host/blocks.h"
#include "host/spot.h"

struct EnvGroup;
struct TextureContext;

/// A variant parameter: three values that are plain, enveloped or textured.
struct VParm;

/// The high digit is the unit. Of the low digit, bit 0 makes a vector and bit 2 a value that textures can drive.
enum class VParmType : std::int32_t {
    Float = 0x10,
    FloatVector = 0x11,
    TexturedFloatVector = 0x15,
    Percent = 0x20,
    TexturedPercentVector = 0x25,
    Distance = 0x30,
    DistanceVector = 0x31,
    TexturedDistance = 0x34,
    TexturedDistanceVector = 0x35,
    Angle = 0x40,
    AngleVector = 0x41,
    TexturedAngleVector = 0x45,
    TexturedColor = 0x55,
};

/// What a texture of the parameter would yield.
enum class VParmTexture : std::int32_t { None = -1, Any = 0, Percent = 2, Scalar = 3, Vector = 4 };

enum class VParmEvent : std::int32_t {
    TextureDragged = 0,
    TextureEdited = 1,
    BoundsWanted = 2,  ///< The data is six doubles to fill: minimum and maximum of x, of y and of z.
    ValueDragged = 3,
    ValueEdited = 4,
    EnvelopeAdded = 5,
    EnvelopeRemoved = 6,
    TextureAdded = 7,
    TextureRemoved = 8,
};

/// [main thread]
using VParmCallback = std::int32_t (*)(VParm*, void* userData, VParmEvent, void* eventData);

/// [main thread, unless a slot says otherwise]
struct VParmFuncs {
    static constexpr const char* kName = "QZVParmFuncs 3";
    static constexpr std::uint32_t kEnveloped = 1;
    static constexpr std::uint32_t kTextured = 2;

    VParm* (*create)(VParmType, VParmTexture);
    void (*destroy)(VParm*);
    void (*setup)(VParm*, const char* channel, EnvGroup*, TextureContext*, VParmCallback, const char* pluginName,
                  void* userData);
    HostError (*copy)(VParm* to, VParm* from);
    HostError (*load)(VParm*, const HostLoadState*);
    HostError (*save)(VParm*, const HostSaveState*);
    /// Answers `out[0]`. The spot may be null. [any thread]
    double (*value)(VParm*, double time, const SpotRecord*, double out[3]);
    void (*setValue)(VParm*, const double value[3]);
    /// `kEnveloped` and `kTextured`. [any thread]
    std::uint32_t (*state)(VParm*);
    Reserved<3> unused9;
    void (*initSpot)(SpotRecord*);
};
static_assert(offsetof(VParmFuncs, value) == Slot(6));
static_assert(offsetof(VParmFuncs, initSpot) == Slot(12));
