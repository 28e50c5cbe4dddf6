/*
 * Keeps the host instances that builds reuse, creating what a thread lacks and destroying what it
 * no longer needs. Each thread works on its own list, so the mutex is there for the calls that
 * create instances in the host.
 */
#include "instancer/instance_lists.h"

#include <algorithm>

#include "instancer/services.h"

namespace satchel::instancer {

ThreadInstanceLists::ThreadInstanceLists(std::uint32_t threads) {
    if (const ThreadFuncs* const funcs = services.threads) {
        HostMutex = {Required(funcs->createMutex()), funcs->destroyMutex};
    }
    // Without a mutex there is a single list, which holds a build to one thread. A request for 0
    // threads also gives one list.
    lists_.resize(HostMutex ? std::max(threads, 1U) : 1);
}

std::size_t ThreadInstanceLists::Total() const {
    std::size_t total = 0;
    for (const auto& list : lists_) total += list.size();
    return total;
}

void ThreadInstanceLists::Grow(InstanceOwner* owner, std::uint32_t thread, std::size_t count) {
    Owned<MTMutex> held;
    if (HostMutex) {
        services.threads->lock(HostMutex.Get());
        // Unlocks when `held` goes out of scope, also when `Required` throws. Instances made up to
        // then stay in the list.
        held = {HostMutex.Get(), services.threads->unlock};
    }
    std::vector<HostInstance*>& list = lists_[thread];
    // Room at least doubles each time: 0, 1, 3, 7 and so on.
    while (list.size() < count) {
        // Room comes first, so that no instance is lost.
        if (list.size() == list.capacity()) list.reserve(2 * list.size() + 1);
        list.push_back(Required(services.instancing->create(owner)));
    }
}

void ThreadInstanceLists::Trim(InstanceOwner* owner, std::uint32_t thread, std::size_t count) {
    // Works from the back, so the slots below `count` keep their instances. A list already that
    // short is left alone.
    for (auto& list = lists_[thread]; list.size() > count; list.pop_back()) {
        services.instancing->destroy(owner, list.back());
    }
}

void ThreadInstanceLists::Clear(InstanceOwner* owner) {
    for (std::uint32_t thread = 0; thread < ThreadCount(); ++thread) Trim(owner, thread, 0);
}

}  // namespace satchel::instancer
