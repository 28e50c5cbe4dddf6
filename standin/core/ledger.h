#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace standin {

/// What a handle points at. It stays in memory after its release, until the host closes, so that a late use is reported
/// instead of being undefined. A derived type names itself in `kKind`, and its destructor calls nothing of the host.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    bool IsReleased() const { return released_; }
    /// For the host's own use; what the module releases goes through `TakeBack`.
    void MarkReleased() { released_ = true; }

private:
    bool released_ = false;
};

/// Records that the module broke a rule of the host. [any thread]
void Violation(std::string what);
/// The violations so far, which are then forgotten.
std::vector<std::string> TakeViolations();

/// A failure that a test arranges to happen once. [any thread]
class Fault {
public:
    /// Lets that many attempts succeed, and fails the next.
    void After(int successes) { countdown_ = successes; }
    /// Answers whether the fault was still to come.
    bool Cancel() { return countdown_.exchange(-1) >= 0; }
    /// Counts an attempt, and answers whether it is the one to fail.
    bool Strikes() { return countdown_.load(std::memory_order_relaxed) >= 0 && countdown_-- == 0; }

private:
    std::atomic<int> countdown_ = -1;
};

/// Strikes at whatever the host allocates for the module: a handle, a subscription or memory.
Fault& AllocationFault();

void OpenLedger();
/// Frees all tracked objects, and answers the violations with one more for each kind of handle that leaked.
std::vector<std::string> CloseLedger();
/// `leakName` is null for an object that belongs to the host.
void EnterInLedger(std::unique_ptr<Tracked> object, const char* leakName);

/// An object that belongs to the host. The module may see it and need not release it. [any thread]
template <class T>
T* Keep() {
    auto object = std::make_unique<T>();
    T* const handle = object.get();
    EnterInLedger(std::move(object), nullptr);
    return handle;
}

/// A handle that the module must release; null when `AllocationFault` strikes. [any thread]
template <class T>
T* HandOut() {
    if (AllocationFault().Strikes()) return nullptr;
    auto object = std::make_unique<T>();
    T* const handle = object.get();
    EnterInLedger(std::move(object), T::kKind);
    return handle;
}

/// Whether the module may use the handle. A violation when not.
template <class T>
bool Alive(const T* handle) {
    if (handle && !handle->IsReleased()) return true;
    Violation(std::string{handle ? "use after release of a " : "use of a null "} + T::kKind);
    return false;
}

/// A host function that only sets a property of a handle, or the body of one.
template <auto Property, class T, class Value>
void SetProperty(T* handle, Value value) {
    if (Alive(handle)) handle->*Property = std::move(value);
}

/// Marks the handle released, and answers whether it was the module's to release. A violation when not.
template <class T>
bool TakeBack(T* handle) {
    if (!handle || handle->IsReleased()) {
        Violation(std::string{handle ? "double release of a " : "release of a null "} + T::kKind);
        return false;
    }
    handle->MarkReleased();
    return true;
}

}  // namespace standin
