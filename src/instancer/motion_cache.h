#pragma once

#include <memory>

#include "host/items.h"
#include "instancer/rotation.h"
#include "support/vector.h"

namespace satchel::instancer {

/// For a host that does not tell its frame rate.
inline constexpr float kDefaultFramesPerSecond = 30;

/// An item's transform at one time.
struct MotionSample {
    Matrix3 axes;  ///< In the world, scale included.
    Matrix3 unitAxes;
    Matrix3 worldAxes;        ///< The inverse of `axes`.
    Matrix3 scaledWorldAxes;  ///< `worldAxes` with the item's scaling taken out: the inverse of its rotation.
    Vec3d position;           ///< Relative to the parent, like `rotation` and `scaling`.
    Vec3d worldPosition;
    Vec3d pivot;
    Vec3d rotation;
    Vec3d scaling;

    /// Between the world and the item's space, leaving its scaling aside.
    Vec3d ToWorld(Vec3d local) const { return scaledWorldAxes * local + worldPosition; }
    Vec3d ToLocal(Vec3d world) const { return (world - worldPosition) * scaledWorldAxes; }
};

/// Item transforms, taken from the host 20 times a frame and blended in between.
class MotionSampleCache {
public:
    explicit MotionSampleCache(const ItemInfo& items);
    ~MotionSampleCache();

    /// Forgets all samples, and lays the new ones out from `start`. [while no worker runs]
    void ResetMotionCache(double framesPerSecond, double start);
    /// Takes the samples from the start to `end` now, so that workers read them without a lock. [while no worker runs]
    void PrefillMotionSamples(QZItemID item, double end);
    /// [any thread]
    MotionSample SampleItemMotion(QZItemID item, double time) const;

private:
    class Stores;
    std::unique_ptr<Stores> stores_;
};

}  // namespace satchel::instancer
