#pragma once

#include "host/blocks.h"
#include "host/topics.h"

struct EnvGroup;
struct Envelope;
struct EnvKey;
struct Channel;

enum class EnvelopeType : std::int32_t { Percent = 4 };
enum class KeyTag : std::int32_t { Value = 0, Time = 1 };
enum class EnvelopeEvent : std::int32_t { Destroyed = 0, KeyAdded = 1, KeyRemoved = 2, KeyChanged = 3 };

/// [main thread]
using EnvelopeCallback = void (*)(void* data, Envelope*, EnvelopeEvent);
using ChannelCallback = void (*)(void* data, Channel*, EnvelopeEvent);

/// A group belongs to whoever created it. An envelope belongs to its group and may be destroyed before it.
/// [main thread]
struct EnvelopeFuncs {
    static constexpr const char* kName = "Animation Envelopes 3";

    Envelope* (*create)(EnvGroup*, const char* name, EnvelopeType);
    void (*destroy)(Envelope*);
    /// `parent` is null for a top-level group.
    EnvGroup* (*createGroup)(EnvGroup* parent, const char* name);
    /// Takes the group's envelopes and sub-groups with it. Its parameters must be gone.
    void (*destroyGroup)(EnvGroup*);
    void (*renameGroup)(EnvGroup*, const char* name);
    HostError (*copy)(Envelope* to, Envelope* from);
    HostError (*load)(Envelope*, const HostLoadState*);
    HostError (*save)(Envelope*, const HostSaveState*);
    EnvKey* (*createKey)(Envelope*, double time, double value);
    void (*destroyKey)(Envelope*, EnvKey*);
    EnvKey* (*findKey)(Envelope*, double time);
    /// After null comes the first key, and before null the last.
    EnvKey* (*nextKey)(Envelope*, EnvKey*);
    EnvKey* (*previousKey)(Envelope*, EnvKey*);
    bool (*setKey)(Envelope*, EnvKey*, KeyTag, const double*);
    bool (*getKey)(Envelope*, EnvKey*, KeyTag, double*);
    void (*setCallback)(Envelope*, EnvelopeCallback, void* data);
};
static_assert(offsetof(EnvelopeFuncs, createGroup) == Slot(2));

/// Every envelope shows as a channel of its group. [main thread]
struct ChannelInfo {
    static constexpr const char* kName = "Channel Info 2";

    /// A null `parent` walks the top level, and a null `previous` answers the first.
    EnvGroup* (*nextGroup)(EnvGroup* parent, EnvGroup* previous);
    Channel* (*nextChannel)(EnvGroup*, Channel* previous);
    const char* (*groupName)(EnvGroup*);
    const char* (*channelName)(Channel*);
    EnvGroup* (*channelGroup)(Channel*);
    double (*evaluate)(Channel*, double time);
    Envelope* (*envelope)(Channel*);
    void (*setCallback)(Channel*, ChannelCallback, void* data);
};

/// The code with which `EnvGlobalPort` announces that the group given as data is about to be destroyed.
inline constexpr std::int32_t kEnvGroupDestroyed = 11;

extern "C" {

/// The first sub-group, and a group's next sibling. [main thread]
EnvGroup* EnvGroupNextSub(EnvGroup* parent);
EnvGroup* EnvGroupNext(EnvGroup*);
const char* EnvGroupName(EnvGroup*);
void EnvGroupRename(EnvGroup*, const char* name);
Port* EnvGlobalPort();
}
