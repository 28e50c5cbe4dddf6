#pragma once

#include <cstdint>

// The values of the settings that are choices. The settings themselves are plain integers, because that is how the
// form edits them and because a stored scene may hold any value.
namespace satchel::instancer {

struct Distribution {
    enum : std::uint32_t {
        Item,
        Points,
        Polygons,
        Particles,
        Surface,
        RectangleArray,
        RadialArray,
        MotionPath,
        Spline,
        kCount
    };
};

/// Of a surface scatter.
struct Spread {
    enum : std::int32_t { Random, Uniform };
};

struct Axis {
    enum : std::int32_t { X, Y, Z };
};

/// Of scale, stretch, offset and rotation. Only the rotation can aim at a target.
struct Variation {
    enum : std::int32_t { Fixed, Random, Target };
};

struct Aim {
    enum : std::int32_t { LookAt, AxisAligned };
};

/// Which of the source item's own motion its instances inherit.
struct Inherit {
    enum : std::int32_t { World, Local, Parent };
};

/// Each distribution gives an entry's alignment a meaning of its own.
struct MeshAlignment {
    enum : std::int32_t { Item, Normals, EdgeAligned, OriginalEdgeAligned };
};
struct ParticleAlignment {
    enum : std::int32_t { Particles };
};
struct RadialAlignment {
    enum : std::int32_t { Item, Rim };
};
struct PathAlignment {
    enum : std::int32_t { MotionItem, Path };
};
struct SplineAlignment {
    enum : std::int32_t { World, None, Local, OrientToSpline };
};

/// An entry's colour counts from this place in the host's palette.
inline constexpr std::int32_t kFirstPaletteColor = 152;
inline constexpr std::int32_t kColorCount = 15;

inline constexpr std::int32_t kMostRelaxations = 40;
inline constexpr std::int32_t kMostTimeSlices = 30;

}  // namespace satchel::instancer
