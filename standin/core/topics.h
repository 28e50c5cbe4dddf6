#pragma once

#include <string_view>
#include <vector>

#include "host/topics.h"
#include "standin/core/log.h"

struct Port {
    const char* topic;
};

namespace standin {

/// Calls the topic's listeners in the order in which they attached.
void SendTopic(std::string_view topic, std::int32_t code, void* data = nullptr);

inline void SendMasterEvent(MasterEventCode code, QZItemID item = 0) {
    SendTopic(kMasterEventTopic, code, reinterpret_cast<void*>(item));
}

/// Listens to a topic for as long as it lives, and keeps what it heard.
class TopicRecorder {
public:
    struct Message {
        std::int32_t code;
        void* data;

        friend bool operator==(const Message&, const Message&) = default;
    };

    explicit TopicRecorder(const char* topic);
    TopicRecorder(const TopicRecorder&) = delete;
    TopicRecorder& operator=(const TopicRecorder&) = delete;
    ~TopicRecorder();

    /// The messages so far, which are then forgotten.
    std::vector<Message> Take() { return messages_.Take(); }

private:
    const char* topic_;
    Log<Message> messages_;
};

}  // namespace standin
