#pragma once

#include <functional>
#include <utility>

#include "host/topics.h"

namespace satchel {

/// A listener's place on a topic or port, left when this is destroyed. False when the host refused it.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : detach_{std::exchange(other.detach_, nullptr)} {}
    Subscription& operator=(Subscription other) noexcept {
        detach_.swap(other.detach_);
        return *this;
    }
    ~Subscription() {
        if (detach_) detach_();
    }

    /// Through the ring service, which may be missing.
    static Subscription ToRing(const CommunicationRing* ring, const char* topic, void* client, TopicCallback callback);
    static Subscription ToToolkitRing(const char* topic, void* client, TopicCallback callback);
    static Subscription ToPublicPort(const char* port, void* client, TopicCallback callback);
    static Subscription ToPort(Port* port, void* client, std::int32_t priority, TopicCallback callback);

    explicit operator bool() const { return detach_ != nullptr; }

private:
    Subscription(bool attached, std::function<void()> detach) : detach_{attached ? std::move(detach) : nullptr} {}

    std::function<void()> detach_;
};

}  // namespace satchel
