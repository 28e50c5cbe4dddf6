#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace standin {

/// What has happened since a test last looked: it stands behind each `Take...` function. [any thread]
template <class Entry = std::string>
class Log {
public:
    void Add(Entry entry) {
        const std::lock_guard lock{mutex_};
        entries_.push_back(std::move(entry));
    }

    /// The entries so far, which are then forgotten.
    std::vector<Entry> Take() {
        const std::lock_guard lock{mutex_};
        return std::exchange(entries_, {});
    }

private:
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace standin
