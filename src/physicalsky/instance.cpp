/*
 * Sets up one sky and keeps its list of stars, its selection and its link to the host. The
 * constructor makes the envelope group, puts the sky's channels into it, subscribes to master
 * events and adds a first star. Moving a selected item that a star is linked to asks the host for
 * an update through `RequestUpdate`. `Limbo` sends its begin and end codes over the host's
 * communication ring.
 */
#include "physicalsky/instance.h"

#include <algorithm>
#include <new>

#include "module/shared_host_globals.h"
#include "physicalsky/physicalsky.h"
#include "support/callback.h"
#include "support/instance_events.h"
#include "support/lists.h"
#include "support/text.h"

namespace satchel::physicalsky {
namespace {

/// The order in which the user finds the channels in the sky's group.
constexpr setting::Row kChannels[] = {setting::kTurbidity, setting::kTint, setting::kAlbedo, setting::kScattering,
                                      setting::kMaxLuminance};
// Stops the build when a setting joins one list and not the other. It compares lengths, not
// contents.
static_assert(std::size(kChannels) == std::size(kSkySettings));

constexpr VParmCallback SkyParamEvent = Callback<UpdateOnParameterEvent<PhysicalSky>>;

bool MovesSelection(std::string_view command) {
    return command.find("Position") != command.npos || command.find("Rotation") != command.npos;
}

bool FollowsSelectedItem(const PhysicalSky& sky, const InterfaceInfo* ui) {
    for (const QZItemID item : Terminated(ui ? ui->selectedItems : nullptr)) {
        if (std::ranges::any_of(sky.stars, [item](const auto& star) { return star->item == item; })) return true;
    }
    return false;
}

std::int32_t SkyMasterEvent(PhysicalSky* sky, void* /*portData*/, std::int32_t code, void* data) {
    static const HostGlobalFunc lookup = HostGetGlobal();
    if (code != MasterEventCommand) return 0;
    const std::string_view command = OrEmpty(static_cast<const char*>(data));
    // A linked star takes its angles from its item, so moving that item changes the sky although
    // none of the sky's own parameters changed.
    if (MovesSelection(command) && FollowsSelectedItem(*sky, Lookup<InterfaceInfo>(lookup))) sky->RequestUpdate();
    return 1;
}

}  // namespace

PhysicalSky::PhysicalSky(const ColorSpaceFuncs* colorSpaces)
    : group{MakeEnvelopeGroup(*SharedServices().envelopes, nullptr, kServerName)},
      converter{colorSpaces, ColorSpaceID::Scene, ColorDirection::FromLinear} {
    // The channels go into `group`, so the group has to exist by now.
    CreateParameters(*this, kChannels, {SharedServices().parameters, group.Get(), kServerName, SkyParamEvent, this});
    masterEvents = Subscription::ToPublicPort(kMasterEventTopic, this, Callback<SkyMasterEvent>);
    if (!masterEvents) throw std::bad_alloc{};
    AddStar("Sol");
}

Star& PhysicalSky::AddStar(std::string_view name) {
    stars.push_back(std::make_unique<Star>(*this, name));
    selected = stars.size() - 1;
    return *stars.back();
}

void PhysicalSky::RemoveAllStars() {
    // `selected` is a place in `stars`. Left set, it would make `SelectedStar` index an empty
    // vector.
    selected.reset();
    stars.clear();
}

void PhysicalSky::SelectFirstStar() {
    selected.reset();
    if (!stars.empty()) selected = 0;
}

void PhysicalSky::RequestUpdate(const char* serverClass) {
    if (const auto update = SharedServices().instanceUpdate) update(serverClass, this);
}

void Limbo::Announce(LimboCode code) const {
    if (const CommunicationRing* ring = SharedServices().ring) ring->message(kLimboTopic, code, &sky_);
}

}  // namespace satchel::physicalsky
