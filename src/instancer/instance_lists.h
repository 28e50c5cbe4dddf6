#pragma once

#include <vector>

#include "host/instancing.h"
#include "host/threads.h"
#include "support/owned.h"

namespace satchel::instancer {

/// A generator's host instances, in one list for each thread of a build. They are reused from build to build, and
/// those that are left in the end are the host's to destroy.
class ThreadInstanceLists {
public:
    /// Throws when the host refuses a mutex.
    explicit ThreadInstanceLists(std::uint32_t threads);

    /// How many threads a build can use.
    std::uint32_t ThreadCount() const { return static_cast<std::uint32_t>(lists_.size()); }
    std::size_t Total() const;

    /// Makes the thread's list hold at least `count` instances. Throws when the host has no more. [that thread]
    void EnsureInstanceSlots(InstanceOwner* owner, std::uint32_t thread, std::size_t count) {
        if (lists_[thread].size() < count) Grow(owner, thread, count);
    }
    HostInstance* InstanceAt(std::size_t slot, std::uint32_t thread) const { return lists_[thread][slot]; }

    /// Destroys the thread's instances beyond the first `count`.
    void Trim(InstanceOwner* owner, std::uint32_t thread, std::size_t count);
    void Clear(InstanceOwner* owner);

private:
    void Grow(InstanceOwner* owner, std::uint32_t thread, std::size_t count);

    Owned<MTMutex> HostMutex;  ///< Null when the host has no thread utilities. There is then one list.
    std::vector<std::vector<HostInstance*>> lists_;
};

}  // namespace satchel::instancer
