/*
 * Describes the stored settings of `MeshEntry` and `InstancerData` in two tables, where a row ties
 * a block ID to a field and tells how to create, copy and store it. The field is a pointer to
 * member inside a variant, so code that walks a table uses `std::visit` to reach the right
 * handling for the type. `CreateInOrder` builds the parameters by their `place`, and `CopySetting`
 * copies one row's field between two owners. The order of the rows matters as well: saving follows
 * it, and the loader expects the item in the first entry row.
 */
#pragma once

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "host/scene.h"
#include "instancer/choices.h"
#include "instancer/entry.h"
#include "instancer/entry_list.h"
#include "instancer/generator.h"
#include "support/node_graph.h"
#include "support/numbers.h"
#include "support/parameter.h"
#include "support/vector.h"

namespace satchel::instancer {

// Bit flags that a row combines with `|`, so each needs a bit of its own. The enum is unscoped,
// which lets the result go straight into `traits` without a cast.
enum SettingTrait : std::uint32_t {
    // `CopySetting` passes such a field by. Code that wants it carried over assigns it itself, as
    // the loader does with `Active` and `Color` for entries of the same item.
    kNotCopied = 1,
    kInByte = 2,         ///< An integer of which one byte is stored.
    kInNestedBlock = 4,  ///< A number whose block is not marked as a leaf.
    kWatchedInput = 8,   ///< The window shows whether its root input is connected.
    kSigned = 16,        ///< An unsigned integer that is stored as 32 signed bits.
};

/// One stored block and the field behind it. The tables below drive create, copy, save and load.
template <class Field>
struct SettingRow {
    // With traits of `kNotCopied | kInByte`, which is 3, this is true for `kInByte` (3 & 2 is 2)
    // and false for `kSigned` (3 & 16 is 0).
    constexpr bool Has(SettingTrait trait) const { return (traits & trait) != 0; }

    // The ID must be unique within its table, because the loader fills the field of every row that
    // matches. In `Animated` rows the token also becomes the channel's name.
    BlockIdEntry block;
    Field field;
    std::uint32_t since;  ///< The first version of the scene data that has the block.
    std::uint32_t traits = 0;
    /// If not 0, a stored number must lie between 0 and this.
    double most = 0;

