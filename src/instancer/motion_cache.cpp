/*
 * Tells an item's transform at any time by sampling the host on an even grid and blending
 * neighbouring samples. A reset sets the grid's rate and start, and prefilling then stores the
 * first samples of an item for reading without a lock. A request turns its time into a place on
 * the grid and fetches the one or two samples around it, and those not prefilled are taken on
 * first use under two locks. Resetting and prefilling change what is read without a lock, so
 * neither may overlap with a request.
 */
#include "instancer/motion_cache.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include <tbb/spin_rw_mutex.h>

#include "support/items.h"
#include "support/lists.h"
#include "support/numbers.h"

namespace satchel::instancer {
namespace {

constexpr float kSamplesPerFrame = 20;
/// A time this close to a sample, in samples, takes that sample unblended.
constexpr float kSnap = 1.0F / 1024;
/// Times beyond this many samples from the start count as that far, and no number counts as the start.
constexpr float kFarthestSample = 0x1p30F;
/// What lies beyond is taken on demand.
constexpr std::int32_t kMostPrefilled = 1024;

// `fraction` is the weight of `b`. Unit rows are normalized again because a mix of two is shorter
// than either: halfway between (1, 0, 0) and (0, 1, 0) lies (0.5, 0.5, 0), of length 0.71. `axes`
// and `worldAxes` carry scale and stay as mixed.
MotionSample Blend(const MotionSample& a, const MotionSample& b, float fraction) {
    const double f = fraction;
    const auto mix = [f](Vec3d from, Vec3d to) { return f * to + (1 - f) * from; };
    const auto mixRows = [&](const Matrix3& from, const Matrix3& to) {
        return Matrix3{mix(from.right, to.right), mix(from.up, to.up), mix(from.forward, to.forward)};
    };
    // The second rotation is first brought to its form nearest the first. Mixed as plain numbers,
    // 350 and 10 degrees would meet at 180 instead of 0.
    return {.axes = mixRows(a.axes, b.axes),
            .unitAxes = NormalizedRows(mixRows(a.unitAxes, b.unitAxes)),
            .worldAxes = mixRows(a.worldAxes, b.worldAxes),
            .scaledWorldAxes = NormalizedRows(mixRows(a.scaledWorldAxes, b.scaledWorldAxes)),
            .position = mix(a.position, b.position),
            .worldPosition = mix(a.worldPosition, b.worldPosition),
            .pivot = mix(a.pivot, b.pivot),
            .rotation = mix(a.rotation, NearestEulerSolution(b.rotation, a.rotation)),
            .scaling = mix(a.scaling, b.scaling)};
}

}  // namespace

// Holds the samples and locks out of sight of the header, which thereby needs neither the map
// types nor TBB.
class MotionSampleCache::Stores {
public:
    explicit Stores(const ItemInfo& items) : items_{items} {}

    // An index means a time only together with `Rate` and `Start`, so samples of the old grid have
    // to go when these change. At 30 frames a second the rate is 600 samples a second.
    void Reset(double framesPerSecond, double start) {
        prefilled_.clear();
        onDemand_.clear();
        Rate = static_cast<float>(framesPerSecond) * kSamplesPerFrame;
        Start = start;
    }

    /// The time in samples.
    float Place(double time) const {
        // The limit of 2^30 leaves room for the later conversion to a 32-bit index and for the
        // sample after it.
        return static_cast<float>(Saturated((time - Start) * Rate, -kFarthestSample, kFarthestSample));
    }

    // A sample's place in the list is its index, so filling goes on from the present size. A
    // second call adds only what is missing, and a smaller count adds nothing.
    void Prefill(QZItemID item, std::int32_t count) {
        std::vector<MotionSample>& samples = prefilled_[item];
        for (std::int32_t index = CountOf(samples); index < count; ++index) {
            samples.push_back(FillMotionSample(item, index));
        }
    }

    /// The sample stays where it is until the next reset.
    const MotionSample& Sample(QZItemID item, std::int32_t index) {
        const MotionSample* const sample = PrefilledSample(item, index);
        return sample ? *sample : OnDemandSample(item, index);
    }

private:
    using Lock = tbb::spin_rw_mutex::scoped_lock;
    using SampleMap = std::pmr::unordered_map<std::int32_t, MotionSample>;
    // The lock's second argument says whether to lock for writing, which is also its default.
    static constexpr bool kForReading = false;

