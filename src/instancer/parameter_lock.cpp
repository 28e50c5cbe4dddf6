#include "instancer/parameter_lock.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "host/threads.h"

namespace satchel::instancer {
namespace {

class SpinLock {
public:
    void lock() {
        for (int attempt = 0; held_.exchange(true, std::memory_order_acquire); ++attempt) BackOff(attempt);
    }
    void unlock() { held_.store(false, std::memory_order_release); }

private:
    static void BackOff(int attempt) {
        if (attempt >= 32) {
            MSSleep(1);
        } else if (attempt >= 16) {
            std::this_thread::yield();
        } else if (attempt >= 4) {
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
    if (IsPlain(parameter)) return parameter.Vector(time);
    const std::lock_guard lock{InstancerSpinLock};
    return parameter.Vector(time, spot);
}

}  // namespace satchel::instancer