    // Channel name, type, initial value and texture kind. It has a meaning only in rows with a
    // `place`, where `CreateInOrder` hands it to the new parameter.
    ParameterDefinition parameter{};
    // 0 marks a row that is no parameter. `CreateInOrder` starts at 1 and so never picks it.
    int place = 0;                ///< Of a parameter among the channels of its group, from 1.
    const char* input = nullptr;  ///< The name of a parameter's root input.
};

/// Blocks that hold no field.
struct SurfaceCount {};
// Points at the frame number in the scene info that is written when saving. Loading ignores these
// blocks, as the scene has its own frames.
struct SceneFrame {
    std::int32_t SceneInfo::*frame;
};

// Builds one alternative for each field type: `FieldOf<MeshEntry, bool, NodeGraph>` is a variant
// of `bool MeshEntry::*` and `NodeGraph MeshEntry::*`. The types must differ, because `std::get`
// picks an alternative by type. A new field type needs an alternative here and also a `Put` and a
// `Get` in the saver and loader, or their visits do not compile.
template <class Owner, class... Types>
using FieldOf = std::variant<Types Owner::*...>;

using EntrySetting = SettingRow<FieldOf<MeshEntry, std::int32_t, std::uint32_t, std::uint8_t, bool, QZItemID,
                                        std::string, EntryParameter, NodeGraph>>;

using GeneratorSetting =
    SettingRow<std::variant<std::int32_t InstancerData::*, std::uint32_t InstancerData::*, double InstancerData::*,
                            std::string InstancerData::*, Parameter InstancerData::*, MeshEntryList InstancerData::*,
                            EnvelopeGroup InstancerData::*, std::vector<SurfaceNameNode> InstancerData::*, SurfaceCount,
                            SceneFrame>>;

namespace rows {

using E = MeshEntry;
using G = InstancerData;
using enum VParmType;

/// An entry's parameter. Its channel has the name of its block.
constexpr EntrySetting Animated(BlockIdEntry block, EntryParameter E::*field, std::uint32_t since, int place,
                                VParmType type, double initial, const char* input, std::uint32_t traits = 0) {
    // Any type other than Percent and Float counts as a vector here, so AngleVector and
    // TexturedDistanceVector both get a vector texture.
    const VParmTexture texture = type == Percent ? VParmTexture::Percent
                                 : type == Float ? VParmTexture::Scalar
                                                 : VParmTexture::Vector;
    // The values follow the order of the members in `SettingRow`, so moving a member there means
    // changing this too. The lone 0 is `most`, which sets no limit, and `initial` goes to all
    // three components.
    return {block, field, since, traits, 0, {block.token, type, Vec3d::All(initial), texture}, place, input};
}

// The generator's parameters have no root input and name no texture kind. Their traits are 0, so
// `CopySetting` does not hold any of them back.
constexpr GeneratorSetting Animated(BlockIdEntry block, Parameter G::*field, std::uint32_t since, int place,
                                    VParmType type, double initial) {
    return {block, field, since, 0, 0, {block.token, type, Vec3d::All(initial)}, place};
}

template <class Row>
constexpr Row InChannel(const char* channel, Row row) {
    // Changes the channel's name only and leaves the block as it is. The block PathDistances, for
    // example, belongs to the channel PathDistance.
    row.parameter.channel = channel;
    return row;
}

// clang-format off
inline constexpr EntrySetting kEntrySettings[] = {
    {{FourCC("MLID"), "Mesh"},                       &E::Mesh,              3, kNotCopied | kSigned},
    {{FourCC("MACT"), "Active"},                     &E::Active,            1, kNotCopied | kInByte},
    {{FourCC("MCOL"), "Color"},                      &E::Color,             1, kNotCopied, kColorCount - 1},
    {{FourCC("MDRW"), "DrawMode"},                   &E::DrawMode,          1, kInByte},
    {{FourCC("PRNT"), "ParentStop"},                 &E::ParentStop,        3, kInByte},
    Animated({FourCC("MWGT"), "Weight"},             &E::Weight,            1, 1, Percent, 1, "Weight", kWatchedInput),
    Animated({FourCC("MTSC"), "TimeScale"},          &E::TimeScale,         1, 2, Percent, 1, "TimeScale", kWatchedInput),
    Animated({FourCC("MTOF"), "TimeOffset"},         &E::TimeOffset,        1, 3, Float, 0, "TimeOffset", kWatchedInput),
    {{FourCC("MHIE"), "Hierarchy"},                  &E::Hierarchy,         1, kInByte},
    {{FourCC("MXFR"), "TransformMode"},              &E::TransformMode,     1, kInByte},
    {{FourCC("MVAR"), "TimeVariations"},             &E::TimeVariations,    1},
    {{FourCC("MALG"), "Alignment"},                  &E::Alignment,         2},
    {{FourCC("MSPC"), "SplineCoordinates"},          &E::SplineCoordinates, 3},
    InChannel("Scale by Polygon Area",
    Animated({FourCC("MASC"), "AreaScale"},          &E::AreaScale,         2, 4, Percent, 0, nullptr)),
    InChannel("Neutral Scale Factor",
    Animated({FourCC("MANS"), "NeutralScaleFactor"}, &E::NeutralScaleFactor, 2, 5, Float, 1, nullptr)),
    {{FourCC("MAWS"), "UseWorldScale"},              &E::UseWorldScale,     3},
    {{FourCC("MSMD"), "ScaleMode"},                  &E::ScaleMode,         2},
    Animated({FourCC("MSCL"), "Scale"},              &E::Scale,             2, 6, Percent, 1, "Scale"),
    Animated({FourCC("MSMN"), "ScaleMin"},           &E::ScaleMin,          2, 10, Percent, 1, "Scale Min"),
    Animated({FourCC("MSMX"), "ScaleMax"},           &E::ScaleMax,          2, 11, Percent, 1, "Scale Max"),
    {{FourCC("MSTM"), "StretchMode"},                &E::StretchMode,       2},
    Animated({FourCC("MSTR"), "Stretch"},            &E::Stretch,           2, 7, TexturedPercentVector, 0, "Stretch"),
    Animated({FourCC("MSTN"), "StretchMin"},         &E::StretchMin,        2, 12, TexturedPercentVector, 0, "StretchMin"),
    Animated({FourCC("MSTX"), "StretchMax"},         &E::StretchMax,        2, 13, TexturedPercentVector, 0, "StretchMax"),
    {{FourCC("MRMD"), "RotationMode"},               &E::RotationMode,      2},
    {{FourCC("MRCO"), "RotationCoord"},              &E::RotationCoord,     3, kNotCopied},
    Animated({FourCC("MROT"), "Rotation"},           &E::Rotation,          2, 8, AngleVector, 0, "Rotation"),
    Animated({FourCC("MRMN"), "RotationMin"},        &E::RotationMin,       2, 14, TexturedAngleVector, 0, "RotationMin"),
    Animated({FourCC("MRMX"), "RotationMax"},        &E::RotationMax,       2, 15, TexturedAngleVector, 0, "RotationMax"),
    {{FourCC("MOMD"), "OffsetMode"},                 &E::OffsetMode,        2},
    Animated({FourCC("MOFF"), "Offset"},             &E::Offset,            2, 9, DistanceVector, 0, "Offset"),
    Animated({FourCC("MOMN"), "OffsetMin"},          &E::OffsetMin,         2, 16, TexturedDistanceVector, 0, "OffsetMin"),
    Animated({FourCC("MOMX"), "OffsetMax"},          &E::OffsetMax,         2, 17, TexturedDistanceVector, 0, "OffsetMax"),
    {{FourCC("MUNS"), "UseNodes"},                   &E::UseNodes,          2},
    {{FourCC("MNDS"), "Nodes"},                      &E::Nodes,             2},
    {{FourCC("MTGT"), "TargetItem"},                 &E::TargetItem,        2},
    {{FourCC("MTGM"), "TargetMode"},                 &E::TargetMode,        2},
    {{FourCC("MTGA"), "TargetAxis"},                 &E::TargetAxis,        2, 0, Axis::Z},
};

// Saving writes the blocks in this order. SurfaceCount has to stay ahead of SurfaceName, because
// the loader must know how many names to read before it reaches them. The places follow an order
// of their own: SplineSeparation stands before SplineOffset here but has place 9, so it is created
// after SplineOffset with place 8. The places run from 1 to 15 without a gap.
inline constexpr GeneratorSetting kGeneratorSettings[] = {
    {{FourCC("IMSH"), "Meshes"},                    &G::EntryList,            1, kNotCopied},
    {{FourCC("IGRP"), "GroupName"},                 &G::GroupName,            1, kNotCopied},
    {{FourCC("IEGN"), "EnvelopeGroupName"},         &G::EnvelopeGroup,        1, kNotCopied},
    {{FourCC("IGTY"), "Type"},                      &G::Type,                 1},
    {{FourCC("ICNT"), "Instances"},                 &G::Instances,            1},
    {{FourCC("IMPN"), "MaxPoints"},                 &G::MaxPoints,            1},
    {{FourCC("IMPO"), "MaxPolygons"},               &G::MaxPolygons,          1},
    {{FourCC("ISTY"), "SurfaceType"},               &G::SurfaceType,          1},
    {{FourCC("IRLX"), "Relax"},                     &G::Relax,                1},
    {{FourCC("ISNT"), "SurfaceCount"},              SurfaceCount{},           1},
    {{FourCC("ISNM"), "SurfaceName"},               &G::SurfaceNames,         1},
    {{FourCC("IBXC"), "RectangleXInstances"},       &G::RectangleXInstances,  1},
    {{FourCC("IBYC"), "RectangleYInstances"},       &G::RectangleYInstances,  1},
    {{FourCC("IBZC"), "RectangleZInstances"},       &G::RectangleZInstances,  1},
    Animated({FourCC("IBXE"), "RectangleXSpacing"}, &G::RectangleXSpacing,    1, 1, TexturedDistance, 1),
    Animated({FourCC("IBYE"), "RectangleYSpacing"}, &G::RectangleYSpacing,    1, 2, TexturedDistance, 1),
    Animated({FourCC("IBZE"), "RectangleZSpacing"}, &G::RectangleZSpacing,    1, 3, TexturedDistance, 1),
    {{FourCC("ICAX"), "RadialAxis"},                &G::RadialAxis,           1, 0, Axis::Z},
    Animated({FourCC("ICRE"), "RadialRadius"},      &G::RadialRadius,         1, 4, Distance, 1),
    Animated({FourCC("ICSA"), "RadialStartAngle"},  &G::RadialStartAngle,     1, 5, Angle, 0),
    Animated({FourCC("ICEA"), "RadialEndAngle"},    &G::RadialEndAngle,       1, 6, Angle, 2 * kPi),
    Animated({FourCC("ICOF"), "RadialOffset"},      &G::RadialOffset,         1, 7, Distance, 0),
    InChannel("PathDistance",
    Animated({FourCC("IPDI"), "PathDistances"},     &G::PathDistance,         1, 10, Float, 0.1)),
    Animated({FourCC("IPDJ"), "DistanceJitter"},    &G::DistanceJitter,       1, 13, Float, 0),
    InChannel("Offset",
    Animated({FourCC("IPOF"), "TimeOffset"},        &G::TimeOffset,           1, 11, Float, 0)),
    {{FourCC("IPUT"), "UseTime"},                   &G::UseTime,              1},
    Animated({FourCC("IPTS"), "TimeScale"},         &G::TimeScale,            1, 12, Float, 1),
    {{FourCC("IPFL"), "Follow"},                    &G::Follow,               1},
    Animated({FourCC("IPPO"), "PathOffset"},        &G::PathOffset,           1, 14, DistanceVector, 0),
    Animated({FourCC("IPOQ"), "OffsetFrequency"},   &G::OffsetFrequency,      1, 15, Float, 0),
    {{FourCC("IPOL"), "UseLocalOffset"},            &G::UseLocalOffset,       1},
    {{FourCC("IPMO"), "ScaleMotionOnly"},           &G::ScaleMotionOnly,      1},
    {{FourCC("ISTZ"), "PathStartFrame"},            SceneFrame{&SceneInfo::firstFrame}, 2},
    {{FourCC("IEND"), "PathEndFrame"},              SceneFrame{&SceneInfo::lastFrame},  2},
    Animated({FourCC("SPSP"), "SplineSeparation"},  &G::SplineSeparation,     2, 9, Float, 0.1),
    Animated({FourCC("SPOF"), "SplineOffset"},      &G::SplineOffset,         2, 8, Float, 0),
    {{FourCC("SPDS"), "SplineDistribute"},          &G::SplineDistribute,     2, kInNestedBlock},
    {{FourCC("IDSP"), "DisplayScale"},              &G::DisplayScale,         1, 0, 1},
    {{FourCC("IDSD"), "InstanceSeed"},              &G::InstanceSeed,         1, kNotCopied | kSigned},
    {{FourCC("IMBS"), "MotionBlurTimeSlices"},      &G::MotionBlurTimeSlices, 1},
};
// clang-format on

}  // namespace rows

using rows::kEntrySettings;
using rows::kGeneratorSettings;

/// Creates the owner's fields of the type `Value`, which is a `Parameter`, in the order of their places.
template <class Value, class Owner, class Row, std::size_t Count>
void CreateInOrder(Owner& owner, const Row (&table)[Count], const ParameterHome& home) {
    // Counts upwards until a place is missing, so the places must have no gaps. With places 1, 2
    // and 4, the loop would end at 3 and the fourth parameter would never be created. Of two rows
    // with the same place, only the first would be found.
    for (int place = 1;; ++place) {
        const Row* const row = std::ranges::find(table, place, &Row::place);
        if (row == std::end(table)) return;
        // `std::get` throws if a row with a place holds a field of another type than `Value`. The
        // cast makes the assignment replace just the `Parameter` part, so what an `EntryParameter`
        // adds to it stays untouched.
        static_cast<Parameter&>(owner.*std::get<Value Owner::*>(row->field)) = {home, row->parameter};
    }
}

// Picks the way to copy at compile time from what the field's type offers. `CopyFrom` comes first,
// then plain assignment. A type with neither compiles to nothing, and so do the tag rows, which
// have no field to reach.
template <class Owner, class Row>
void CopySetting(Owner& to, const Owner& from, const Row& row) {
    const auto copy = [&](auto field) {
        if constexpr (requires { (to.*field).CopyFrom(from.*field); }) {
            // Both sides must exist already. An empty source does not clear the target, and an
            // empty target is not created.
            if ((to.*field).Get() && (from.*field).Get()) (to.*field).CopyFrom(from.*field);
        } else if constexpr (requires { to.*field = from.*field; }) {
            to.*field = from.*field;
        }
    };
    if (!row.Has(kNotCopied)) std::visit(copy, row.field);
}

}  // namespace satchel::instancer
