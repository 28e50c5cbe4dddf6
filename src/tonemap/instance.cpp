#include "tonemap/instance.h"

#include "module/shared_host_globals.h"
#include "support/callback.h"
#include "tonemap/tonemap.h"

namespace satchel::tonemap {
namespace {

constexpr ParameterDefinition kMaxLuminance{"MaxLuminance", VParmType::Float, Vec3d::All(1.0)};

std::int32_t TonemapParamEvent(VParm*, TonemapInstance* tonemap, VParmEvent event) {
    if (event != VParmEvent::EnvelopeAdded && event != VParmEvent::EnvelopeRemoved) tonemap->RequestUpdate();
    return 1;
}

}  // namespace

TonemapInstance::TonemapInstance()
    : group{MakeEnvelopeGroup(*SharedServices().envelopes, nullptr, kServerName)},
      maxLuminance{{SharedServices().parameters, group.Get(), kServerName, Callback<TonemapParamEvent>, this},
                   kMaxLuminance} {}

void TonemapInstance::RequestUpdate() {
    if (const auto update = SharedServices().instanceUpdate) update(PixelFilterHandler::kClass, this);
}

}  // namespace satchel::tonemap
