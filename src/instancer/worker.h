#pragma once

#include <array>
#include <limits>
#include <vector>

#include "host/nodes.h"
#include "host/spot.h"
#include "instancer/build_job.h"
#include "instancer/entry.h"
#include "instancer/generator.h"
#include "instancer/motion_cache.h"
#include "instancer/rotation.h"
#include "support/vector.h"

namespace satchel::instancer {

/// What an entry's settings give one instance.
struct Attributes {
    Vec3d offset;
    Vec3d rotation;
    Vec3d scale;  ///< Stretch included.
};

/// Where a distribution puts an instance, before the source item's own motion.
struct Placement {
    Vec3d position;
    Vec3d rotation;
    Vec3d scale;
};

/// One thread's share of a build, and the placement step that all distributions take for each instance: describe the
/// place, `BeginInstance`, `PickSourceEntry`, `EvaluateInstanceAttributes`, `AlignInstance`, `CommitInstance`.
class alignas(64) WorkerContext {
public:
    /// Throws when memory runs out, so that the workers need none of their own. [main thread]
    WorkerContext(const BuildJob& job, std::uint32_t thread, std::uint32_t first, std::uint32_t end);

    /// Starts over for the job's current sample.
    void BeginSample();
    /// Leaves one sample to each instance that does not move.
    void CollapseStaticMotionSteps();
    /// Leaves each instance only its first sample, or drops them all on a host that cannot tell their IDs.
    void KeepFirstSamples();

    /// Of the generator's item.
    MotionSample ItemMotion(double time) const {
        return Generator.MotionCache.SampleItemMotion(Generator.ItemID, time);
    }

    /// These tell textures and nodes about the place.
    void SetPosition(Vec3d base, Vec3d world);
    void SetNormal(Vec3d normal);
    void SetVertices(const std::array<QZPnt*, 4>& vertices);
    void SetWeights(const std::array<float, 4>& weights);

    /// Takes the thread's next host instance for the ID.
    void BeginInstance(std::uint32_t id);
    /// Draws an entry by the weights in the first sample, and gives every later sample of the instance the same. What
    /// the weights leave of 100% goes to the default entry.
    const MeshEntry& PickSourceEntry(std::uint32_t number);
    const MeshEntry& PickShuffled(std::uint32_t index) {
        return PickSourceEntry(Generator.EntryList.InstanceOrder[index]);
    }
    Attributes EvaluateInstanceAttributes(const MeshEntry& entry, std::uint32_t seed) const;
    /// With the seed of the instance's ID.
    Attributes EvaluateInstanceAttributes(const MeshEntry& entry) const {
        return EvaluateInstanceAttributes(entry, Generator.InstanceSeed + id_);
    }
    /// Turns the instance to the entry's target, if it aims at one.
    void AlignInstance(const MeshEntry& entry, Placement& placement) const;
    /// Hands the host an instance of the entry's item and one of each of its child objects. `extra` turns them all.
    void CommitInstance(const MeshEntry& entry, const Placement& placement, const Matrix3* extra = nullptr);

    /// The end of the step for a distribution with a frame: turns the instance within it, aligns and commits it.
    void CommitInFrame(const MeshEntry& entry, Placement placement, const Matrix3& frame);

    /// The parameter itself at the current spot, whatever the node graph says.
    Vec3d ValueOf(const EntryParameter& parameter, double time) const;

    const BuildJob& Job;
    const InstancerData& Generator;
    const std::uint32_t Thread;
    const std::uint32_t First;
    const std::uint32_t End;

    double Time = 0;  ///< Of the sample.
    SpotRecord Spot{};
    NodeAccess InstanceRecord{};
    std::uint32_t Placed =
        0;  ///< The host instances committed for the sample, and so the next one's place in the list.

private:
    struct Candidate {
        const MeshEntry* entry;
        float weight;
    };
    struct Drawn {
        std::uint32_t number;
        const MeshEntry* entry;
    };
    struct RecentMotion {
        QZItemID item = 0;
        double time = std::numeric_limits<double>::quiet_NaN();
        MotionSample sample;
    };
    struct Transform {
        Vec3d position;
        Matrix3 matrix;
    };

    HostInstance* NextInstance(QZItemID item);
    Vec3d Attribute(const MeshEntry& entry, const EntryParameter& parameter) const;
    double Factor(const MeshEntry& entry, const EntryParameter& parameter, double time) const;
    const MotionSample& SourceMotion(QZItemID item, double time);
    Transform ComposeInstanceTransform(const MeshEntry& entry, QZItemID item, QZItemID reference, Transform placed);

    const MeshEntry& DrawSourceEntry(std::uint32_t number);

    std::uint32_t id_ = 0;
    std::vector<Candidate> candidates_;
    /// The entries of the block's instances, in the order in which every sample draws them.
    std::vector<Drawn> drawn_;
    std::size_t nextDrawn_ = 0;
    std::array<RecentMotion, 32> recentMotion_;
};

using DistributionWorker = void (*)(WorkerContext&);

}  // namespace satchel::instancer
