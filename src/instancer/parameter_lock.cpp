/*
 * Lets worker threads read parameters, holding one lock for the whole program around the reads
 * that go through an envelope or texture.
 */
#include "instancer/parameter_lock.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "host/threads.h"
#include "support/vector.h"

namespace satchel::instancer {
namespace {

// Not recursive: a thread that locks it twice waits for itself forever.
class SpinLock {
public:
    void lock() {
        // `exchange` returns the former value, so the loop ends for the one thread that found the
        // lock free.
        for (int attempt = 0; held_.exchange(true, std::memory_order_acquire); ++attempt) BackOff(attempt);
    }
    void unlock() { held_.store(false, std::memory_order_release); }

private:
    /// The attempts from which a waiting thread pauses, yields and sleeps.
    static constexpr int kPauseFrom = 4, kYieldFrom = 16, kSleepFrom = 32;

    // Attempts 0 to 3 retry at once, 4 to 15 pause, 16 to 31 yield, and later ones sleep.
    static void BackOff(int attempt) {
        if (attempt >= kSleepFrom) {
            MSSleep(1);
        } else if (attempt >= kYieldFrom) {
            std::this_thread::yield();
        } else if (attempt >= kPauseFrom) {
#ifdef __x86_64__
            __builtin_ia32_pause();
#endif
        }
    }

    std::atomic<bool> held_ = false;
};

SpinLock InstancerSpinLock;

}  // namespace

Vec3d VParmValueLocked(const Parameter& parameter, double time, const SpotRecord* spot) {
    // Without an envelope or texture the spot has no bearing, so it is left out.
    if (IsPlain(parameter)) return parameter.Vector(time);
    const std::lock_guard lock{InstancerSpinLock};
    return parameter.Vector(time, spot);
}

}  // namespace satchel::instancer
