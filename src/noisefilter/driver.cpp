#include "noisefilter/driver.h"

#include <algorithm>
#include <atomic>
#include <span>
#include <utility>

#include "host/threads.h"
#include "noisefilter/kernel.h"
#include "noisefilter/rgba_image.h"
#include "support/callback.h"
#include "support/owned.h"

namespace satchel::noisefilter {
namespace {

constexpr std::int32_t kPollMilliseconds = 100;

/// A worker asks whether to stop before each row, and within a row only if the radius gives it more work than this.
constexpr std::size_t kNeighboursBetweenChecks = 1 << 24;

/// The host copies it byte by byte.
struct DenoiseJob {
    const RGBAImage* source;
    RGBAImage* destination;
    const KernelSettings* settings;
    RowRange rows;
    std::atomic<int>* finishedRows;
};

/// Answers whether all the rows were done. [worker thread]
bool DenoiseRows(const DenoiseJob* job) {
    if (job->rows.first == job->rows.end) return true;
    Kernel kernel{*job->source, *job->settings};
    const std::size_t stride = std::max<std::size_t>(kNeighboursBetweenChecks / kernel.WindowArea(), 1);
    for (int y = job->rows.first; y < job->rows.end; ++y) {
        const std::span<RGBA> row = job->destination->Row(y);
        for (std::size_t x = 0; x < row.size(); x += stride) {
            if (MTUtilThreadCheckAbort()) return false;
            kernel.FilterRun(static_cast<int>(x), y, row.subspan(x, std::min(stride, row.size() - x)));
        }
        ++*job->finishedRows;
    }
    return true;
}

/// A group with a running thread for each processor; none when the host refuses any part of that.
Owned<MTGroup> StartWorkers(DenoiseJob job) {
    const int threads = std::max(MTUtilGetCPUCount(), 1);
    Owned<MTGroup> group{MTGroupCreate(threads), MTGroupDestroy};
    if (!group) return {};
    for (const RowRange rows : SplitRows(job.source->Height(), threads)) {
        job.rows = rows;
        if (!MTGroupAddThread(group.Get(), Callback<DenoiseRows>, &job, sizeof job)) return {};
    }
    if (!MTGroupBegin(group.Get())) return {};
    return group;
}

/// Answers false when the user cancels.
bool AwaitWorkers(MTGroup* group, const std::atomic<int>& finishedRows, Progress& progress) {
    while (!MTGroupTestDone(group)) {
        if (!progress.Advance(finishedRows)) {
            MTGroupAbort(group);
            return false;
        }
        MSSleep(kPollMilliseconds);
    }
    return true;
}

}  // namespace

std::vector<RowRange> SplitRows(int rows, int count) {
    const auto start = [=](int i) { return i * (rows / count) + std::min(i, rows % count); };
    std::vector<RowRange> ranges;
    for (int i = 0; i < count; ++i) ranges.push_back({start(i), start(i + 1)});
    return ranges;
}

bool RunDenoise(RGBAImage& image, const KernelSettings& settings, Progress& progress) {
    if (image.IsEmpty()) return true;
    RGBAImage destination{image.Width(), image.Height()};
    std::atomic<int> finishedRows = 0;
    const DenoiseJob whole{&image, &destination, &settings, {0, image.Height()}, &finishedRows};

    if (const Owned<MTGroup> group = StartWorkers(whole)) {
        if (!AwaitWorkers(group.Get(), finishedRows, progress)) return false;
    } else {
        // A slow frame is better than one noisy frame in a shot.
        DenoiseRows(&whole);
    }
    if (finishedRows < image.Height()) return false;
    image = std::move(destination);
    return true;
}

}  // namespace satchel::noisefilter
