/*
 * Ties each way of attaching a listener to the detach call that undoes it, so the object handed
 * back carries its own cleanup.
 */
#include "support/subscription.h"

namespace satchel {

Subscription Subscription::ToRing(const CommunicationRing* ring, const char* topic, void* client,
                                  TopicCallback callback) {
    // A null ring counts as a refusal, and the lambda that would call through it is dropped. The
    // lambda keeps pointers, not the topic's characters, which must stay valid until the detach.
    return {ring && ring->attach(topic, client, callback), [=] { ring->detach(topic, client); }};
}

Subscription Subscription::ToToolkitRing(const char* topic, void* client, TopicCallback callback) {
    return {attachComRing(topic, client, callback), [=] { detachComRing(topic, client); }};
}

Subscription Subscription::ToPublicPort(const char* port, void* client, TopicCallback callback) {
    return {PublicPortAttach(port, client, 0, callback), [=] { PublicPortDetach(port, client); }};
}

Subscription Subscription::ToPort(Port* port, void* client, std::int32_t priority, TopicCallback callback) {
    return {PortAttach(port, client, priority, callback), [=] { PortDetach(port, client); }};
}

}  // namespace satchel
