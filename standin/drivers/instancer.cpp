/*
 * Lets an instancer handler create, fill and release instances in storage owned by its
 * `Instancer`. `Evaluate` passes the owner to the handler, which can call back through
 * `kInstancerFuncs`; released slots are reused before the storage grows. `Instances` then gives
 * sorted copies of those still alive.
 */
#include "standin/drivers/instancer.h"

#include <algorithm>
#include <deque>

#include "standin/core/ledger.h"
#include "standin/core/services.h"

struct HostInstance : standin::Tracked, standin::Instance {
    static constexpr const char* kKind = "host instance";
};

/// Instances come by the million and may be left to the host, so they stay out of the ledger.
struct InstanceOwner {
    // A deque keeps its elements in place as it grows at the end, so the pointers held by handlers
    // and by `released` stay valid.
    std::deque<HostInstance> instances;
    std::vector<HostInstance*> released;
    std::size_t creations = 0;
    std::size_t most = 2'000'000;
};

namespace standin {
namespace {

HostInstance* Create(InstanceOwner* owner) {
    // Released instances still occupy the deque: 5 elements with 2 released leave 3 alive.
    const std::size_t alive = owner->instances.size() - owner->released.size();
    if (alive >= owner->most || AllocationFault().Strikes()) return nullptr;
    ++owner->creations;
    if (owner->released.empty()) return &owner->instances.emplace_back();
    HostInstance* const instance = owner->released.back();
    owner->released.pop_back();
    // Rebuilding the object in place drops its old samples and settings, so a reused slot starts
    // like a new one at the same address.
    std::destroy_at(instance);
    return std::construct_at(instance);
}

void Destroy(InstanceOwner* owner, HostInstance* instance) {
    // A slot joins the list only if `TakeBack` accepts the instance, since a slot listed twice
    // would be handed out twice.
    if (TakeBack(instance)) owner->released.push_back(instance);
}

void SetUp(HostInstance* instance, std::uint32_t id, QZItemID item, std::uint32_t sampleCount) {
    if (!Alive(instance)) return;
    instance->id = id;
    instance->item = item;
    // Samples added here start with identity axes; a repeated call keeps those that still fit.
    instance->samples.resize(sampleCount);
}

Instance::Sample* SampleOf(HostInstance* instance, std::uint32_t sample) {
    if (Alive(instance) && sample < instance->samples.size()) return &instance->samples[sample];
    Violation("use of a sample that the instance does not have");
    return nullptr;
}

// The nine matrix numbers are three axes in turn, so entries 3 to 5 are the second. `Axes` writes
// them back in the same order.
void SetTransform(HostInstance* instance, double time, std::uint32_t index, const double position[3],
                  const double matrix[9]) {
    if (auto* const sample = SampleOf(instance, index)) {
        *sample = {time, Vec::From(position), {Vec::From(matrix), Vec::From(matrix + 3), Vec::From(matrix + 6)}};
    }
}

void Position(HostInstance* instance, std::uint32_t index, double out[3]) {
    if (const auto* const sample = SampleOf(instance, index)) sample->position.Store(out);
}

void Axes(HostInstance* instance, std::uint32_t index, double out[9]) {
    const auto* const sample = SampleOf(instance, index);
    // Without a sample the loop does not start and `out` is left untouched.
    for (int row = 0; sample && row < 3; ++row) sample->axes[row].Store(out + row * 3);
}

std::uint32_t SampleCount(HostInstance* instance) {
    return Alive(instance) ? static_cast<std::uint32_t>(instance->samples.size()) : 0;
}

constexpr InstancerFuncs kInstancerFuncs{.create = Create,
                                         .destroy = Destroy,
                                         .setUp = SetUp,
                                         .setTransform = SetTransform,
                                         .setColor = SetProperty<&Instance::color>,
                                         .setDrawMode = SetProperty<&Instance::drawMode>};

constexpr InstanceInfo kInstanceInfo{
    .id = [](HostInstance* instance) { return Alive(instance) ? instance->id : 0; },
    .item = [](HostInstance* instance) { return Alive(instance) ? instance->item : 0; },
    .sampleCount = SampleCount,
    .position = Position,
    .matrix = Axes};

const Offer instancerFuncs{kInstancerFuncs, Needs::Scene};
const Offer instanceInfo{kInstanceInfo, Needs::Scene};

}  // namespace

Instancer::Instancer(std::string name, QZItemID item)
    : Handler{std::move(name), item}, owner_{std::make_unique<InstanceOwner>()} {}

// The handler goes while `owner_` still exists; left to the base destructor, it would be destroyed
// after the storage of its instances.
Instancer::~Instancer() { Destroy(); }

void Instancer::Evaluate(double time, BuildMode mode) {
    NewTime(time);
    const InstancerAccess access{owner_.get(), mode};
    Slots().evaluate(Get(), &access);
}

void Instancer::LimitInstances(std::size_t most) { owner_->most = most; }

std::vector<Instance> Instancer::Instances() const {
    std::vector<Instance> alive;
    for (const HostInstance& instance : owner_->instances) {
        // Copies only the `Instance` part, so the result does not depend on the owner's storage.
        if (!instance.IsReleased()) alive.push_back(instance);
    }
    std::ranges::sort(alive, {}, [](const Instance& instance) { return std::pair{instance.id, instance.item}; });
    return alive;
}

std::size_t Instancer::Creations() const { return owner_->creations; }

}  // namespace standin
