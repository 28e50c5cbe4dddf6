#include "standin/scene/envelopes.h"

#include "standin/core/blocks.h"
#include "standin/core/host.h"
#include "standin/core/lists.h"
#include "standin/core/services.h"
#include "standin/core/topics.h"
#include "standin/scene/track.h"

namespace standin {
namespace {

constexpr std::uint32_t kEnvelopeBlock = FourCC("ENVL");
Port envelopePort{"envelopes"};

PerHost<EnvGroup> topLevel;

EnvGroup* OrTopLevel(EnvGroup* group) { return group ? group : &*topLevel; }

template <class T>
T* After(const std::vector<T*>& list, const T* previous) {
    return ElementAt(list, previous ? PlaceOf(list, previous) + 1 : 0);
}

void Notify(Envelope* envelope, EnvelopeEvent event) {
    if (envelope->callback) envelope->callback(envelope->callbackData, envelope, event);
    if (Channel* channel = envelope->channel; channel->callback) {
        channel->callback(channel->callbackData, channel, event);
    }
}

EnvKey* PutKey(Envelope* envelope, double time, double value) {
    EnvKey*& key = envelope->keys[time];
    if (!key) key = Keep<EnvKey>();
    key->time = time;
    key->value = value;
    return key;
}

void ClearKeys(Envelope* envelope) {
    for (const auto& entry : std::exchange(envelope->keys, {})) entry.second->MarkReleased();
}

EnvGroup* Attach(EnvGroup* group, EnvGroup* parent, std::string name) {
    group->name = std::move(name);
    group->parent = OrTopLevel(parent);
    group->parent->groups.push_back(group);
    return group;
}

Envelope* Create(EnvGroup* group, const char* name, EnvelopeType) {
    if (!Alive(group) || AllocationFault().Strikes()) return nullptr;
    auto* const envelope = Keep<Envelope>();
    envelope->name = name;
    envelope->group = group;
    envelope->channel = Keep<Channel>();
    envelope->channel->envelope = envelope;
    group->envelopes.push_back(envelope);
    return envelope;
}

void Destroy(Envelope* envelope) {
    if (envelope && !envelope->IsReleased()) Notify(envelope, EnvelopeEvent::Destroyed);
    if (!TakeBack(envelope)) return;
    envelope->channel->MarkReleased();
    ClearKeys(envelope);
    std::erase(envelope->group->envelopes, envelope);
}

EnvGroup* CreateGroup(EnvGroup* parent, const char* name) {
    auto* const group = Alive(OrTopLevel(parent)) ? HandOut<EnvGroup>() : nullptr;
    return group ? Attach(group, parent, name ? name : "") : nullptr;
}

void DestroyGroup(EnvGroup* group) {
    if (group && !group->IsReleased()) {
        if (!group->parameters.empty()) Violation("group " + group->name + " was destroyed before its parameters");
        SendTopic(envelopePort.topic, kEnvGroupDestroyed, group);
        while (!group->groups.empty()) DestroyGroup(group->groups.back());
        while (!group->envelopes.empty()) Destroy(group->envelopes.back());
    }
    if (TakeBack(group)) DetachGroup(group);
}

HostError Copy(Envelope* to, Envelope* from) {
    if (!Alive(to) || !Alive(from) || to == from) return nullptr;
    ClearKeys(to);
    for (const auto& [time, key] : from->keys) PutKey(to, time, key->value);
    Notify(to, EnvelopeEvent::KeyChanged);
    return nullptr;
}

HostError Load(Envelope* envelope, const HostLoadState* channel) {
    const bool found = Alive(envelope) && LoadHostBlock(*channel, kEnvelopeBlock, [&] {
                           ClearKeys(envelope);
                           for (double key[2]; channel->readDouble(channel->self, key, 2) == 2;) {
                               if (std::isfinite(key[0])) PutKey(envelope, key[0], key[1]);
                           }
                       });
    if (found) Notify(envelope, EnvelopeEvent::KeyChanged);
    return found ? nullptr : "No envelope data";
}

HostError Save(Envelope* envelope, const HostSaveState* channel) {
    if (!Alive(envelope)) return "No envelope";
    SaveHostBlock(*channel, kEnvelopeBlock, [&] {
        for (const auto& [time, key] : envelope->keys) {
            const double values[] = {time, key->value};
            channel->writeDouble(channel->self, values, 2);
        }
    });
    return nullptr;
}

EnvKey* CreateKey(Envelope* envelope, double time, double value) {
    return Alive(envelope) && !AllocationFault().Strikes() ? envelope->SetKey(time, value) : nullptr;
}

void DestroyKey(Envelope* envelope, EnvKey* key) {
    if (!Alive(envelope) || !TakeBack(key)) return;
    const auto found = envelope->keys.find(key->time);
    if (found == envelope->keys.end() || found->second != key) {
        return Violation("a key of another envelope was destroyed");
    }
    envelope->keys.erase(found);
    Notify(envelope, EnvelopeEvent::KeyRemoved);
}

EnvKey* FindKey(Envelope* envelope, double time) {
    constexpr double kSameTime = 1e-6;
    if (!Alive(envelope)) return nullptr;
    const auto found = envelope->keys.lower_bound(time - kSameTime);
    return found != envelope->keys.end() && found->first <= time + kSameTime ? found->second : nullptr;
}

EnvKey* NextKey(Envelope* envelope, EnvKey* key) {
    if (!Alive(envelope) || (key && !Alive(key))) return nullptr;
    const auto next = key ? envelope->keys.upper_bound(key->time) : envelope->keys.begin();
    return next == envelope->keys.end() ? nullptr : next->second;
}

EnvKey* PreviousKey(Envelope* envelope, EnvKey* key) {
    if (!Alive(envelope) || (key && !Alive(key))) return nullptr;
    const auto after = key ? envelope->keys.lower_bound(key->time) : envelope->keys.end();
    return after == envelope->keys.begin() ? nullptr : std::prev(after)->second;
}

bool SetKey(Envelope* envelope, EnvKey* key, KeyTag tag, const double* value) {
    return Alive(envelope) && Alive(key) && tag == KeyTag::Value && envelope->SetKey(key->time, *value);
}

bool GetKey(Envelope* envelope, EnvKey* key, KeyTag tag, double* value) {
    if (!Alive(envelope) || !Alive(key)) return false;
    *value = tag == KeyTag::Time ? key->time : key->value;
    return true;
}

template <class Sender, class Function>
void SetCallback(Sender* sender, Function callback, void* data) {
    if (!Alive(sender)) return;
    sender->callback = callback;
    sender->callbackData = data;
}

constexpr EnvelopeFuncs kEnvelopeFuncs{.create = Create,
                                       .destroy = Destroy,
                                       .createGroup = CreateGroup,
                                       .destroyGroup = DestroyGroup,
                                       .renameGroup = EnvGroupRename,
                                       .copy = Copy,
                                       .load = Load,
                                       .save = Save,
                                       .createKey = CreateKey,
                                       .destroyKey = DestroyKey,
                                       .findKey = FindKey,
                                       .nextKey = NextKey,
                                       .previousKey = PreviousKey,
                                       .setKey = SetKey,
                                       .getKey = GetKey,
                                       .setCallback = SetCallback};

EnvGroup* NextGroup(EnvGroup* parent, EnvGroup* previous) {
    return Alive(OrTopLevel(parent)) ? After(OrTopLevel(parent)->groups, previous) : nullptr;
}

Channel* NextChannel(EnvGroup* group, Channel* previous) {
    const Envelope* next = Alive(group) ? After(group->envelopes, previous ? previous->envelope : nullptr) : nullptr;
    return next ? next->channel : nullptr;
}

constexpr ChannelInfo kChannelInfo{
    .nextGroup = NextGroup,
    .nextChannel = NextChannel,
    .groupName = EnvGroupName,
    .channelName = [](Channel* channel) { return Alive(channel) ? channel->envelope->name.c_str() : ""; },
    .channelGroup = [](Channel* channel) { return Alive(channel) ? channel->envelope->group : nullptr; },
    .evaluate = [](Channel* channel, double time) { return Alive(channel) ? channel->envelope->ValueAt(time) : 0; },
    .envelope = [](Channel* channel) { return Alive(channel) ? channel->envelope : nullptr; },
    .setCallback = SetCallback};

const Offer envelopeFuncs{kEnvelopeFuncs};
const Offer channelInfo{kChannelInfo};

}  // namespace

EnvGroup* AddHostGroup(EnvGroup* parent, std::string name) { return Attach(Keep<EnvGroup>(), parent, std::move(name)); }

void DetachGroup(EnvGroup* group) { std::erase(group->parent->groups, group); }

EnvGroup* FindGroup(std::initializer_list<std::string_view> path) {
    EnvGroup* group = &*topLevel;
    for (const std::string_view name : path) {
        if (group) group = FindNamed(group->groups, name);
    }
    return group;
}

}  // namespace standin

using namespace standin;

double Envelope::ValueAt(double time) const {
    return keys.empty() ? 0 : Interpolate(keys, time, [](const EnvKey* key) { return key->value; });
}

EnvKey* Envelope::SetKey(double time, double value) {
    const EnvelopeEvent event = keys.contains(time) ? EnvelopeEvent::KeyChanged : EnvelopeEvent::KeyAdded;
    EnvKey* const key = PutKey(this, time, value);
    Notify(this, event);
    return key;
}

Envelope* EnvGroup::FindEnvelope(std::string_view channel) const { return FindNamed(envelopes, channel); }

EnvGroup* EnvGroupNextSub(EnvGroup* parent) { return NextGroup(parent, nullptr); }

EnvGroup* EnvGroupNext(EnvGroup* group) { return Alive(group) ? NextGroup(group->parent, group) : nullptr; }

const char* EnvGroupName(EnvGroup* group) { return Alive(group) ? group->name.c_str() : ""; }

void EnvGroupRename(EnvGroup* group, const char* name) {
    if (Alive(group)) group->name = name;
}

Port* EnvGlobalPort() { return &envelopePort; }
