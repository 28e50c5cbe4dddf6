/*
 * Delivers messages to the listeners of a topic, each known by its topic and client together.
 * Rings, public ports and ports all lead to the same list through attachComRing and detachComRing.
 * SendTopic calls the listeners in the order they were attached, and TopicRecorder is a listener
 * that keeps what it receives. Listeners still attached at an audit are reported as leaks.
 */
#include "standin/core/topics.h"

#include <algorithm>
#include <string>

#include "standin/core/host.h"
#include "standin/core/ledger.h"
#include "standin/core/services.h"

namespace standin {
namespace {

struct Listener {
    std::string topic;
    void* client;
    TopicCallback callback;
};

struct Topics {
    std::vector<Listener> listeners;

    auto Find(std::string_view topic, void* client) {
        return std::ranges::find_if(listeners,
                                    [&](const Listener& l) { return l.topic == topic && l.client == client; });
    }
    bool Has(std::string_view topic, void* client) { return Find(topic, client) != listeners.end(); }

    void Audit() const {
        for (const Listener& listener : listeners) Violation("leaked subscription to " + listener.topic);
    }
};

PerHost<Topics> topics;

constexpr CommunicationRing kRing{attachComRing, detachComRing, messageComRing};
const Offer ring{kRing};

}  // namespace

void SendTopic(std::string_view topic, std::int32_t code, void* data) {
    // A listener may attach or detach others while it runs.
    for (const Listener& listener : std::vector{topics->listeners}) {
        // The loop walks a copy, since changes to the list would invalidate its iterators. This
        // second look skips a listener that was detached during the sending; one attached
        // meanwhile is first called at the next message.
        if (listener.topic == topic && topics->Has(topic, listener.client)) {
            listener.callback(listener.client, nullptr, code, data);
        }
    }
}

TopicRecorder::TopicRecorder(const char* topic) : topic_{topic} {
    // The lambda captures nothing, so it fits a plain callback, and the recorder itself comes back
    // as the client.
    attachComRing(topic, this, [](void* self, void*, std::int32_t code, void* data) {
        static_cast<TopicRecorder*>(self)->messages_.Add({code, data});
        return 0;
    });
}

// The topic and this address must be the same as at the attaching, or the entry would not be
// found.
TopicRecorder::~TopicRecorder() { detachComRing(topic_, this); }

}  // namespace standin

using namespace standin;

bool attachComRing(const char* topic, void* client, TopicCallback callback) {
    if (topics->Has(topic, client)) {
        Violation(std::string{"a client attached twice to "} + topic);
        return false;
    }
    // A simulated lack of memory refuses the listener and leaves the list as it was.
    if (AllocationFault().Strikes()) return false;
    topics->listeners.push_back({topic, client, callback});
    return true;
}

void detachComRing(const char* topic, void* client) {
    // The check must come before the erase, which may not be given the end of the list.
    if (!topics->Has(topic, client)) return Violation(std::string{"double release of a place on "} + topic);
    topics->listeners.erase(topics->Find(topic, client));
}

void messageComRing(const char* topic, std::int32_t code, void* data) { SendTopic(topic, code, data); }

bool PublicPortAttach(const char* port, void* client, std::int32_t, TopicCallback callback) {
    // Port and ring names share one space: a client on a ring that attaches to a port with the
    // same topic counts as attached twice. The number is ignored.
    return attachComRing(port, client, callback);
}

void PublicPortDetach(const char* port, void* client) { detachComRing(port, client); }

bool PortAttach(Port* port, void* client, std::int32_t, TopicCallback callback) {
    return attachComRing(port->topic, client, callback);
}

void PortDetach(Port* port, void* client) { detachComRing(port->topic, client); }
