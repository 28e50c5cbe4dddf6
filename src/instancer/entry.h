#pragma once

#include <optional>
#include <string>
#include <vector>

#include "instancer/choices.h"
#include "support/node_graph.h"
#include "support/parameter.h"
#include "support/vector.h"

namespace satchel::instancer {

struct InstancerData;

/// Both stand for the generator's own item. The second marks the default entry, whose instances show nothing.
inline constexpr QZItemID kOwnItem = ~QZItemID{0};
inline constexpr QZItemID kDefaultEntryItem = kOwnItem - 1;

/// A parameter whose place a root input of the entry's node graph can take.
struct EntryParameter : Parameter {
    bool IsConnected() const;

    NodeInput* input = nullptr;  ///< Null where the graph offers none.
    /// During a build, the value of a parameter that is neither enveloped nor textured.
    std::optional<Vec3d> plain{};
};

/// One source item of a generator, with the settings of its instances. Workers only read it.
struct MeshEntry {
    /// `name` is that of the entry's envelope group; null takes the item's. Throws when the host refuses a handle.
    MeshEntry(InstancerData& owner, QZItemID item, const char* name = nullptr);
    MeshEntry(const MeshEntry&) = delete;
    MeshEntry& operator=(const MeshEntry&) = delete;

    /// Puts the generator's item in place of the two that stand for it.
    QZItemID Resolved(QZItemID item) const;
    QZItemID EntryItem() const { return Resolved(Mesh); }
    void SetEntryItem(QZItemID item);
    void SetTransformMode(std::int32_t mode);
    /// Leaves `Mesh`, `Active`, `Color` and `RotationCoord` as they are.
    void CopyEntrySettings(const MeshEntry& from);

    /// Whether the node graph has taken the parameter's place.
    bool IsDriven(const EntryParameter& parameter) const { return UseNodes != 0 && parameter.IsConnected(); }

    InstancerData& Owner;
    EnvelopeGroup EntryGroup;
    NodeGraph Nodes;  ///< False when the host has no node graphs.
    NodeOutput* IdIndexOutput = nullptr;
    NodeOutput* FixedRandomOutput = nullptr;
    NodeOutput* FixedFloatOutput = nullptr;
    NodeOutput* BasePositionOutput = nullptr;
    std::int32_t UseNodes = 0;

    QZItemID Mesh;
    bool Active = true;
    std::uint8_t Color = 11;
    std::int32_t DrawMode = 2;
    bool Hierarchy = false;
    std::vector<QZItemID> ChildObjects;  ///< Instanced along with the item. Empty without `Hierarchy`.

    std::int32_t TransformMode = Inherit::World;
    std::int32_t ParentStop = 0;
    QZItemID ReferenceItem;  ///< What the local and parent modes are relative to. May be 0.

    EntryParameter Weight;
    EntryParameter TimeScale;
    EntryParameter TimeOffset;
    std::uint32_t TimeVariations = 10;
    std::int32_t Alignment = 0;
    std::int32_t SplineCoordinates = 0;

    std::int32_t ScaleMode = Variation::Random;
    EntryParameter Scale, ScaleMin, ScaleMax;
    EntryParameter AreaScale;
    EntryParameter NeutralScaleFactor;
    std::int32_t UseWorldScale = 0;

    std::int32_t StretchMode = Variation::Random;
    EntryParameter Stretch, StretchMin, StretchMax;

    std::int32_t OffsetMode = Variation::Random;
    EntryParameter Offset, OffsetMin, OffsetMax;

    std::int32_t RotationMode = Variation::Random;
    EntryParameter Rotation, RotationMin, RotationMax;
    std::int32_t RotationCoord = 0;  ///< Not 0: the rotation follows the distribution's frame instead of preceding it.

    std::string TargetItem;  ///< The name by which a loaded scene finds `TargetID`. Empty for none.
    QZItemID TargetID = 0;
    std::int32_t TargetIndex = -1;  ///< The form's last choice of target.
    std::int32_t TargetMode = Aim::LookAt;
    std::int32_t TargetAxis = Axis::X;

    // Set at the start of every build.
    bool isObject = false;
    bool hasPolygons = false;
    std::vector<Vec3d> TargetPositions;  ///< For each time sample. Empty unless the instances aim at a target.
};

/// The item that many levels up, or the topmost. 0 for an item without a parent.
QZItemID AncestorAtLevel(QZItemID item, std::int32_t levels);

}  // namespace satchel::instancer
