/*
 * Prepares a generator for a point in time and rebuilds its instances on request.
 * `InstancerNewTime` caches the axes, camera and spline at that time; `InstancerEvaluate` relies
 * on them and fills a `BuildJob` with the count, the time samples and the generator's description,
 * then runs the distribution for its type. When nothing is built, the instances held for the
 * caller are cleared, so none from an earlier build remain.
 */
#include "instancer/evaluation.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include "host/viewports.h"
#include "instancer/build.h"
#include "instancer/build_job.h"
#include "instancer/choices.h"
#include "instancer/distributions/distributions.h"
#include "instancer/motion_cache.h"
#include "instancer/rotation.h"
#include "instancer/scatter/scatter.h"
#include "instancer/services.h"
#include "support/items.h"
#include "support/mesh_view.h"
#include "support/owned.h"

namespace satchel::instancer {
namespace {

constexpr std::int32_t kMostViewportSlices = 4;
/// Without the camera's blur, a render still gets the motion of about half a frame.
constexpr double kDefaultBlurFrames = 0.4999;

constexpr double kSpotSize = 0.001;

bool AnyViewportBlurs(const ViewportInfo& viewports) {
    for (std::int32_t index = 0; index < viewports.count; ++index) {
        if ((viewports.flags(index) & ViewportInfo::kMotionBlur) != 0) return true;
    }
    return false;
}

void RenewSpline(InstancerData& generator) {
    // Released first, so that each way out below leaves either a valid spline or none. `PlanCount`
    // takes an empty handle as nothing to place.
    generator.SplineHandle.Reset();
    const SplineFuncs* const splines = services.splines;
    if (!splines || generator.Type != Distribution::Spline) return;
    Owned<HostSpline> spline{splines->create(generator.ItemID), splines->release};
    // If the spline is not valid, `spline` releases it on leaving the function.
    if (spline && splines->isValid(spline.Get())) generator.SplineHandle = std::move(spline);
}

void ChooseTimeSamples(BuildJob& job) {
    const InstancerData& generator = job.Generator;
    const CameraInfo* const cameras = services.cameras;
    const bool isRender = job.Access.mode == BuildMode::Render;
    // A viewport without blur keeps the job's default sampling.
    if (!isRender && !generator.ViewportBlur) return;

    std::int32_t slices = 1;
    // A missing camera service counts as a camera without sampled blur. At 25 frames per second
    // the length is then 0.4999 / 25, about 0.02 seconds, in a single slice.
    if (isRender && !(cameras && cameras->blurMode(generator.RenderCamera) == BlurMode::Sampled)) {
        job.BlurLength = kDefaultBlurFrames / job.framesPerSecond;
    } else if (cameras) {
        // The lower bound of 1 protects the division below. Viewports get fewer slices at most
        // than the setting may ask for.
        slices = std::clamp(generator.MotionBlurTimeSlices, 1, isRender ? kMostTimeSlices : kMostViewportSlices);
        CameraBlur blur{};
        cameras->blur(generator.RenderCamera, generator.Frame, &blur);
        job.BlurLength = blur.length;
    }
    job.SliceStep = 1.0 / slices;
    // Samples lie on the edges of the slices: 4 slices give a step of 0.25 and 5 samples, at 0,
    // 0.25, 0.5, 0.75 and 1.
    job.SampleCount = slices + 1;
}

// Writes the three axes and the last corner only; the other elements keep the values they had.
void StoreAsTransform(const Matrix3& axes, double (&transform)[4][4]) {
    for (int row = 0; row < 3; ++row) axes[row].Store(transform[row]);
    transform[3][3] = 1;
}

/// What textures and nodes learn of the generator, whatever the instance.
void DescribeGenerator(BuildJob& job) {
    const InstancerData& generator = job.Generator;
    SpotRecord& spot = job.Spot;
    // Has to come first, as the lines below replace some of the values it sets.
    services.parameters->initSpot(&spot);
    spot.item = generator.ItemID;
    for (int row = 0; row < 3; ++row) generator.ItemAxes[row].Store(spot.axes[row]);
    generator.ItemScaling.Store(spot.scaling);
    generator.CameraPosition.Store(spot.cameraPosition);
    spot.weights[0] = 1;
    spot.size = kSpotSize;

    NodeAccess& record = job.InstanceRecord;
    record.item = generator.ItemID;
    StoreAsTransform(generator.ItemAxes, record.fromWorld);
    StoreAsTransform(Inverse(generator.ItemAxes), record.toWorld);
    record.scale = 1;
    record.tag = FourCC("INST");
}

/// The share of a count that the build shows. 0 for a negative one.
std::uint32_t Scaled(const BuildJob& job, std::int64_t count) {
    // Only the display mode thins the instances, and a scale above 1 adds none. The product is cut
    // to a whole number: 10 at 0.25 gives 2, and 3 at 0.25 gives 0.
    const double share = job.Access.mode == BuildMode::Display ? job.Generator.DisplayScale : 1;
    return count > 0 && share > 0 ? static_cast<std::uint32_t>(static_cast<double>(count) * std::min(share, 1.0)) : 0;
}

/// An array never shrinks to nothing, unless its count is negative.
std::uint32_t ScaledSide(const BuildJob& job, std::int32_t count) {
    // A side of 3 at 0.25 would be cut to 0 and empty the whole array; here it stays 1. A side set
    // to 0 also becomes 1.
    return count < 0 ? 0 : std::max(Scaled(job, count), 1U);
}

void PlanOnElements(BuildJob& job, std::uint32_t elements, bool useAll) {
    // Compared in 64 bits, so a negative `Instances` stays negative and ends as 0 instead of
    // wrapping to a huge count.
    job.Count = Scaled(job, useAll ? elements : std::min<std::int64_t>(elements, job.Generator.Instances));
    // The order spans all elements, not just those shown: 1000 points with 50 instances at half
    // display give a count of 25 and an order size of 1000.
    job.orderSize = elements;
}

void PlanRectangle(BuildJob& job) {
    const InstancerData& generator = job.Generator;
    job.sides = {ScaledSide(job, generator.RectangleXInstances), ScaledSide(job, generator.RectangleYInstances),
                 ScaledSide(job, generator.RectangleZInstances)};
    // Multiplied as doubles, since the product of three sides can exceed 32 bits. 2000 on each
    // side makes 8,000,000,000, which is over the limit, so the count stays 0 and nothing is
    // built.
    const double count = static_cast<double>(job.sides[0]) * job.sides[1] * job.sides[2];
    if (count <= std::numeric_limits<std::int32_t>::max()) {
        job.Count = job.orderSize = static_cast<std::uint32_t>(count);
    }
}

/// Leaves the count 0 when there is nothing to place.
void PlanCount(BuildJob& job) {
    const InstancerData& generator = job.Generator;
    // Without an object record an empty one stands in, whose counts of 0 leave nothing to place on
    // points or polygons.
    const HostObject object = generator.ObjectRecord ? *generator.ObjectRecord : HostObject{};
    switch (generator.Type) {
        case Distribution::Item: job.Count = 1; return;
        case Distribution::Points: return PlanOnElements(job, object.pointCount, generator.MaxPoints != 0);
        case Distribution::Polygons: return PlanOnElements(job, object.polygonCount, generator.MaxPolygons != 0);
        case Distribution::Particles:
            job.particleSystems = FindParticleSystems(generator.ItemID);
            // Takes the live particles as they are, without the display scale.
            job.Count = CountLiveParticles(job.particleSystems);
            return;
        case Distribution::RectangleArray: return PlanRectangle(job);
        // Goes through `ScaledSide`, so a thinned radial array keeps at least one instance, unlike
        // the spline, surface and path counts below.
        case Distribution::RadialArray: job.Count = job.orderSize = ScaledSide(job, generator.Instances); return;
        case Distribution::Spline:
            if (!generator.SplineHandle) return;
            [[fallthrough]];
        case Distribution::Surface:
        case Distribution::MotionPath: job.Count = job.orderSize = Scaled(job, generator.Instances); return;
        default: return;
    }
}

// Answers false for an item that is no object, a mesh that can't be read and a scatter without
// points; the caller then clears the old instances.
bool BuildOnSurface(BuildJob& job) {
    InstancerData& generator = job.Generator;
    if (services.items->type(generator.ItemID) != ItemType::Object) return false;
    const MeshView mesh{services.objects, generator.ItemID, MeshStage::Frozen};
    if (!mesh) return false;
    Build build{job};
    // Fills the points and weights that `DistributeSurface` reads, so it has to run before
    // `BuildInstances`.
    ScatterOnSurface(generator, mesh, job.Count);
    if (generator.scatter.SurfacePoints.empty()) return false;
    build.BuildInstances(DistributeSurface);
    return true;
}

/// Answers whether it built.
bool Evaluate(InstancerData& generator, const InstancerAccess& access) {
    if (generator.EntryList.ActiveEntryCount() == 0) return false;
    if (access.mode == BuildMode::Display && generator.DisplayScale == 0) return false;

    const SceneInfo* const scene = Lookup<SceneInfo>(HostGetGlobal());
    BuildJob job{.Generator = generator,
                 .Access = access,
                 .framesPerSecond = scene ? scene->framesPerSecond : kDefaultFramesPerSecond};
    PlanCount(job);
    // Also guards the table lookup below: a type that `PlanCount` does not know leaves the count 0
    // and never becomes an index into `kDistributions`.
    if (job.Count == 0) return false;
    ChooseTimeSamples(job);
    DescribeGenerator(job);

    // Surfaces need the mesh and a scatter before their distribution can run, so they don't take
    // the common path.
    if (generator.Type == Distribution::Surface) return BuildOnSurface(job);
    Build{job}.BuildInstances(kDistributions[generator.Type]);
    return true;
}

}  // namespace

void InstancerNewTime(InstancerData* generator, std::int32_t frame, double time) {
    // Without viewport information the previous answer is kept.
    if (const ViewportInfo* viewports = Lookup<ViewportInfo>(HostGetGlobal())) {
        generator->ViewportBlur = AnyViewportBlurs(*viewports);
    }
    const QZItemID item = generator->ItemID;
    const auto get = [time](QZItemID of, ItemParam param) { return ItemVector(*services.items, of, param, time); };
    generator->Time = time;
    generator->Frame = frame;
    generator->ObjectRecord = FindObjectRecord(item);
    generator->ItemAxes = {get(item, ItemParam::WorldRight), get(item, ItemParam::WorldUp),
                           get(item, ItemParam::WorldForward)};
    generator->ItemScaling = get(item, ItemParam::Scaling);
    // Must be set before the next line, which asks for the position of this very camera.
    generator->RenderCamera = RenderCameraAt(time);
    generator->CameraPosition = get(generator->RenderCamera, ItemParam::WorldPosition);
    // Entries look up their targets and move their node graphs to the new time here, ahead of any
    // build at that time.
    generator->EntryList.UpdateEntries(frame, time);
    RenewSpline(*generator);
}

void InstancerEvaluate(InstancerData* generator, const InstancerAccess* access) {
    if (!services.instancing) return;
    // Reads and lowers the flag in one step, so one request clears the instances once, even if the
    // build below then fails.
    if (std::exchange(generator->ResetPending, false)) generator->ThreadInstances.Clear(access->owner);
    // The mesh may have been edited since the new time.
    generator->ObjectRecord = FindObjectRecord(generator->ItemID);
    // A finished build returns from inside the block. A build that had nothing to do and one that
    // ran out of memory both go on to the final clearing; other exceptions pass to the caller.
    try {
        if (Evaluate(*generator, *access)) return;
    } catch (const std::bad_alloc&) {
        // Half a build would be worse than none.
    }
    generator->ThreadInstances.Clear(access->owner);
}

}  // namespace satchel::instancer
