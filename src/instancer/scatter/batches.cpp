/*
 * Shares out a range of indices among host threads through one atomic counter, so a fast thread
 * simply takes more batches. `RunInBatches` waits for the group and then compares the number of
 * finished indices with the count to learn whether the host stopped early.
 */
#include "instancer/scatter/batches.h"

#include <algorithm>
#include <atomic>

#include "instancer/services.h"
#include "support/callback.h"
#include "support/owned.h"

namespace satchel::instancer {
namespace {

constexpr std::int32_t kMostThreads = 64;
constexpr std::int32_t kWaitMilliseconds = 250;

struct ScatterJob {
    void ScatterWorker() {
        // A stop is noticed between batches only. A batch once taken is finished and counted.
        while (!services.threads->checkAbort()) {
            const std::uint32_t first = NextIndex.fetch_add(kBatchSize);
            if (first >= Count) return;
            const std::uint32_t end = std::min(first + kBatchSize, Count);
            work(first, end);
            done += end - first;
        }
    }

    const std::function<void(std::uint32_t, std::uint32_t)>& work;
    const std::uint32_t Count;
    std::atomic<std::uint32_t> NextIndex = 0;
    std::atomic<std::uint32_t> done = 0;
};

}  // namespace

bool RunInBatches(std::uint32_t count, const std::function<void(std::uint32_t, std::uint32_t)>& work) {
    const ThreadFuncs* const threads = services.threads;
    if (!threads) return false;
    const SceneInfo* const scene = Lookup<SceneInfo>(HostGetGlobal());
    const auto batches = static_cast<std::int32_t>((count + kBatchSize - 1) / kBatchSize);
    // A count of 1000 makes 4 batches and so at most 4 threads. A count of 0 still gets one, which
    // finds nothing to do and succeeds.
    const std::int32_t size = std::max(std::min({scene ? scene->threadCount : 1, kMostThreads, batches}), 1);

    // Declared before the group so as to outlive it, since the threads work on its address.
    ScatterJob job{work, count};
    const Owned<MTGroup> group{threads->createGroup(size), threads->destroyGroup};
    if (!group) return false;
    for (std::int32_t thread = 0; thread < size; ++thread) {
        if (!threads->addThread(group.Get(), Callback<&ScatterJob::ScatterWorker>, 0, &job)) return false;
    }
    if (!threads->beginGroup(group.Get())) return false;
    while (!threads->waitGroup(group.Get(), kWaitMilliseconds)) {
    }
    return job.done == count;
}

}  // namespace satchel::instancer
