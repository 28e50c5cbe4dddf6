#pragma once

#include <atomic>

#include "host/types.h"

struct MTGroup;
struct MTMutex;

using ThreadFunc = std::int32_t (*)(void* data);

/// Worker threads count from 0.
inline constexpr std::int32_t kMainThreadIndex = -3;

/// A pool of threads that outlive their jobs. [main thread]
class MtWorker {
public:
    static constexpr std::int32_t kForever = -1;

    explicit MtWorker(const char* name);
    MtWorker(const MtWorker&) = delete;
    MtWorker& operator=(const MtWorker&) = delete;
    ~MtWorker();

    std::uint32_t get_preferred_threads() const;
    /// Answers false when the pool refuses the job.
    bool start_worker(ThreadFunc, void* data);
    /// Answers whether all jobs are done.
    bool wait_workers(std::int32_t milliseconds);

private:
    struct Pool;
    Pool* pool_;
};

/// [any thread]
class MT_CriticalSection {
    friend class MT_CriticalSection_AutoLock;
    std::atomic_flag held_;
};

/// Holds a critical section for as long as it lives. [any thread]
class MT_CriticalSection_AutoLock {
public:
    explicit MT_CriticalSection_AutoLock(MT_CriticalSection&);
    MT_CriticalSection_AutoLock(const MT_CriticalSection_AutoLock&) = delete;
    MT_CriticalSection_AutoLock& operator=(const MT_CriticalSection_AutoLock&) = delete;
    ~MT_CriticalSection_AutoLock();

private:
    MT_CriticalSection& section_;
};

/// [main thread, unless a slot says otherwise]
struct ThreadFuncs {
    static constexpr const char* kName = "MultiThreading Utilities 3";

    MTMutex* (*createMutex)();
    void (*destroyMutex)(MTMutex*);
    /// [any thread]
    void (*lock)(MTMutex*);
    void (*unlock)(MTMutex*);
    MTGroup* (*createGroup)(std::int32_t threads);
    /// Waits for the group's threads.
    void (*destroyGroup)(MTGroup*);
    Reserved<2> unused6;
    /// The thread gets a copy of `size` bytes of `data`, or `data` itself for the size 0.
    bool (*addThread)(MTGroup*, ThreadFunc, std::int32_t size, void* data);
    Reserved<3> unused9;
    bool (*beginGroup)(MTGroup*);
    Reserved<11> unused13;
    /// [any thread]
    std::int32_t (*threadIndex)();
    Reserved<3> unused25;
    /// Whether the calling thread is asked to stop. [any thread]
    bool (*checkAbort)();
    Reserved<4> unused29;
    /// Answers whether all threads are done.
    bool (*waitGroup)(MTGroup*, std::int32_t milliseconds);
};
static_assert(offsetof(ThreadFuncs, createGroup) == Slot(4));
static_assert(offsetof(ThreadFuncs, addThread) == Slot(8));
static_assert(offsetof(ThreadFuncs, beginGroup) == Slot(12));
static_assert(offsetof(ThreadFuncs, threadIndex) == Slot(24));
static_assert(offsetof(ThreadFuncs, checkAbort) == Slot(28));
static_assert(offsetof(ThreadFuncs, waitGroup) == Slot(33));

extern "C" {

/// The toolkit's way to the groups of `ThreadFuncs`. [main thread]
MTGroup* MTGroupCreate(std::int32_t threads);
bool MTGroupAddThread(MTGroup*, ThreadFunc, void* data, std::int32_t size);
bool MTGroupBegin(MTGroup*);
bool MTGroupTestDone(MTGroup*);
void MTGroupAbort(MTGroup*);
void MTGroupDestroy(MTGroup*);

/// [any thread]
std::int32_t MTUtilGetCPUCount();
bool MTUtilThreadCheckAbort();
void MSSleep(std::int32_t milliseconds);
}
