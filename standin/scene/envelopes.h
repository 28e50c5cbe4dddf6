#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/envelopes.h"
#include "standin/core/ledger.h"

struct VParm;

struct EnvKey : standin::Tracked {
    static constexpr const char* kKind = "key";

    double time = 0;
    double value = 0;
};

struct Channel : standin::Tracked {
    static constexpr const char* kKind = "channel";

    Envelope* envelope = nullptr;
    ChannelCallback callback = nullptr;
    void* callbackData = nullptr;
};

struct Envelope : standin::Tracked {
    static constexpr const char* kKind = "envelope";

    /// 0 without keys.
    double ValueAt(double time) const;
    /// Adds or changes a key as the user would, so that the callbacks hear of it.
    EnvKey* SetKey(double time, double value);

    std::string name;
    EnvGroup* group = nullptr;
    Channel* channel = nullptr;
    std::map<double, EnvKey*> keys;
    EnvelopeCallback callback = nullptr;
    void* callbackData = nullptr;
};

struct EnvGroup : standin::Tracked {
    static constexpr const char* kKind = "channel group";

    /// The first of that name, or null.
    Envelope* FindEnvelope(std::string_view channel) const;

    std::string name;
    EnvGroup* parent = nullptr;
    std::vector<EnvGroup*> groups;
    std::vector<Envelope*> envelopes;
    std::vector<VParm*> parameters;
};

namespace standin {

/// A group that belongs to the host, under `parent` or at the top level.
EnvGroup* AddHostGroup(EnvGroup* parent, std::string name);
/// Takes a group out of the tree. What lives in it stays valid until its owner destroys it.
void DetachGroup(EnvGroup* group);

/// The first group with that path of names from the top level, or null.
EnvGroup* FindGroup(std::initializer_list<std::string_view> path);

}  // namespace standin
