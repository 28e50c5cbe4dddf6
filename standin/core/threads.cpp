/*
 * Runs jobs on real threads in three ways: a worker pool with a queue, groups with one thread for
 * each job, and a parallel loop. Pending counts unfinished jobs for those who wait. Pace can tie
 * the abort checks of group threads to the sleeps of the main thread, so that polling does not
 * depend on the clock. Faults can make a start fail or a check report an abort. A group is
 * created, given its jobs, begun and at last destroyed, which joins its threads.
 */
#include "standin/core/threads.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "host/threads.h"
#include "standin/core/host.h"
#include "standin/core/services.h"

namespace standin {
namespace {

/// Counts the jobs that have not finished.
class Pending {
public:
    void Add() {
        const std::lock_guard lock{mutex_};
        ++count_;
    }
    void Finish() {
        const std::lock_guard lock{mutex_};
        if (--count_ == 0) done_.notify_all();
    }
    /// A negative time waits for as long as it takes.
    bool Wait(int milliseconds) {
        std::unique_lock lock{mutex_};
        const auto done = [this] { return count_ == 0; };
        if (milliseconds < 0) done_.wait(lock, done);
        // Zero only asks and does not block.
        return done() || (milliseconds > 0 && done_.wait_for(lock, std::chrono::milliseconds{milliseconds}, done));
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    int count_ = 0;
};

/// Keeps the threads of groups in step with the sleeps of the main thread: see `PaceThreads`.
class Pace {
public:
    void Set(int checksPerSleep) { checksPerSleep_ = checksPerSleep; }
    bool IsSet() const { return checksPerSleep_ > 0; }

    void CountThreads(int change) {
        const std::lock_guard lock{mutex_};
        threads_ += change;
        changed_.notify_all();
    }
    void AwaitTurn(const std::atomic<bool>& aborted) {
        std::unique_lock lock{mutex_};
        ++waiting_;
        changed_.notify_all();
        // An abort lets a thread through without a turn, so that it can see the flag and stop.
        changed_.wait(lock, [&] { return turns_ > 0 || aborted; });
        --waiting_;
        // A thread let through by an abort may find no turn left, and the count must not go below
        // zero.
        turns_ = std::max(turns_ - 1, 0);
    }
    void Sleep() {
        std::unique_lock lock{mutex_};
        // The turns are shared by all threads: with 3 turns and 2 threads, one may pass twice and
        // the other once.
        turns_ = checksPerSleep_;
        changed_.notify_all();
        // Used-up turns are not enough, since a thread may still be working after its check. The
        // sleep ends when each thread that is left waits at its next check, or when none is left.
        changed_.wait(lock, [this] { return threads_ == 0 || (turns_ == 0 && waiting_ == threads_); });
        // Turns left over by threads that ended must not let a later thread pass outside a sleep.
        turns_ = 0;
    }
    // A change of zero only notifies. Taking the lock for it means that a thread which has just
    // read the abort flag as false is already waiting and gets the call.
    void Wake() { CountThreads(0); }

private:
    int checksPerSleep_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    int threads_ = 0;
    int waiting_ = 0;
    int turns_ = 0;
};

struct Job {
    ThreadFunc function;
    void* data;
};

PerHost<Fault> startFault;
PerHost<Fault> abortFault;
PerHost<Pace> pace;

thread_local std::int32_t threadIndex = kMainThreadIndex;
// Null outside the threads of a group, where an abort check then depends on the fault alone.
thread_local const MTGroup* threadGroup = nullptr;

}  // namespace
}  // namespace standin

using namespace standin;

struct MTMutex : Tracked {
    static constexpr const char* kKind = "mutex";

    std::mutex mutex;
};

struct MTGroup : Tracked {
    static constexpr const char* kKind = "thread group";

    std::size_t capacity = 0;
    std::vector<Job> jobs;
    // Owns the job data copied by MTGroupAddThread. Elements of max_align_t align it for ordinary
    // types.
    std::deque<std::vector<std::max_align_t>> copies;
    std::atomic<bool> aborted = false;
    Pending pending;
    // Declared last and so destroyed first: the threads are joined while the members they use
    // still exist.
    std::vector<std::jthread> threads;
};

struct MtWorker::Pool : Tracked {
    static constexpr const char* kKind = "worker pool";

    void Work(int index) {
        threadIndex = index;
        for (;;) {
            std::unique_lock lock{mutex};
            wake.wait(lock, [this] { return closing || !jobs.empty(); });
            // Woken with an empty queue, the pool must be closing. Jobs still queued at closing
            // are run first.
            if (jobs.empty()) return;
            const Job job = jobs.front();
            jobs.pop_front();
            // The lock is released before the job runs, so that other workers can take jobs and
            // the job itself can queue more.
            lock.unlock();
            job.function(job.data);
            pending.Finish();
        }
    }

    void Join() {
        {
            // The lock must be gone before the join, as workers need it to wake up and leave.
            const std::lock_guard lock{mutex};
            closing = true;
        }
        wake.notify_all();
        // Destroying a jthread joins it. A second call finds no threads and does nothing more.
        threads.clear();
    }

    ~Pool() override { Join(); }

