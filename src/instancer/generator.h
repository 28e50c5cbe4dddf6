#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/object_record.h"
#include "host/spline.h"
#include "instancer/choices.h"
#include "instancer/entry.h"
#include "instancer/entry_list.h"
#include "instancer/generator_window.h"
#include "instancer/instance_lists.h"
#include "instancer/motion_cache.h"
#include "instancer/rotation.h"
#include "instancer/scatter/scatter.h"
#include "support/owned.h"
#include "support/parameter.h"
#include "support/subscription.h"
#include "support/vector.h"

namespace satchel::instancer {

struct SurfaceNameNode {
    static constexpr std::size_t kNameSize = 64;

    std::string name;      ///< A key, cut to a field of `kNameSize` bytes.
    HostSurface* surface;  ///< Null while the object has none of that name.
};

/// One instance generator. Members that own host handles come before those that depend on them.
struct InstancerData {
    /// Needs the envelope service, and throws when the host refuses a handle.
    explicit InstancerData(QZItemID item);
    InstancerData(const InstancerData&) = delete;
    InstancerData& operator=(const InstancerData&) = delete;
    ~InstancerData();

    /// Adds the source's entries and takes its settings, apart from the seed.
    void CopyFrom(const InstancerData& source);
    /// Asks the host for a new evaluation.
    void RequestUpdate();
    /// Has the next evaluation shuffle and scatter afresh, as a new seed or other scatter settings call for.
    void Reshuffle();

    /// The surface of that name on the generator's object, or null.
    HostSurface* FindSurface(const std::string& name) const;
    /// Looks each of `SurfaceNames` up again.
    void FindSurfaces();
    /// What the parameters in `group` have in common.
    ParameterHome HomeIn(EnvGroup* group);

    QZItemID ItemID;
    std::string GroupName;  ///< The user's name for the generator. May be empty.
    satchel::EnvelopeGroup EnvelopeGroup;
    Owned<::TextureContext> TextureContext;
    MeshEntryList EntryList;

    std::uint32_t Type = Distribution::Item;
    std::int32_t Instances = 1;
    std::int32_t MaxPoints = 0;
    std::int32_t MaxPolygons = 0;
    double DisplayScale = 1;  ///< The share of the instances that viewports show.
    std::uint32_t InstanceSeed;
    std::int32_t MotionBlurTimeSlices = 10;

    std::int32_t SurfaceType = Spread::Random;
    std::int32_t Relax = 1;
    std::vector<SurfaceNameNode> SurfaceNames;  ///< Empty for all surfaces.

    std::int32_t RectangleXInstances = 5, RectangleYInstances = 5, RectangleZInstances = 5;
    Parameter RectangleXSpacing, RectangleYSpacing, RectangleZSpacing;

    std::int32_t RadialAxis = Axis::Y;
    Parameter RadialRadius, RadialStartAngle, RadialEndAngle, RadialOffset;

    Parameter PathDistance, DistanceJitter, TimeOffset, TimeScale, OffsetFrequency;
    Parameter PathOffset;  ///< Stored, but without effect.
    std::int32_t UseTime = 1;
    std::int32_t Follow = 1;
    std::int32_t UseLocalOffset = 1;
    std::int32_t ScaleMotionOnly = 1;

    std::int32_t SplineDistribute = 0;
    Parameter SplineSeparation, SplineOffset;

    // As of the last new time.
    double Time = 0;
    std::int32_t Frame = 0;
    const HostObject* ObjectRecord = nullptr;  ///< Null when the item is no object.
    Matrix3 ItemAxes{};
    Vec3d ItemScaling;
    QZItemID RenderCamera = 0;
    Vec3d CameraPosition;
    bool ViewportBlur = false;
    Owned<HostSpline> SplineHandle;

    // What carries over from one evaluation to the next.
    bool ResetPending = false;  ///< The next evaluation starts from no host instances.
    bool OrderDirty = true;
    std::uint32_t LastBuildCount = 0;
    std::shared_ptr<MtWorker> pool;  ///< Shared by all generators.
    ThreadInstanceLists ThreadInstances;
    MotionSampleCache MotionCache;
    SurfaceScatter scatter;
    std::vector<QZItemID> usedItems;

    std::set<MeshEntry*> SelectedEntries;     ///< Kept while the window is closed.
    std::unique_ptr<GeneratorWindow> Window;  ///< Null until it is first opened.

private:
    Subscription instanceRequests_;
    Subscription sceneEvents_;
};

/// The settings that the user last copied, or null. Destroying any generator frees it.
std::unique_ptr<MeshEntry>& CopyTemp();

}  // namespace satchel::instancer
