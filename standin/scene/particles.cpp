#include "standin/scene/particles.h"

#include "standin/core/host.h"
#include "standin/core/lists.h"
#include "standin/core/services.h"
#include "standin/scene/scene.h"

namespace standin {
namespace {

PerHost<std::vector<ParticleSystem*>> answer;

ParticleSystem* const* Systems(QZItemID id) {
    Item* const item = FindItem(id);
    if (!item || item->particles.empty()) return nullptr;
    answer->clear();
    for (ParticleSystem& system : item->particles) answer->push_back(&system);
    answer->push_back(nullptr);
    return answer->data();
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
    const Vec value = buffer->values.at(particle);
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
    ParticleSystem& system = FindItem(item)->particles.emplace_back();
    for (const auto& [data, values] : buffers) system.buffers.push_back({data, values});
}

}  // namespace standin
