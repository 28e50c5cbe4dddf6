/*
 * Describes the options form as hints: which controls sit in which group, which groups share a
 * stack or a set of tabs, and which values enable other controls. AddLayout is the way in; it
 * passes one Hints object through the entry pages, the generator pages and the enable rules, and
 * they append to it. IsPageTurn works on the same ids and picks out changes that merely switch
 * pages.
 */
#include "instancer/ui/form_layout.h"

#include "instancer/texts.h"
#include "instancer/ui/form_ids.h"

namespace satchel::instancer {
namespace {

/// For the parent mode of an entry's transform, and for the polygons type.
constexpr std::int32_t kEnabledWhileTwo[] = {0, 0, 1, kEnableMapEnd};

// A tab is a group that also has a label. Its id must be listed in a Tabs call as well, since
// nothing here ties it to a parent.
void AddTab(Hints& hints, FormID id, const char* label, Hints::IDs members) {
    hints.Group(id, members).Label(id, label);
}

void AddEntryPages(Hints& hints) {
    hints.Group(ID::EntryGroup, {ID::Weight, ID::TimeScale, ID::TimeOffset, ID::EntryTabs})
        .Tabs(ID::EntryTabs, {ID::ScaleTab, ID::StretchTab, ID::OffsetTab, ID::RotationTab, ID::NodesTab});

    AddTab(hints, ID::ScaleTab, Text<"msg_Scale">,
           {ID::AreaScale, ID::NeutralScale, ID::UseWorldScale, ID::ScaleMode, ID::ScaleStack});
    // The groups stand in the order of the mode's values: ScaleMode 0 shows the fixed group and 1
    // the random one. Reordering them would show the wrong fields for a stored mode.
    hints.Stack(ID::ScaleStack, ID::ScaleMode, {ID::FixedScaleGroup, ID::RandomScaleGroup})
        .Group(ID::FixedScaleGroup, {ID::Scale})
        .Group(ID::RandomScaleGroup, {ID::ScaleMin, ID::ScaleMax});

    AddTab(hints, ID::StretchTab, Text<"msg_Stretch">, {ID::StretchMode, ID::StretchStack});
    hints.Stack(ID::StretchStack, ID::StretchMode, {ID::FixedStretchGroup, ID::RandomStretchGroup})
        .Group(ID::FixedStretchGroup, {ID::Stretch})
        .Group(ID::RandomStretchGroup, {ID::StretchMin, ID::StretchMax});

    AddTab(hints, ID::OffsetTab, Text<"msg_Offset">, {ID::OffsetMode, ID::OffsetStack});
    hints.Stack(ID::OffsetStack, ID::OffsetMode, {ID::FixedOffsetGroup, ID::RandomOffsetGroup})
        .Group(ID::FixedOffsetGroup, {ID::Offset})
        .Group(ID::RandomOffsetGroup, {ID::OffsetMin, ID::OffsetMax});

    AddTab(hints, ID::RotationTab, Text<"msg_Rotation">,
           {ID::Alignment, ID::RotationCoord, ID::RotationMode, ID::RotationStack});
    // The one transform stack with a third page: RotationMode 2 shows the target controls.
    hints.Stack(ID::RotationStack, ID::RotationMode, {ID::FixedRotationGroup, ID::RandomRotationGroup, ID::TargetGroup})
        .Group(ID::FixedRotationGroup, {ID::Rotation})
        .Group(ID::RandomRotationGroup, {ID::RotationMin, ID::RotationMax})
        .Group(ID::TargetGroup, {ID::Target, ID::TargetMode, ID::TargetAxis});

    AddTab(hints, ID::NodesTab, Text<"msg_Nodes">, {ID::UseNodes, ID::EditNodes});
}

void AddGeneratorPages(Hints& hints) {
    hints.Group(ID::GeneratorGroup, {ID::GeneratorTabs}).Tabs(ID::GeneratorTabs, {ID::GenerationTab, ID::OptionsTab});
    AddTab(hints, ID::GenerationTab, Text<"msg_Generation">, {ID::Type, ID::TypeStack});
    AddTab(hints, ID::OptionsTab, Text<"msg_Options">, {ID::DisplayScale, ID::Seed, ID::TimeSlices, ID::ParentStop});

    // The position in this list is the value of Type, so it must keep the order of the
    // distributions. Type 2, for example, picks PolygonsGroup, which is also the value that
    // kEnabledWhileTwo tests for.
    hints.Stack(ID::TypeStack, ID::Type,
                {ID::ItemGroup, ID::PointsGroup, ID::PolygonsGroup, ID::ParticlesGroup, ID::SurfaceGroup,
                 ID::RectangleGroup, ID::RadialGroup, ID::PathGroup, ID::SplineGroup});
    // Types without settings still get an empty group. Without ItemGroup, type 1 would show the
    // polygon fields instead of the point fields.
    hints.Group(ID::ItemGroup, {})
        .Group(ID::PointsGroup, {ID::MaxPoints, ID::PointCount})
        .Group(ID::PolygonsGroup, {ID::MaxPolygons, ID::PolygonCount, ID::PolygonSurfaces})
        .Group(ID::ParticlesGroup, {})
        .Group(ID::SurfaceGroup, {ID::ScatterCount, ID::ScatterSurfaces, ID::SurfaceType, ID::Relax})
        .Group(ID::RectangleGroup,
               {ID::XInstances, ID::YInstances, ID::ZInstances, ID::XSpacing, ID::YSpacing, ID::ZSpacing})
        .Group(ID::RadialGroup,
               {ID::RadialCount, ID::RadialAxis, ID::Radius, ID::StartAngle, ID::EndAngle, ID::RadialOffset})
        .Group(ID::PathGroup,
               {ID::PathCount, ID::PathDistance, ID::PathTimeOffset, ID::UseTime, ID::PathTimeScale, ID::Follow,
                ID::DistanceJitter, ID::OffsetFrequency, ID::UseLocalOffset, ID::ScaleMotionOnly})
        .Group(ID::SplineGroup,
               {ID::SplineCount, ID::SplineSeparation, ID::SplineDistribute, ID::SplineOffset, ID::SplineCoordinates});
}

void AddEnableRules(Hints& hints) {
    // A map is indexed by the value of the first control. With {0, 0, 1}, the values 0 and 1
    // disable the listed controls and 2 enables them.
    hints.Enable(ID::TransformMode, kEnabledWhileTwo, {ID::ParentStop})
        .Enable(ID::Type, kEnabledWhileTwo, {ID::AreaScale, ID::NeutralScale, ID::UseWorldScale})
        .Enable(ID::TargetMode, kEnabledWhileOne, {ID::TargetAxis})
        .Enable(ID::SurfaceType, kEnabledWhileOne, {ID::Relax})
        .Enable(ID::SplineDistribute, kEnabledWhileZero, {ID::SplineSeparation})
        .Enable(ID::MaxPoints, kEnabledWhileZero, {ID::PointCount})
        .Enable(ID::MaxPolygons, kEnabledWhileZero, {ID::PolygonCount});
}

}  // namespace

void AddLayout(Hints& hints) {
    for (const FormID id : {ID::Alignment, ID::UseWorldScale, ID::DisplayScale}) hints.Add(HintTag::DividerAfter, id);
    // The alignments on offer depend on the type, so a new type has to bring the Alignment popup
    // up to date.
    hints.Add(HintTag::Refreshes, ID::Type).List(Hints::IDs{ID::Alignment});
    AddEntryPages(hints);
    AddGeneratorPages(hints);
    AddEnableRules(hints);
    hints.Add(HintTag::SameRow).List(Hints::IDs{ID::UseNodes});
}

bool IsPageTurn(FormID id) {
    // The range test relies on the order in which the ids are declared. An id inserted between
    // GeneratorGroup and EntryTabs counts as a page turn too.
    return id == ID::ScaleStack || id == ID::StretchStack || id == ID::RotationStack || id == ID::OffsetStack ||
           (id >= ID::GeneratorGroup && id <= ID::EntryTabs);
}

}  // namespace satchel::instancer
