/*
 * Describes the controls of the form as data: a kControls row ties an identifier to a label, a
 * control class, the field behind it, the limits of its value and the effect of a change. The form
 * walks the table to create the controls, then finds rows by identifier whenever a value is read
 * or written. The type held by the field's variant selects how that happens, so another setting of
 * a known type needs no new get or set code. Limits act on plain numbers, while parameters are
 * edited by the host itself.
 */
#pragma once

#include <limits>
#include <variant>

#include "instancer/choices.h"
#include "instancer/entry.h"
#include "instancer/generator.h"
#include "instancer/texts.h"
#include "instancer/ui/form_ids.h"
#include "instancer/ui/form_popups.h"
#include "support/parameter.h"

namespace satchel::instancer {

// Both ends belong to the range. What becomes of a value outside it depends on beyond: with least
// 0 and most 8, an entered 9 is stored as 8 when clamped and dropped when ignored.
struct Limits {
    enum class Beyond {
        // The nearest limit is stored, but the control gets no range hint and may still offer
        // numbers outside it.
        Clamped,
        ClampedByHostToo,  ///< The control itself is told the range.
        // The edit is dropped and the field keeps its old value. This suits lists, where clamping
        // a position outside the list would select an entry that nobody chose.
        Ignored,
    };

    // The defaults span the whole integer type, so an integer passes unchanged. A double field is
    // held to the same bounds, converted to double.
    std::int32_t least = std::numeric_limits<std::int32_t>::min();
    // A row may set least alone, as kAtLeastOne does, and keep this upper end.
    std::int32_t most = std::numeric_limits<std::int32_t>::max();
    Beyond beyond = Beyond::Clamped;
    // Null when the control gets no list of texts. The array is not copied here, so it needs
    // static storage like the lists below.
    const char* const* choices = nullptr;  ///< Ends with null.
};

/// What follows from a change, besides a new evaluation.
enum class Effect { None, ShowInTree, Rescatter, Retype };

/// One row yields a control's place in the host's tables, its hints, and its get and set. A field of an entry is read
/// from the primary entry and written to all that are selected.
struct ControlRow {
    // Has to be unique within kControls, because a lookup stops at the first match. One field may
    // have several rows, though: Instances appears under PointCount, PolygonCount, ScatterCount,
    // RadialCount, PathCount and SplineCount, each with its own identifier.
    FormID id;
    // Passed to the host only when the row has a control class, so the TransformMode row can leave
    // it empty.
    const char* label;
    // Also decides the data type that the host exchanges. It must agree with field: the value
    // arrives as an untyped pointer and is read by the field's type, so a class that delivers an
    // integer for a double field would be misread.
    const char* controlClass;  ///< Null for a value that only an enable rule reads.
    // Pointers to members name a field without an object, so one table serves any generator and
    // entry. std::monostate marks a row that stores nothing, such as the EditNodes button, and a
    // FormPopup supplies its own functions for reading and choosing.
    std::variant<std::monostate, std::int32_t InstancerData::*, std::uint32_t InstancerData::*, double InstancerData::*,
                 Parameter InstancerData::*, std::int32_t MeshEntry::*, EntryParameter MeshEntry::*, const FormPopup*>
        field;
    // Left empty, it changes no integer and gives the control neither a range nor a list of texts.
    Limits limits{};
    // ShowInTree updates the tree, and Rescatter reshuffles the generator. Retype reshuffles too,
    // but first clamps the alignments and marks a reset, and then refreshes the form.
    Effect effect = Effect::None;
};

namespace controls {

using E = MeshEntry;
using G = InstancerData;

// The position is the number stored in Type: item pivot is 0, points 1 and spline 8. Inserting a
// text anywhere but just before the null would renumber the types after it. The type groups in ID
// are listed in the same order.
inline constexpr const char* kTypes[] = {Text<"msg_ItemPivot">,   Text<"msg_Points">,
                                         Text<"msg_Polygons">,    Text<"msg_Particles">,
                                         Text<"msg_Surface">,     Text<"msg_RectangularArray">,
                                         Text<"msg_RadialArray">, Text<"msg_MotionPath">,
                                         Text<"msg_Spline">,      nullptr};
// Shared by the scale, stretch and offset modes, with Uniform as 0 and Random as 1.
inline constexpr const char* kModes[] = {Text<"msg_Uniform">, Text<"msg_Random">, nullptr};
// Keeps 0 and 1 as in kModes and adds the target item as 2.
inline constexpr const char* kRotationModes[] = {Text<"msg_Uniform">, Text<"msg_Random">, Text<"msg_TargetItem">,
                                                 nullptr};
// Local is 0 here, whereas the tree's transform mode menu has World at 0, so the two numberings
// must not be mixed.
inline constexpr const char* kCoordinates[] = {Text<"msg_Local">, Text<"msg_World">, nullptr};
inline constexpr const char* kTargetModes[] = {Text<"msg_LookAt">, Text<"msg_AxisAligned">, nullptr};
// The reverse of kModes: Random is 0 and Uniform is 1. Using one list in place of the other would
// swap the meaning of the stored numbers.
inline constexpr const char* kSpreads[] = {Text<"msg_Random">, Text<"msg_Uniform">, nullptr};

// Takes the range from the list itself, so a text added to the list is allowed at once. The list
// must end with null and have at least one text before it.
template <std::size_t Size>
constexpr Limits OneOf(const char* const (&choices)[Size]) {
    // Size counts the null and positions start at 0, hence the 2: kModes has Size 3 and allows 0
    // to 1, and kTypes has Size 10 and allows 0 to 8.
    return {0, Size - 2, Limits::Beyond::Ignored, choices};
}

// The host's control learns this range, and the form still clamps what it receives. With
// Slider(1), an entered 1.5 for DisplayScale is stored as 1.
constexpr Limits Slider(std::int32_t most) { return {0, most, Limits::Beyond::ClampedByHostToo}; }

// Relies on the axes being numbered in ascending order from X to Z. No choices are given, so the
// control receives no texts from this row.
inline constexpr Limits kAnAxis{Axis::X, Axis::Z, Limits::Beyond::Ignored};
// An entered 0 or -3 is stored as 1, and the upper end is that of the integer type.
inline constexpr Limits kAtLeastOne{.least = 1};
// Uses the default clamping, so a larger number is stored as kMostRelaxations, but unlike with
// Slider the control is not told the range.
inline constexpr Limits kRelaxations{0, kMostRelaxations};

// clang-format off
inline constexpr ControlRow kControls[] = {
    {ID::Type,              Text<"msg_Type">,                 "iPopChoice",    &G::Type, OneOf(kTypes), Effect::Retype},
    {ID::Alignment,         Text<"msg_Alignment">,            "iPopChoice",    &kAlignmentPopup},
    {ID::UseNodes,          Text<"msg_UseNodes">,             "iBoolean",      &E::UseNodes, {}, Effect::ShowInTree},
    {ID::EditNodes,         Text<"msg_EditNodes">,            "vButton",       {}},
    {ID::ParentStop,        Text<"msg_ParentStop">,           "iPopChoice",    &kParentPopup},
    {ID::TransformMode,     "",                               nullptr,         &E::TransformMode},
    {ID::Weight,            Text<"msg_Weight">,               "percent-env",   &E::Weight, {}, Effect::ShowInTree},
    {ID::TimeScale,         Text<"msg_TimeScale">,            "percent-env",   &E::TimeScale},
    {ID::TimeOffset,        Text<"msg_TimeOffset">,           "float-env",     &E::TimeOffset},
    {ID::ScaleMode,         Text<"msg_Mode">,                 "iPopChoice",    &E::ScaleMode, OneOf(kModes)},
    {ID::AreaScale,         Text<"msg_ScalebyPolygonArea">,   "percent-env",   &E::AreaScale},
    {ID::NeutralScale,      Text<"msg_NeutralScaleFactor">,   "float-env",     &E::NeutralScaleFactor},
    {ID::UseWorldScale,     Text<"msg_UseWorldSize">,         "iBoolean",      &E::UseWorldScale},
    {ID::Scale,             Text<"msg_Scale">,                "percent-env",   &E::Scale},
    {ID::ScaleMin,          Text<"msg_Min">,                  "percent-env",   &E::ScaleMin},
    {ID::ScaleMax,          Text<"msg_Max">,                  "percent-env",   &E::ScaleMax},
    {ID::StretchMode,       Text<"msg_Mode">,                 "iPopChoice",    &E::StretchMode, OneOf(kModes)},
    {ID::Stretch,           Text<"msg_Stretch">,              "percent3-env",  &E::Stretch},
    {ID::StretchMin,        Text<"msg_Min">,                  "percent3-env",  &E::StretchMin},
    {ID::StretchMax,        Text<"msg_Max">,                  "percent3-env",  &E::StretchMax},
    {ID::RotationMode,      Text<"msg_Mode">,                 "iPopChoice",    &E::RotationMode, OneOf(kRotationModes)},
    {ID::RotationCoord,     Text<"msg_RotationCoord">,        "iChoice",       &E::RotationCoord, OneOf(kCoordinates)},
    {ID::Rotation,          Text<"msg_Rotation">,             "angle3-env",    &E::Rotation},
    {ID::RotationMin,       Text<"msg_Min">,                  "angle3-env",    &E::RotationMin},
    {ID::RotationMax,       Text<"msg_Max">,                  "angle3-env",    &E::RotationMax},
    {ID::Target,            Text<"msg_TargetItem">,           "iPopChoice",    &kTargetPopup},
    {ID::TargetMode,        Text<"msg_TargetMode">,           "iPopChoice",    &E::TargetMode, OneOf(kTargetModes)},
    {ID::TargetAxis,        Text<"msg_Axis">,                 "axis",          &E::TargetAxis, kAnAxis},
    {ID::OffsetMode,        Text<"msg_Mode">,                 "iPopChoice",    &E::OffsetMode, OneOf(kModes)},
    {ID::Offset,            Text<"msg_Offset">,               "distance3-env", &E::Offset},
    {ID::OffsetMin,         Text<"msg_Min">,                  "distance3-env", &E::OffsetMin},
    {ID::OffsetMax,         Text<"msg_Max">,                  "distance3-env", &E::OffsetMax},
    {ID::PointCount,        Text<"msg_Instances">,            "integer",       &G::Instances, kAtLeastOne},
    {ID::MaxPoints,         Text<"msg_MaxPoints">,            "iBoolean",      &G::MaxPoints},
    {ID::PolygonCount,      Text<"msg_Instances">,            "integer",       &G::Instances, kAtLeastOne},
    {ID::PolygonSurfaces,   Text<"msg_SurfaceName">,          "iPopChoice",    &kSurfacePopup, {}, Effect::Rescatter},
    {ID::MaxPolygons,       Text<"msg_MaxPolygons">,          "iBoolean",      &G::MaxPolygons},
    {ID::ScatterCount,      Text<"msg_Instances">,            "integer",       &G::Instances, kAtLeastOne},
    {ID::SurfaceType,       Text<"msg_Distribution">,         "iPopChoice",    &G::SurfaceType,
     OneOf(kSpreads), Effect::Rescatter},
    {ID::Relax,             Text<"msg_Relax">,                "integer",       &G::Relax,
     kRelaxations, Effect::Rescatter},
    {ID::ScatterSurfaces,   Text<"msg_SurfaceName">,          "iPopChoice",    &kSurfacePopup, {}, Effect::Rescatter},
    {ID::XInstances,        Text<"msg_XInstances">,           "integer",       &G::RectangleXInstances, kAtLeastOne},
    {ID::YInstances,        Text<"msg_YInstances">,           "integer",       &G::RectangleYInstances, kAtLeastOne},
    {ID::ZInstances,        Text<"msg_ZInstances">,           "integer",       &G::RectangleZInstances, kAtLeastOne},
    {ID::XSpacing,          Text<"msg_XSpacing">,             "distance-env",  &G::RectangleXSpacing},
    {ID::YSpacing,          Text<"msg_YSpacing">,             "distance-env",  &G::RectangleYSpacing},
    {ID::ZSpacing,          Text<"msg_ZSpacing">,             "distance-env",  &G::RectangleZSpacing},
    {ID::RadialCount,       Text<"msg_Instances">,            "integer",       &G::Instances, kAtLeastOne},
    {ID::RadialAxis,        Text<"msg_Axis">,                 "axis",          &G::RadialAxis, kAnAxis},
    {ID::Radius,            Text<"msg_Radius">,               "distance-env",  &G::RadialRadius},
    {ID::StartAngle,        Text<"msg_StartAngle">,           "angle-env",     &G::RadialStartAngle},
    {ID::EndAngle,          Text<"msg_EndAngle">,             "angle-env",     &G::RadialEndAngle},
    {ID::RadialOffset,      Text<"msg_Offset">,               "distance-env",  &G::RadialOffset},
    {ID::PathCount,         Text<"msg_Instances">,            "integer",       &G::Instances, kAtLeastOne},
    {ID::PathDistance,      Text<"msg_Separation">,           "float-env",     &G::PathDistance},
    {ID::PathTimeOffset,    Text<"msg_TimeOffset">,           "float-env",     &G::TimeOffset},
    {ID::UseTime,           Text<"msg_LockMotiontoTime">,     "iBoolean",      &G::UseTime},
    {ID::PathTimeScale,     Text<"msg_ScaleMotionTime">,      "float-env",     &G::TimeScale},
    {ID::Follow,            Text<"msg_FollowMotionObject">,   "iBoolean",      &G::Follow},
    {ID::DistanceJitter,    Text<"msg_SeparationJitter">,     "float-env",     &G::DistanceJitter},
    {ID::OffsetFrequency,   Text<"msg_OffsetFrequency">,      "float-env",     &G::OffsetFrequency},
    {ID::UseLocalOffset,    Text<"msg_UseLocalOffset">,       "iBoolean",      &G::UseLocalOffset},
    {ID::ScaleMotionOnly,   Text<"msg_ScalePositionsOnly">,   "iBoolean",      &G::ScaleMotionOnly},
    {ID::SplineCount,       Text<"msg_Instances">,            "integer",       &G::Instances},
    {ID::SplineSeparation,  Text<"msg_Separation">,           "float-env",     &G::SplineSeparation},
    {ID::SplineDistribute,  Text<"msg_Distribute">,           "iBoolean",      &G::SplineDistribute},
    {ID::SplineOffset,      Text<"msg_Offset">,               "float-env",     &G::SplineOffset},
    {ID::SplineCoordinates, Text<"msg_UseSplineOrient">,      "iBoolean",      &E::SplineCoordinates},
    {ID::DisplayScale,      Text<"msg_DisplayPreview">,       "percent",       &G::DisplayScale, Slider(1)},
    {ID::Seed,              Text<"msg_RandomSeed">,           "integer",       &G::InstanceSeed, {}, Effect::Rescatter},
    {ID::TimeSlices,        Text<"msg_MotionBlurTimeSlices">, "integer",       &G::MotionBlurTimeSlices,
     Slider(kMostTimeSlices)},
};
// clang-format on

}  // namespace controls

using controls::kControls;

}  // namespace satchel::instancer
