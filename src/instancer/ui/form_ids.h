/*
 * Numbers everything on the options form that is addressed by identifier, in one unbroken run from
 * 0x8001 to 0x8069. Each group of names starts at an explicit value, and the names after it count
 * on from there.
 */
#pragma once

#include "host/forms.h"

namespace satchel::instancer {

/// The controls, values, groups, stacks and tabs of the options form.
struct ID {
    // clang-format off
    enum : FormID {
        // The next group starts right where this one ends: TransformMode is 0x8006 and Weight is
        // 0x8007. Equal enumerators compile without an error, so a name added here would share
        // 0x8007 with Weight unless the later starts are moved as well.
        Type = 0x8001, Alignment, UseNodes, EditNodes, ParentStop, TransformMode,
        Weight = 0x8007, TimeScale, TimeOffset,
        ScaleStack = 0x800a, ScaleMode, AreaScale, NeutralScale, UseWorldScale, FixedScaleGroup, Scale,
            RandomScaleGroup, ScaleMin, ScaleMax,
        StretchStack = 0x8014, StretchMode, FixedStretchGroup, Stretch, RandomStretchGroup, StretchMin, StretchMax,
        RotationStack = 0x801b, RotationMode, RotationCoord, FixedRotationGroup, Rotation, RandomRotationGroup,
            RotationMin, RotationMax, TargetGroup, Target, TargetMode, TargetAxis,
        OffsetStack = 0x8027, OffsetMode, FixedOffsetGroup, Offset, RandomOffsetGroup, OffsetMin, OffsetMax,
        MaxPoints = 0x802e, PointCount,
        MaxPolygons = 0x8030, PolygonCount, PolygonSurfaces,
        ScatterCount = 0x8033, SurfaceType, Relax, ScatterSurfaces,
        XInstances = 0x8037, YInstances, ZInstances, XSpacing, YSpacing, ZSpacing,
        RadialCount = 0x803d, RadialAxis, Radius, StartAngle, EndAngle, RadialOffset,
        PathCount = 0x8043, PathDistance, PathTimeOffset, UseTime, PathTimeScale, Follow, DistanceJitter,
            OffsetFrequency, UseLocalOffset, ScaleMotionOnly,
        SplineCount = 0x804d, SplineOffset, SplineSeparation, SplineDistribute, SplineCoordinates,
        DisplayScale = 0x8052, Seed, TimeSlices,
        // The groups follow the order of kTypes, so the group of a type is TypeStack + 1 + type:
        // for spline, type 8, that is 0x805e.
        TypeStack = 0x8055, ItemGroup, PointsGroup, PolygonsGroup, ParticlesGroup, SurfaceGroup, RectangleGroup,
            RadialGroup, PathGroup, SplineGroup,
        GeneratorGroup = 0x805f, GenerationTab, OptionsTab, GeneratorTabs,
        EntryGroup = 0x8063, ScaleTab, StretchTab, OffsetTab, RotationTab, NodesTab, EntryTabs,
    };
    // clang-format on
};

}  // namespace satchel::instancer
