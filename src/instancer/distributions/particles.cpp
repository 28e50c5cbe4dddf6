/*
 * Puts an instance on each live particle of the systems found for an item. `CountLiveParticles`
 * and `DistributeParticles` walk the systems in the same order with the same test for life, so a
 * block's range refers to live particles and not to places in a buffer. Particles are read as they
 * stand, and later time samples are reached by moving each one along its velocity. Missing buffers
 * are met with fallback values.
 */
#include <span>

#include "instancer/choices.h"
#include "instancer/distributions/distributions.h"
#include "instancer/entry.h"
#include "instancer/motion_cache.h"
#include "instancer/services.h"
#include "instancer/worker.h"
#include "support/lists.h"
#include "support/vector.h"

namespace satchel::instancer {
namespace {

/// Stored scenes rely on velocities counting per millisecond.
constexpr double kVelocityFactor = 1000;

/// A buffer that the system may lack.
template <class Value>
class Buffer {
public:
    Buffer(ParticleSystem* system, ParticleData data) : buffer_{services.particles->buffer(system, data)} {}

    explicit operator bool() const { return buffer_ != nullptr; }

    // The fallback doubles as the place the host writes to, so `Value` must have the layout that
    // the host uses for this kind of data. Without a buffer the fallback comes back untouched.
    Value At(std::int32_t particle, Value fallback = {}) const {
        if (buffer_) services.particles->value(buffer_, particle, &fallback);
        return fallback;
    }

private:
    ParticleBuffer* buffer_;
};

struct Particles {
    // A system without a state buffer counts all its particles as alive.
    bool IsAlive(std::int32_t particle) const { return state.At(particle, kParticleAlive) == kParticleAlive; }

    // Must stay the first member, because the initialisers below run in order of declaration and
    // read it.
    ParticleSystem* system;
    std::int32_t count = services.particles->count(system);
    Buffer<std::uint8_t> state{system, ParticleData::State};
    Buffer<std::int32_t> id{system, ParticleData::ID};
    Buffer<Vec3f> worldPosition{system, ParticleData::WorldPosition};
    Buffer<Vec3f> objectPosition{system, ParticleData::ObjectPosition};
    Buffer<Vec3f> rotation{system, ParticleData::Rotation};
    Buffer<Vec3f> scale{system, ParticleData::Scale};
    Buffer<float> size{system, ParticleData::Size};
    Buffer<Vec3f> velocity{system, ParticleData::Velocity};
};

void PlaceOnParticle(WorkerContext& worker, const MotionSample& item, const Particles& particles, std::int32_t index) {
    const Vec3d world = particles.worldPosition.At(index).As<double>();
    const Vec3d local =
        particles.objectPosition ? particles.objectPosition.At(index).As<double>() : item.ToLocal(world);
    // The particle's place in the buffer stands in where the system keeps no IDs.
    const std::int32_t id = particles.id.At(index, index);
    worker.SetPosition(local, world);
    worker.BeginInstance(id);
    const MeshEntry& entry = worker.PickSourceEntry(id);

    // Only the attributes see the particle's ID as the spot's index.
    worker.Spot.index = worker.InstanceRecord.index = id;
    const auto [offset, rotation, scale] = worker.EvaluateInstanceAttributes(entry);
    // The worker's copies go back to their starting values, so that this ID does not reach the
    // commit or the next particle.
    worker.Spot.index = worker.Job.Spot.index;
    worker.InstanceRecord.index = 0;

    Placement placement{world, rotation, scale};
    // The offset is applied only in this case; otherwise the instance sits on the particle without
    // it.
    if (entry.Alignment == ParticleAlignment::Particles && particles.rotation) {
        placement.position += offset;
        placement.rotation += particles.rotation.At(index).As<double>();
    }
    worker.AlignInstance(entry, placement);
    // The particle's own scale counts only when there is a size as well. A system with sizes but
    // no scales uses 1 for the scale.
    if (particles.size) {
        placement.scale = scale * (particles.scale.At(index, Vec3f::All(1)) * particles.size.At(index)).As<double>();
    }
    if (const std::uint32_t sample = worker.Job.Sample; sample != 0) {
        // With a slice step of 0.25 and a blur length of 0.02, sample 2 has a delay of 0.01, so a
        // velocity of 0.003 moves the particle by 1000 * 0.01 * 0.003 = 0.03.
        placement.position += kVelocityFactor * worker.Job.Delay(sample) * particles.velocity.At(index).As<double>();
    }
    worker.CommitInstance(entry, placement);
}

}  // namespace

std::span<ParticleSystem* const> FindParticleSystems(QZItemID item) {
    // Without the particle service there is nothing to ask, so a null list is passed on in place
    // of a call through a null pointer.
    return Terminated(services.particles ? services.particles->systems(item) : nullptr);
}

std::uint32_t CountLiveParticles(std::span<ParticleSystem* const> systems) {
    std::uint32_t live = 0;
    for (ParticleSystem* const system : systems) {
        const Particles particles{system};
        for (std::int32_t index = 0; index < particles.count; ++index) live += particles.IsAlive(index);
    }
    return live;
}

void DistributeParticles(WorkerContext& worker) {
    // Uses the generator's time and not the worker's, so the item's motion is the same for each
    // sample and blur comes from the velocities.
    const MotionSample item = worker.ItemMotion(worker.Generator.Time);
    worker.SetNormal({0, 1, 0});
    worker.Spot.elementIndex = kNoElement;

    std::uint32_t live = 0;
    for (ParticleSystem* const system : worker.Job.particleSystems) {
        const Particles particles{system};
        for (std::int32_t index = 0; index < particles.count && live < worker.End; ++index) {
            // Dead particles are not counted, while live ones before the block are counted but not
            // placed. With a block from 2 to 4 and states alive, dead, alive, alive, alive, the
            // particles at 3 and 4 get instances. Each worker therefore scans from the first
            // system, and stops placing once `live` reaches `End`.
            if (particles.IsAlive(index) && live++ >= worker.First) PlaceOnParticle(worker, item, particles, index);
        }
    }
}

}  // namespace satchel::instancer