    MotionSample FillMotionSample(QZItemID item, std::int32_t index) const {
        using enum ItemParam;
        // Undoes `Place`: at 600 samples a second, index 15 lies 0.025 seconds after the start.
        const double time = Start + static_cast<float>(index) / Rate;
        const auto get = [&](ItemParam param) { return ItemVector(items_, item, param, time); };
        const Matrix3 axes{get(Right), get(Up), get(Forward)};
        const Matrix3 world{get(WorldRight), get(WorldUp), get(WorldForward)};
        const Vec3d scaling = get(Scaling);
        // An inverse holds the reciprocal of the scale, so multiplying by the scaling cancels it,
        // as 0.5 times 2 gives 1. Normalizing then removes any length that is left over.
        return {.axes = axes,
                .unitAxes = NormalizedRows(axes),
                .worldAxes = world,
                .scaledWorldAxes = NormalizedRows({world.right * scaling, world.up * scaling, world.forward * scaling}),
                .position = get(Position),
                .worldPosition = get(WorldPosition),
                .pivot = get(Pivot),
                .rotation = get(Rotation),
                .scaling = scaling};
    }

    // Null sends the caller to the locked maps. That covers items never prefilled, indexes past
    // the list and negative ones, which stand for times before the start.
    const MotionSample* PrefilledSample(QZItemID item, std::int32_t index) const {
        const auto found = prefilled_.find(item);
        return found != prefilled_.end() && IsIndexInto(found->second, index) ? &found->second[index] : nullptr;
    }

    /// Upgrading a lock may let another writer in, so what was missing is looked for again.
    const MotionSample& OnDemandSample(QZItemID item, std::int32_t index) {
        Lock itemLock{ItemLock, kForReading};
        auto ofItem = onDemand_.find(item);
        if (ofItem == onDemand_.end()) {
            // The sample lock is only taken while the item lock is held, so a writer here also
            // keeps everyone out of the sample maps.
            itemLock.upgrade_to_writer();
            ofItem = onDemand_.try_emplace(item, &sampleMemory_).first;
        }
        SampleMap& samples = ofItem->second;

        Lock sampleLock{SampleLock, kForReading};
        // The reference outlives both locks because neither map moves its elements when others are
        // added.
        if (const auto found = samples.find(index); found != samples.end()) return found->second;
        sampleLock.upgrade_to_writer();
        const auto [sample, isNew] = samples.try_emplace(index);
        // Only the thread that added the sample fills it, still as the writer, so no other thread
        // can see it blank.
        if (isNew) sample->second = FillMotionSample(item, index);
        return sample->second;
    }

    const ItemInfo& items_;
    float Rate = kDefaultFramesPerSecond * kSamplesPerFrame;
    double Start = 0;
    std::map<QZItemID, std::vector<MotionSample>> prefilled_;

    /// Keeps the memory of one build's samples for the next.
    std::pmr::unsynchronized_pool_resource sampleMemory_;
    // Declared after `sampleMemory_` so that the maps are destroyed before the memory they use.
    std::map<QZItemID, SampleMap> onDemand_;
    tbb::spin_rw_mutex ItemLock;    ///< Guards `onDemand_`, and is taken first.
    tbb::spin_rw_mutex SampleLock;  ///< Guards every map in it, and their memory.
};

MotionSampleCache::MotionSampleCache(const ItemInfo& items) : stores_{std::make_unique<Stores>(items)} {}

// Defined here because destroying the `unique_ptr` needs the complete `Stores`.
MotionSampleCache::~MotionSampleCache() = default;

void MotionSampleCache::ResetMotionCache(double framesPerSecond, double start) {
    stores_->Reset(framesPerSecond, start);
}

void MotionSampleCache::PrefillMotionSamples(QZItemID item, double end) {
    // Two more than the whole part covers both neighbours of `end`: place 6.5 gives 8 samples, 0
    // to 7, and blends 6 with 7. An end well before the start gives a negative count and takes
    // none.
    stores_->Prefill(item, std::min(static_cast<std::int32_t>(std::floor(stores_->Place(end))) + 2, kMostPrefilled));
}

MotionSample MotionSampleCache::SampleItemMotion(QZItemID item, double time) const {
    const float place = stores_->Place(time);
    // Rounding down keeps the fraction positive before the start too: place -0.25 is index -1 with
    // fraction 0.75.
    const float whole = std::floor(place);
    const float fraction = place - whole;
    const auto index = static_cast<std::int32_t>(whole);
    // Place 12.25 mixes three quarters of sample 12 with a quarter of 13. Place 12.9995 is within
    // 1/1024 of 13 and takes that sample alone, which spares a fetch and the blend.
    if (fraction < kSnap) return stores_->Sample(item, index);
    if (fraction > 1 - kSnap) return stores_->Sample(item, index + 1);
    return Blend(stores_->Sample(item, index), stores_->Sample(item, index + 1), fraction);
}

}  // namespace satchel::instancer