    const int size = Options().threads;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool closing = false;
    Pending pending;
    std::vector<std::jthread> threads;
};

MtWorker::MtWorker(const char*) : pool_{HandOut<Pool>()} {
    if (!pool_) throw std::bad_alloc{};
}

MtWorker::~MtWorker() {
    if (TakeBack(pool_)) pool_->Join();
}

std::uint32_t MtWorker::get_preferred_threads() const { return pool_->size; }

bool MtWorker::start_worker(ThreadFunc function, void* data) {
    if (ThreadStartFault().Strikes()) return false;
    // The first job starts all threads of the pool, and later calls find them running.
    for (int i = static_cast<int>(pool_->threads.size()); i < pool_->size; ++i) {
        pool_->threads.emplace_back([pool = pool_, i] { pool->Work(i); });
    }
    // Counted before it is queued, otherwise a quick worker could finish the job before it was
    // counted.
    pool_->pending.Add();
    const std::lock_guard lock{pool_->mutex};
    pool_->jobs.push_back({function, data});
    pool_->wake.notify_one();
    return true;
}

bool MtWorker::wait_workers(std::int32_t milliseconds) { return pool_->pending.Wait(milliseconds); }

MT_CriticalSection_AutoLock::MT_CriticalSection_AutoLock(MT_CriticalSection& section) : section_{section} {
    while (section_.held_.test_and_set()) std::this_thread::yield();
}

MT_CriticalSection_AutoLock::~MT_CriticalSection_AutoLock() { section_.held_.clear(); }

MTGroup* MTGroupCreate(std::int32_t threads) {
    // A count of zero or less gives null. Otherwise it is the most jobs that the group accepts.
    auto* const group = threads > 0 ? HandOut<MTGroup>() : nullptr;
    if (group) group->capacity = threads;
    return group;
}

bool MTGroupAddThread(MTGroup* group, ThreadFunc function, void* data, std::int32_t size) {
    if (!Alive(group) || group->jobs.size() == group->capacity) return false;
    if (ThreadStartFault().Strikes()) return false;
    if (size > 0) {
        // The job gets its own copy, so the caller's data may go away after the call. With 16-byte
        // elements, a size of 20 takes 20 / 16 + 1 = 2 of them.
        data = std::memcpy(group->copies.emplace_back(size / sizeof(std::max_align_t) + 1).data(), data, size);
    }
    group->jobs.push_back({function, data});
    return true;
}

bool MTGroupBegin(MTGroup* group) {
    if (!Alive(group) || ThreadStartFault().Strikes()) return false;
    for (const Job& job : group->jobs) {
        // Both counts rise before the thread starts, so a wait or a sleep cannot overlook it.
        group->pending.Add();
        pace->CountThreads(1);
        group->threads.emplace_back([group, job, index = group->threads.size()] {
            threadIndex = static_cast<std::int32_t>(index);
            threadGroup = group;
            job.function(job.data);
            // Finish comes before the pace count falls, so once a sleep has seen the last thread
            // end, the group already tests as done.
            group->pending.Finish();
            pace->CountThreads(-1);
        });
    }
    return true;
}

bool MTGroupTestDone(MTGroup* group) { return !Alive(group) || group->pending.Wait(0); }

void MTGroupAbort(MTGroup* group) {
    // The flag must be set before the wake, or threads waiting for a turn would look at it too
    // early and wait on.
    if (Alive(group)) group->aborted = true;
    pace->Wake();
}

void MTGroupDestroy(MTGroup* group) {
    // Joins the threads before the group is given back. Under pacing, a thread waiting at a check
    // needs an abort or a sleep to get on, or the join does not end.
    if (group) group->threads.clear();
    TakeBack(group);
}

std::int32_t MTUtilGetCPUCount() { return Options().threads; }

bool MTUtilThreadCheckAbort() {
    // The wait comes before the flag is read, so an abort that arrives meanwhile is seen by this
    // same check.
    if (threadGroup && pace->IsSet()) pace->AwaitTurn(threadGroup->aborted);
    return (threadGroup && threadGroup->aborted) || ThreadAbortFault().Strikes();
}

void MSSleep(std::int32_t milliseconds) {
    // Under pacing the given time plays no part.
    if (pace->IsSet()) return pace->Sleep();
    std::this_thread::sleep_for(std::chrono::milliseconds{milliseconds});
}

namespace standin {
namespace {

void Lock(MTMutex* handle) {
    if (Alive(handle)) handle->mutex.lock();
}

void Unlock(MTMutex* handle) {
    if (Alive(handle)) handle->mutex.unlock();
}

// The table's entry takes the size before the data, the other way round from MTGroupAddThread.
bool AddThread(MTGroup* group, ThreadFunc function, std::int32_t size, void* data) {
    return MTGroupAddThread(group, function, data, size);
}

constexpr ThreadFuncs kThreadFuncs{
    .createMutex = HandOut<MTMutex>,
    .destroyMutex = [](MTMutex* mutex) { TakeBack(mutex); },
    .lock = Lock,
    .unlock = Unlock,
    .createGroup = MTGroupCreate,
    .destroyGroup = MTGroupDestroy,
    .addThread = AddThread,
    .beginGroup = MTGroupBegin,
    .threadIndex = [] { return threadIndex; },
    .checkAbort = MTUtilThreadCheckAbort,
    .waitGroup = [](MTGroup* group, std::int32_t time) { return !Alive(group) || group->pending.Wait(time); }};

const Offer threadFuncs{kThreadFuncs};

}  // namespace

Fault& ThreadStartFault() { return *startFault; }

Fault& ThreadAbortFault() { return *abortFault; }

void PaceThreads(int checksPerSleep) { pace->Set(checksPerSleep); }

void ParallelFor(int count, const std::function<void(int)>& body) {
    std::atomic<int> next = 0;
    // Declared after the counter and so destroyed before it, which joins the threads at the end of
    // the function.
    std::vector<std::jthread> threads;
    for (int index = 0; index < Options().threads; ++index) {
        threads.emplace_back([&, index] {
            threadIndex = index;
            // Each index goes to one thread. Every thread draws one number too many before it
            // stops: with count 3 and 2 threads, the counter ends at 5.
            for (int i = next++; i < count; i = next++) body(i);
        });
    }
}

}  // namespace standin
