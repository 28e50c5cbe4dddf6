/*
 * Ties the morphs of a mixer to host channels, and keeps that tie right while envelopes, channel
 * groups and other mixers come and go. `BuildMorphList` reads the maps, lets go of the old
 * envelopes, then finds or makes a channel for the new morphs by name. Mixers on the same object
 * thus meet in the same envelopes, so release and destruction first search
 * `MorphMixerInstanceList` for another user. Host events return through the envelope callback and
 * the port subscription, which clear pointers to what the host has destroyed.
 */
#include "morphmixer/instance.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "host/displacement.h"
#include "morphmixer/grouping.h"
#include "morphmixer/keys.h"
#include "morphmixer/morph_maps.h"
#include "morphmixer/services.h"
#include "morphmixer/ui/panel.h"
#include "support/callback.h"
#include "support/items.h"
#include "support/text.h"

namespace satchel::morphmixer {
namespace {

constexpr std::int32_t kPortPriority = 64;

EnvGroup* FindChannelGroup(EnvGroup* parent, std::string_view name) {
    // A null `parent` searches the top level. Without a match the loop runs out on null, which is
    // then the answer.
    EnvGroup* group = services.channels->nextGroup(parent, nullptr);
    while (group && OrEmpty(services.channels->groupName(group)) != name) {
        group = services.channels->nextGroup(parent, group);
    }
    return group;
}

Channel* FindChannel(EnvGroup* group, std::string_view name) {
    Channel* channel = services.channels->nextChannel(group, nullptr);
    while (channel && OrEmpty(services.channels->channelName(channel)) != name) {
        channel = services.channels->nextChannel(group, channel);
    }
    return channel;
}

Envelope* FindOrCreateEnvelope(EnvGroup* group, const std::string& name) {
    if (!group) return nullptr;
    Channel* const channel = FindChannel(group, name);
    // A channel that exists keeps its keys and its envelope type. `Percent` applies to new ones
    // alone.
    return channel ? services.channels->envelope(channel)
                   : services.envelopes->create(group, name.c_str(), EnvelopeType::Percent);
}

// How `FindOrCreateSubGroup` takes an empty name: as the object's own channel group, or as the
// name of a group below it. `MakeMorphChannel` passes an empty name for a map whose name opens
// with a separator.
enum class EmptyName { MeansObjectGroup, IsAName };

/// A channel group under that of the object. Null when the host refuses.
EnvGroup* FindOrCreateSubGroup(MorphMixerInstance& mixer, const std::string& name, EmptyName emptyName) {
    EnvGroup* const objectGroup = FindChannelGroup(nullptr, mixer.ObjectName());
    if (EnvGroup* const found = objectGroup ? FindChannelGroup(objectGroup, name) : nullptr) return found;
    if (name.empty() && emptyName == EmptyName::MeansObjectGroup) return objectGroup;

    // A group made here enters `CreatedGroups`, which owns it. One that was found above is
    // returned without being recorded, so that no group gets two owners.
    EnvelopeGroup created{services.envelopes->createGroup(objectGroup, name.c_str()), services.envelopes->destroyGroup};
    return created ? mixer.CreatedGroups.emplace_back(std::move(created)).Get() : nullptr;
}

/// Channels are found by name, so two mixers on one object share theirs.
template <class Predicate>
MorphMixerInstance* OtherMixerWith(const MorphMixerInstance& mixer, const Predicate& isWantedMorph) {
    const auto found = std::ranges::find_if(MorphMixerInstanceList, [&](const MorphMixerInstance* other) {
        return other != &mixer && std::ranges::any_of(other->table.Morphs, isWantedMorph);
    });
    return found == MorphMixerInstanceList.end() ? nullptr : *found;
}

MorphMixerInstance* OtherUserOf(Envelope* envelope, const MorphMixerInstance& mixer) {
    return OtherMixerWith(mixer, [envelope](const MorphEntry& morph) { return morph.Envelope == envelope; });
}

void MorphEnvelopeEvent(MorphMixerInstance* mixer, Envelope* envelope, EnvelopeEvent event);

/// `mixer` may be null, and then nobody listens.
void SetListener(Envelope* envelope, MorphMixerInstance* mixer) {
    constexpr EnvelopeCallback kListen = Callback<MorphEnvelopeEvent>;
    services.envelopes->setCallback(envelope, mixer ? kListen : nullptr, mixer);
}

/// Takes the channel from each of the mixer's morphs that has it. The host keeps channel and envelope.
void ReleaseEnvelope(MorphMixerInstance& mixer, Envelope* envelope) {
    for (MorphEntry& morph : mixer.table.Morphs) {
        if (morph.Envelope != envelope) continue;
        if (morph.Channel) services.channels->setCallback(morph.Channel, nullptr, &mixer);
        morph.Channel = nullptr;
        morph.Envelope = nullptr;
    }
    // Comes after the loop, when this mixer has given the envelope up. The listener passes to
    // another mixer that still has it, or to nobody.
    SetListener(envelope, OtherUserOf(envelope, mixer));
}

void MorphEnvelopeEvent(MorphMixerInstance* mixer, Envelope* envelope, EnvelopeEvent event) {
    if (mixer->panel) mixer->panel->rows.SliderDragging = false;
    if (event == EnvelopeEvent::Destroyed) {
        // An envelope has one listener, who must speak for all its users.
        for (MorphMixerInstance* const user : MorphMixerInstanceList) ReleaseEnvelope(*user, envelope);
        return;
    }
    if (mixer->panel) mixer->panel->rows.NoteWeightsAsShown();
    mixer->RefreshActiveFlags();
    mixer->RequestUpdate();
}

void MorphGroupPortEvent(MorphMixerInstance* mixer, void* /*portData*/, std::int32_t code, EnvGroup* destroyed) {
    if (code != kEnvGroupDestroyed) return;
    const auto found = std::ranges::find(mixer->CreatedGroups, destroyed, &EnvelopeGroup::Get);
    if (found == mixer->CreatedGroups.end()) return;
    // The host has already destroyed this group. Without `Disown`, erasing the entry would destroy
    // it a second time.
    found->Disown();
    mixer->CreatedGroups.erase(found);
}

/// What another mixer still uses is left to that one.
void DestroyChannels(MorphMixerInstance& mixer) {
    for (const MorphEntry& morph : mixer.table.Morphs) {
        Envelope* const envelope = morph.Envelope;
        if (!envelope) continue;
        // Comes before the test and before `destroy`. It clears the envelope from all morphs of
        // this mixer, so an envelope that two of them have is met once, and this mixer no longer
        // listens when it is destroyed.
        ReleaseEnvelope(mixer, envelope);
        if (!OtherUserOf(envelope, mixer)) services.envelopes->destroy(envelope);
    }
    // Runs after the channels are gone. Another mixer with a channel in the group inherits it;
    // otherwise `group` destroys it at the end of the pass. Since the entry is popped first, a
    // port event raised by that destruction finds nothing here to erase.
    while (!mixer.CreatedGroups.empty()) {
        EnvelopeGroup group = std::move(mixer.CreatedGroups.back());
        mixer.CreatedGroups.pop_back();
        MorphMixerInstance* const heir = OtherMixerWith(mixer, [&](const MorphEntry& morph) {
            return morph.Channel && services.channels->channelGroup(morph.Channel) == group.Get();
        });
        if (heir) heir->CreatedGroups.push_back(std::move(group));
    }
}

}  // namespace

MorphMixerInstance::MorphMixerInstance(QZItemID deformed)
    : Object{deformed},
      groupEvents{Subscription::ToPort(EnvGlobalPort(), this, kPortPriority, Callback<MorphGroupPortEvent>)} {
    table.Groups.reserve(table.GroupCapacity);
    MorphMixerInstanceList.push_back(this);
}

MorphMixerInstance::~MorphMixerInstance() {
    // Off the list first, so that other mixers no longer find this one as a user or heir. The
    // panel goes while the table is still whole. `groupEvents` is a member and ends after this
    // body, so it still listens while groups are destroyed.
    std::erase(MorphMixerInstanceList, this);
    panel.reset();
    DestroyChannels(*this);
}

std::string MorphMixerInstance::ObjectName() const { return ItemName(*services.items, Object); }

void MorphMixerInstance::BuildMorphList() {
    const char* const itemName = services.items->name(Object);
    std::optional<MorphTable> built =
        itemName ? ReadMorphMaps(std::string{itemName}, table.GroupCapacity) : std::nullopt;
    // With no name, layer or map to read, the mixer keeps its groups and loses just its morphs.
    if (!built) built = MorphTable{.Groups = table.Groups, .GroupCapacity = table.GroupCapacity};
    // Takes nodes from the old table, so it has to come before that table is overwritten below.
    InheritNodes(*built, table);

    for (const MorphEntry& morph : table.Morphs) {
        // Needs the old table, in which `ReleaseEnvelope` looks for the morphs to clear. If this
        // were left out, the envelope of a vanished map would go on reporting to this mixer.
        if (morph.Envelope) ReleaseEnvelope(*this, morph.Envelope);
    }
    if (panel) panel->rows.ClearRows();
    // The contributions hold map pointers from the old table. Until they are collected again,
    // evaluation moves nothing.
    contributions.clear();
    table = std::move(*built);

    for (MorphEntry& morph : table.Morphs) {
        Envelope* const envelope = MakeMorphChannel(morph);
        // An envelope without keys gets one of value 0 at time 0, which `IsActive` counts as
        // inactive. Keys that were found stay as they are.
        if (envelope && !services.envelopes->nextKey(envelope, nullptr)) services.envelopes->createKey(envelope, 0, 0);
    }
}

Envelope* MorphMixerInstance::MakeMorphChannel(MorphEntry& morph) {
    if (morph.Envelope) return morph.Envelope;

    // The channel name is split at the first separator, whereas the table's tree uses all of them.
    // With | standing for a separator, "face|eye|wink" becomes channel "eye|wink" in group "face".
    // A name without one goes whole into the default group.
    const std::size_t separator = morph.FullName.find_first_of(kNameSeparators);
    const bool grouped = separator != std::string::npos;
    const std::string groupName = grouped ? morph.FullName.substr(0, separator) : kDefaultChannelGroup;
    const std::string channelName = grouped ? morph.FullName.substr(separator + 1) : morph.FullName;

    EnvGroup* const group = FindOrCreateSubGroup(*this, groupName, EmptyName::MeansObjectGroup);
    morph.Envelope = FindOrCreateEnvelope(group, channelName);
    if (morph.Envelope) {
        // Looked up by name again, because creating a channel answers with its envelope alone.
        morph.Channel = FindChannel(group, channelName);
        SetListener(morph.Envelope, this);
    }
    return morph.Envelope;
}

Envelope* MorphMixerInstance::FindOrCreateOldChannel(const std::string& groupName, const std::string& channelName) {
    // Binds the envelope to no morph and sets no listener.
    return FindOrCreateEnvelope(FindOrCreateSubGroup(*this, groupName, EmptyName::IsAName), channelName);
}

void MorphMixerInstance::CollectContributions() {
    contributions.clear();
    for (const MorphEntry& morph : table.Morphs) {
        // NaN is unequal to 0 and needs its own test, or it would spoil each point its map
        // touches. Of the weights 0, 0.5, NaN and -0.2, the second and fourth are kept.
        if (morph.Weight != 0 && !std::isnan(morph.Weight)) contributions.push_back({morph.VertexMap, morph.Weight});
    }
}

void MorphMixerInstance::RefreshActiveFlags() {
    // While the panel is closed the flags go stale, so they have to be refreshed once it opens.
    if (!panel || !panel->PanelOpen) return;
    for (MorphEntry& morph : table.Morphs) morph.Active = IsActive(morph.Envelope);
}

void MorphMixerInstance::RequestUpdate() {
    if (services.instanceUpdate) services.instanceUpdate(DisplacementHandler::kClass, this);
}

}  // namespace satchel::morphmixer
