/*
 * Keeps the particle systems given by `AddParticles` and serves them to callers. A caller asks for
 * an item's systems, then for a system's count and buffers, and then reads one particle's value at
 * a time.
 */
#include "standin/particles.h"

#include <list>

#include "standin/host.h"
#include "standin/lists.h"
#include "standin/services.h"

struct ParticleBuffer {
    ParticleData data;
    std::vector<standin::Vec> values;
};

struct ParticleSystem {
    QZItemID item;
    std::vector<ParticleBuffer> buffers;
};

namespace standin {
namespace {

struct Particles {
    // A list, so that the pointers handed out by `Systems` survive when more systems are added.
    std::list<ParticleSystem> systems;
    std::vector<ParticleSystem*> answer;
};

PerHost<Particles> particles;

ParticleSystem* const* Systems(QZItemID item) {
    // All calls share this array, so an answer holds only until the next call.
    auto& answer = particles->answer;
    answer.clear();
    for (ParticleSystem& system : particles->systems) {
        if (system.item == item) answer.push_back(&system);
    }
    answer.push_back(nullptr);
    // A null in front means that no system matched; the answer is then null instead of an empty
    // list.
    return answer.front() ? answer.data() : nullptr;
}

std::int32_t Count(ParticleSystem* system) {
    return system->buffers.empty() ? 0 : CountOf(system->buffers.front().values);
}

ParticleBuffer* Buffer(ParticleSystem* system, ParticleData data) {
    for (ParticleBuffer& buffer : system->buffers) {
        if (buffer.data == data) return &buffer;
    }
    return nullptr;
}

template <class Number>
void Put(double value, void* out) {
    *static_cast<Number*>(out) = static_cast<Number>(value);
}

void Value(ParticleBuffer* buffer, std::int32_t particle, void* out) {
    // `at` throws for a particle outside the buffer.
    const Vec value = buffer->values.at(particle);
    // The kind decides how much is written to `out`: a float, a 32-bit integer, one byte, or the
    // floats of a vector.
    switch (buffer->data) {
        case ParticleData::Size: return Put<float>(value.x, out);
        case ParticleData::ID: return Put<std::int32_t>(value.x, out);
        case ParticleData::State: return Put<std::uint8_t>(value.x, out);
        default: return value.Store(static_cast<float*>(out));
    }
}

constexpr ParticleServices kParticleServices{.systems = Systems, .count = Count, .buffer = Buffer, .value = Value};

const Offer particleServices{kParticleServices, Needs::Scene};

}  // namespace

void AddParticles(QZItemID item, const std::map<ParticleData, std::vector<Vec>>& buffers) {
    ParticleSystem system{item, {}};
    // A map has each kind once, so `Buffer` can stop at its first match.
    for (const auto& [data, values] : buffers) system.buffers.push_back({data, values});
    particles->systems.push_back(std::move(system));
}

}  // namespace standin
