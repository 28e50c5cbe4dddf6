/*
 * Starts master handlers by command and feeds them the events of the master topic. Each running
 * handler is attached as a client that `Deliver` casts back; the scene functions send events to
 * that topic.
 */
#include "standin/drivers/masters.h"

#include <map>

#include "standin/core/commands.h"
#include "standin/core/host.h"
#include "standin/core/topics.h"
#include "standin/drivers/handlers.h"
#include "standin/scene/scene.h"

namespace standin {
namespace {

using Master = Handler<MasterHandler>;

struct Masters {
    // The topic holds the addresses of these values, which a map does not move when others are
    // added or erased.
    std::map<std::string, Master> running;

    void BeforeUnload() {
        // Detaching comes first, as clearing alone would leave the topic with pointers to
        // destroyed handlers.
        for (auto& entry : running) detachComRing(kMasterEventTopic, &entry.second);
        running.clear();
    }
};

PerHost<Masters> masters;

std::int32_t Deliver(void* client, void*, std::int32_t code, void* data) {
    const Master& master = *static_cast<Master*>(client);
    const MasterEvent event{static_cast<MasterEventCode>(code), data};
    master.Slots().event(master.Get(), &event);
    return 0;
}

bool StartMaster(const std::string& name) {
    const auto [entry, isNew] = masters->running.try_emplace(name, name);
    // A name that already runs counts as started. A new one stays only if its creation and its
    // attachment both succeed.
    if (!isNew || (entry->second && attachComRing(kMasterEventTopic, &entry->second, Deliver))) return true;
    masters->running.erase(entry);
    return false;
}

const Command startMaster{MasterHandler::kStartCommand, StartMaster};

}  // namespace

std::vector<std::string> RunningMasters() {
    std::vector<std::string> names;
    for (const auto& entry : masters->running) names.push_back(entry.first);
    return names;
}

void AnnounceScene() {
    SendMasterEvent(MasterEventRefreshAll);
    SendMasterEvent(MasterEventItemTransform);
    SendMasterEvent(MasterEventPassEnd);
}

void AdvanceScene(double time) {
    SendMasterEvent(MasterEventPassEnd);
    SetTime(time);
    // The event carries the address of the parameter, valid only until this function returns.
    SendTopic(kMasterEventTopic, MasterEventTimeChange, &time);
    for (const Item* object : Items(ItemType::Object)) SendMasterEvent(MasterEventItemRefresh, object->id);
}

}  // namespace standin
