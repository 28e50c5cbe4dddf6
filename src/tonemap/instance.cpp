/*
 * Builds an instance's envelope group and its parameter, and passes later changes on to the host.
 */
#include "tonemap/instance.h"

#include "module/shared_host_globals.h"
#include "support/callback.h"
#include "support/instance_events.h"
#include "support/vector.h"
#include "tonemap/tonemap.h"

namespace satchel::tonemap {
namespace {

constexpr ParameterDefinition kMaxLuminance{"MaxLuminance", VParmType::Float, Vec3d::All(1.0)};

constexpr VParmCallback kOnEvent = Callback<UpdateOnParameterEvent<TonemapInstance>>;

}  // namespace

// `group` has to stay declared before `maxLuminance`: members are initialized in that order, and
// the parameter takes the group's handle. Destruction runs in reverse, so the parameter goes
// first.
TonemapInstance::TonemapInstance()
    : group{MakeEnvelopeGroup(*SharedServices().envelopes, nullptr, kServerName)},
      maxLuminance{{SharedServices().parameters, group.Get(), kServerName, kOnEvent, this}, kMaxLuminance} {}

void TonemapInstance::RequestUpdate() {
    // Without the update service the request is silently dropped.
    if (const auto update = SharedServices().instanceUpdate) update(PixelFilterHandler::kClass, this);
}

}  // namespace satchel::tonemap
