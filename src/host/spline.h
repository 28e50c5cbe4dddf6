#pragma once

#include "host/types.h"

/// The curve that an item defines at the current time, in world space.
struct HostSpline;

/// [any thread, unless a slot says otherwise]
struct SplineFuncs {
    static constexpr const char* kName = "QZ Spline";

    /// Null when memory runs out. [main thread]
    HostSpline* (*create)(QZItemID);
    void (*release)(HostSpline*);
    /// Whether the item gave enough points for a curve.
    bool (*isValid)(HostSpline*);
    Reserved<11> unused3;
    double (*length)(HostSpline*);
    Reserved<2> unused15;
    /// Moves a cursor, which is 0 at the start, and answers the new one. Each output may be null, and the directions
    /// have any length.
    double (*advance)(HostSpline*, double cursor, double distance, double position[3], double forward[3],
                      double right[3]);
};
static_assert(offsetof(SplineFuncs, length) == Slot(14));
static_assert(offsetof(SplineFuncs, advance) == Slot(17));
