#include "instancer/build.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <optional>
#include <utility>
#include <variant>

#include "instancer/choices.h"
#include "instancer/entry_list.h"
#include "instancer/instance_lists.h"
#include "instancer/parameter_lock.h"
#include "instancer/random.h"
#include "instancer/services.h"
#include "instancer/settings.h"
#include "support/callback.h"
#include "support/items.h"

namespace satchel::instancer {
namespace {

/// Fewer instances are not worth waking the pool for.
constexpr std::uint32_t kLeastThreaded = 256;

/// Along a path, an entry is picked at the place of the instance before. A weight that looks at that place chains each
/// instance to its predecessor, and the chain cannot be cut into blocks.
bool IsChained(const InstancerData& generator) {
    if (generator.Type != Distribution::MotionPath && generator.Type != Distribution::Spline) return false;
    return std::ranges::any_of(generator.EntryList.Entries(), [](const auto& entry) {
        return entry->Active && (entry->IsDriven(entry->Weight) || (entry->Weight.State() & VParmFuncs::kTextured));
    });
}

/// Fisher-Yates.
void ShuffleInstanceOrder(InstancerData& generator, std::uint32_t size) {
    std::vector<std::int32_t>& order = generator.EntryList.InstanceOrder;
    if (!generator.OrderDirty && order.size() == size) return;
    order.resize(size);
    std::iota(order.begin(), order.end(), 0);
    std::uint32_t state = generator.InstanceSeed + 1;
    for (std::uint32_t i = 1; i < size; ++i) std::swap(order[i], order[HashRandom(state, i + 1)]);
    generator.OrderDirty = false;
}

struct Task {
    void Run() {
        (*work)(*worker);
        isDone = true;
    }

    const std::function<void(WorkerContext&)>* work;
    WorkerContext* worker;
    bool isDone = false;
};

}  // namespace

Build::Build(BuildJob& job) : job_{job}, generator_{job.Generator} {
    ThreadInstanceLists& lists = generator_.ThreadInstances;
    const bool isThreaded = job.Count >= kLeastThreaded && !IsChained(generator_);
    const std::uint32_t threads = isThreaded ? std::min(lists.ThreadCount(), job.Count) : 1;
    const std::uint32_t block = job.Count / threads;
    // A build like the last finds as many instances as that one needed, which may be fewer than its count.
    const bool isStocked = job.Count == generator_.LastBuildCount && lists.Total() != 0;

    Workers.reserve(threads);
    for (std::uint32_t thread = 0; thread < threads; ++thread) {
        const std::uint32_t first = thread * block;
        const std::uint32_t end = thread + 1 == threads ? job.Count : first + block;
        // The host's instances come first: a worker keeps a record of each, and the host limits how many it makes.
        if (!isStocked) lists.EnsureInstanceSlots(job.Access.owner, thread, end - first);
        Workers.emplace_back(job, thread, first, end);
    }
    generator_.LastBuildCount = job.Count;
}

void Build::BuildInstances(DistributionWorker distribute) {
    Prepare();
    const auto place = [distribute](WorkerContext& worker) {
        worker.BeginSample();
        distribute(worker);
    };
    bool isWhole = true;
    for (job_.Sample = 0; isWhole && job_.Sample < job_.SampleCount; ++job_.Sample) {
        generator_.EntryList.UpdateEntries(generator_.Frame, job_.TimeOf(job_.Sample));
        isWhole = RunWorkers(place);
    }
    if (isWhole && job_.SampleCount > 1 && services.instanceInfo) {
        RunWorkers(&WorkerContext::CollapseStaticMotionSteps);
    } else if (!isWhole && job_.SampleCount > 1) {
        // The first sample is all that every instance of a block that ran is sure to have. The others are unset, or
        // left from the build before.
        for (WorkerContext& worker : Workers) worker.KeepFirstSamples();
    }

    ThreadInstanceLists& lists = generator_.ThreadInstances;
    for (std::uint32_t thread = 0; thread < lists.ThreadCount(); ++thread) {
        lists.Trim(job_.Access.owner, thread, thread < Workers.size() ? Workers[thread].Placed : 0);
    }
}

void Build::Prepare() {
    MeshEntryList& list = generator_.EntryList;
    list.RefreshChildObjects();
    ShuffleInstanceOrder(generator_, job_.orderSize);
    generator_.MotionCache.ResetMotionCache(job_.framesPerSecond, generator_.Time);
    // The default entry also stands for the generator's own motion.
    PrepareEntry(list.DefaultEntry);
    for (const auto& entry : list.Entries()) {
        if (entry->Active) PrepareEntry(*entry);
    }
}

/// Asks the host now for what every instance of the entry would ask for.
void Build::PrepareEntry(MeshEntry& entry) {
    const HostObject* const object = FindObjectRecord(entry.EntryItem());
    entry.isObject = object != nullptr;
    entry.hasPolygons = object && object->polygonCount > 0;

    for (const EntrySetting& row : kEntrySettings) {
        if (const auto* const field = std::get_if<EntryParameter MeshEntry::*>(&row.field)) {
            EntryParameter& parameter = entry.**field;
            parameter.plain = IsPlain(parameter) ? std::optional{parameter.Vector(generator_.Time)} : std::nullopt;
        }
    }
    PrefillEntryMotion(entry);
}

void Build::PrefillEntryMotion(MeshEntry& entry) {
    const double end = job_.TimeOf(job_.SampleCount);
    generator_.MotionCache.PrefillMotionSamples(entry.EntryItem(), end);
    for (const QZItemID child : entry.ChildObjects) generator_.MotionCache.PrefillMotionSamples(child, end);

    entry.TargetPositions.clear();
    if (entry.TargetID == 0 || entry.RotationMode != Variation::Target) return;
    for (std::uint32_t sample = 0; sample < job_.SampleCount; ++sample) {
        entry.TargetPositions.push_back(
            ItemVector(*services.items, entry.TargetID, ItemParam::WorldPosition, job_.TimeOf(sample)));
    }
}

bool Build::RunWorkers(const std::function<void(WorkerContext&)>& work) {
    if (Workers.size() == 1) {
        work(Workers.front());
        return true;
    }
    std::vector<Task> tasks;
    for (WorkerContext& worker : Workers) tasks.push_back({&work, &worker});

    MtWorker& pool = *generator_.pool;
    auto task = tasks.begin();
    while (task != tasks.end() && pool.start_worker(Callback<&Task::Run>, &*task)) ++task;
    pool.wait_workers(MtWorker::kForever);
    if (!std::all_of(tasks.begin(), task, std::mem_fn(&Task::isDone))) throw std::bad_alloc{};
    return task == tasks.end();
}

}  // namespace satchel::instancer
