#pragma once

#include <functional>
#include <vector>

#include "instancer/build_job.h"
#include "instancer/entry.h"
#include "instancer/generator.h"
#include "instancer/worker.h"

namespace satchel::instancer {

/// One run of a distribution over the worker pool. Its functions throw when memory runs out. [main thread]
class Build {
public:
    /// Splits the job into blocks and has the host create their instances, so that a count that is too large fails
    /// before any work is spent on it.
    explicit Build(BuildJob& job);

    /// Runs the distribution once for each time sample, and destroys the host instances that it had no use for.
    void BuildInstances(DistributionWorker distribute);

private:
    void Prepare();
    void PrepareEntry(MeshEntry& entry);
    void PrefillEntryMotion(MeshEntry& entry);
    /// Answers false when the pool refuses a worker.
    bool RunWorkers(const std::function<void(WorkerContext&)>& work);

    BuildJob& job_;
    InstancerData& generator_;
    std::vector<WorkerContext> Workers;
};

}  // namespace satchel::instancer
