/*
 * Strings instances along the path that the source item travels, by sampling the item's motion at
 * a different time for each instance. The index and a seeded jitter give a lag, the lag gives a
 * path time, and the motion at that time gives position and heading. Attributes are drawn at the
 * start and at the end of the period around the path time, and a local offset eases between the
 * two draws. Each instance depends only on its own index and the settings, so blocks can be built
 * in any order.
 */
#include <cmath>

#include "instancer/choices.h"
#include "instancer/distributions/distributions.h"
#include "instancer/entry.h"
#include "instancer/generator.h"
#include "instancer/motion_cache.h"
#include "instancer/parameter_lock.h"
#include "instancer/random.h"
#include "instancer/rotation.h"
#include "instancer/worker.h"
#include "support/numbers.h"
#include "support/parameter.h"
#include "support/vector.h"

namespace satchel::instancer {
namespace {

/// How far ahead in time the direction of the path is taken.
constexpr double kLookAhead = 0.01;

/// The stretch of path time within which a random offset eases from one draw to the next.
struct OffsetPeriod {
    OffsetPeriod(double time, double length) {
        // Without a length the members stay 0, and a path time of 0 makes `SeedAt` answer the seed
        // unchanged.
        if (length == 0) return;
        // Rounding down, not towards zero, keeps periods whole before time 0: with a length of 2,
        // time -0.5 falls in the period from -2 to 0.
        const double number = std::floor(time / length);
        start = number * length;
        end = (number + 1) * length;
        // Half a sine wave from 0 to 1, level at both ends so that the offset does not jerk where
        // periods meet. Time 2.5 with a length of 2 is a quarter into the period from 2 to 4 and
        // gives about 0.15; the middle gives 0.5.
        ease = (std::sin(kPi * (time - start) / length - kPi / 2) + 1) / 2;
    }

    double start = 0;
    double end = 0;
    double ease = 0;
};

/// Whole seconds of path time step the seed. Stored scenes rely on the seed counting as signed at the start of a period
/// and as unsigned at its end.
std::uint32_t SeedAt(std::uint32_t seed, double time, bool isSigned) {
    const double sum =
        (isSigned ? static_cast<double>(static_cast<std::int32_t>(seed)) : static_cast<double>(seed)) + time;
    // The limit keeps the conversion to a 64-bit integer defined, and a NaN fails it too and
    // leaves the seed as it was. The fraction is cut towards zero, so seed 0xFFFFFFFF at time 0.5
    // gives 0 when signed (-0.5) and 0xFFFFFFFF when unsigned.
    return std::abs(sum) < 0x1p63 ? static_cast<std::uint32_t>(static_cast<std::int64_t>(sum)) : seed;
}

}  // namespace

void DistributeMotionPath(WorkerContext& worker) {
    const InstancerData& generator = worker.Generator;
    const auto setting = [&](const Parameter& parameter) { return VParmValueLocked(parameter, worker.Time).x; };
    const double timeOffset = setting(generator.TimeOffset);
    const double timeScale = setting(generator.TimeScale);
    const double jitter = setting(generator.DistanceJitter);
    const double periodLength = setting(generator.OffsetFrequency);
    // Renders spread out along with the viewports.
    const double distance =
        setting(generator.PathDistance) / (generator.DisplayScale != 0 ? generator.DisplayScale : 1);
    const double baseTime = generator.UseTime != 0 ? timeScale * worker.Time + timeOffset : timeOffset * timeScale;
    worker.Spot.elementIndex = kNoElement;

    for (std::uint32_t i = worker.First; i < worker.End; ++i) {
        const MeshEntry& entry = worker.PickShuffled(i);
        const std::uint32_t seed = generator.InstanceSeed + i;
        // Jitter is centred on zero and grows with the index, as the distance does. A distance of
        // 0.1, a jitter of 0.04 and a fraction of 0.75 give 0.11 per step, so instance 10 lags by
        // 1.1. Instance 0 has no lag.
        const double lag = ((WangHashFraction(seed) - 0.5) * jitter + distance) * i;
        const double pathTime = generator.Follow != 0 ? baseTime - lag : baseTime + lag;
        const MotionSample item = worker.ItemMotion(pathTime);
        const bool followsPath = entry.Alignment == PathAlignment::Path;
        const Vec3d heading =
            followsPath
                ? HeadingPitchFromDirection(worker.ItemMotion(pathTime + kLookAhead).worldPosition - item.worldPosition)
                : item.rotation;

        // Attributes are evaluated with the spot on the path itself. It moves to the offset
        // position just before the commit.
        worker.SetPosition(item.worldPosition, item.worldPosition);
        worker.InstanceRecord.IndexWord = i;
        worker.BeginInstance(i);
        const OffsetPeriod period{pathTime, periodLength};
        const Attributes from = worker.EvaluateInstanceAttributes(entry, SeedAt(seed, period.start, true));
        const Attributes to =
            periodLength == 0 ? from : worker.EvaluateInstanceAttributes(entry, SeedAt(seed, period.end, false));

        // Without a local offset, the draw from the start of the period is used along the world's
        // axes, with no easing.
        Vec3d offset = from.offset;
        if (generator.UseLocalOffset != 0) {
            offset = (from.offset + (to.offset - from.offset) * period.ease) *
                     (followsPath ? HpbMatrix(heading) : item.axes);
        }
        const Vec3d position = item.scaling * offset + item.worldPosition;
        worker.SetPosition(position, position);
        // Rotation and scale are not eased: both come from the draw at the end of the period.
        worker.CommitInstance(entry, {position, heading + to.rotation,
                                      generator.ScaleMotionOnly != 0 ? to.scale : to.scale * item.scaling});
    }
}

}  // namespace satchel::instancer
