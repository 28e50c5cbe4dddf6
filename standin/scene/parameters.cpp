#include "standin/scene/parameters.h"

#include <stdexcept>

#include "standin/core/blocks.h"
#include "standin/core/lists.h"
#include "standin/core/services.h"
#include "standin/scene/envelopes.h"
#include "standin/scene/scene.h"

namespace standin {
namespace {

constexpr std::uint32_t kParameterBlock = FourCC("VPRM");

void Destroy(VParm* parameter) {
    if (TakeBack(parameter) && parameter->group) std::erase(parameter->group->parameters, parameter);
}

void Setup(VParm* parameter, const char* channel, EnvGroup* group, TextureContext* textureContext,
           VParmCallback callback, const char* /*pluginName*/, void* userData) {
    if (!Alive(parameter) || !Alive(group)) return;
    parameter->channel = channel;
    parameter->group = group;
    parameter->textureContext = textureContext;
    parameter->callback = callback;
    parameter->userData = userData;
    group->parameters.push_back(parameter);
}

HostError Copy(VParm* to, VParm* from) {
    if (!Alive(to) || !Alive(from)) return "No parameter";
    to->track = from->track;
    to->enveloped = from->enveloped;
    to->texture = from->texture;
    return nullptr;
}

HostError Load(VParm* parameter, const HostLoadState* channel) {
    const bool found = Alive(parameter) && LoadHostBlock(*channel, kParameterBlock, [&] {
                           std::uint8_t enveloped = 0;
                           channel->readByte(channel->self, &enveloped, 1);
                           std::map<double, Vec> keys;
                           for (double key[4]; channel->readDouble(channel->self, key, 4) == 4;) {
                               if (std::isfinite(key[0])) keys[key[0]] = Vec::From(key + 1);
                           }
                           if (keys.empty()) return;
                           parameter->enveloped = enveloped != 0 || keys.size() > 1;
                           parameter->track.keys = std::move(keys);
                       });
    return found ? nullptr : "No parameter data";
}

HostError Save(VParm* parameter, const HostSaveState* channel) {
    if (!Alive(parameter)) return "No parameter";
    SaveHostBlock(*channel, kParameterBlock, [&] {
        const std::uint8_t enveloped = parameter->enveloped;
        channel->writeByte(channel->self, &enveloped, 1);
        for (const auto& [time, value] : parameter->track.keys) {
            const double key[] = {time, value.x, value.y, value.z};
            channel->writeDouble(channel->self, key, 4);
        }
    });
    return nullptr;
}

std::uint32_t State(VParm* parameter) {
    if (!Alive(parameter)) return 0;
    return (parameter->enveloped ? VParmFuncs::kEnveloped : 0) | (parameter->texture ? VParmFuncs::kTextured : 0);
}

double Value(VParm* parameter, double time, const SpotRecord* spot, double out[3]) {
    if (!Alive(parameter)) return 0;
    parameter->At(time, spot).Store(out);
    return out[0];
}

void SetValue(VParm* parameter, const double value[3]) {
    if (!Alive(parameter)) return;
    if (parameter->enveloped) {
        parameter->track.keys[CurrentTime().time] = Vec::From(value);
    } else {
        parameter->track = Vec::From(value);
    }
}

constexpr VParmFuncs kVParmFuncs{.create = [](VParmType, VParmTexture) { return HandOut<VParm>(); },
                                 .destroy = Destroy,
                                 .setup = Setup,
                                 .copy = Copy,
                                 .load = Load,
                                 .save = Save,
                                 .value = Value,
                                 .setValue = SetValue,
                                 .state = State,
                                 .initSpot = [](SpotRecord* spot) { *spot = {}; }};

const Offer parameterFuncs{kVParmFuncs};

}  // namespace

VParm& ParameterIn(const EnvGroup* group, std::string_view channel) {
    if (!group) throw std::out_of_range{"No group for the parameter " + std::string{channel}};
    return *group->parameters[PlaceOfText(group->parameters, VParm::kKind, channel, &VParm::channel)];
}

}  // namespace standin

using namespace standin;

void VParm::Edit(Vec value) {
    const double values[] = {value.x, value.y, value.z};
    SetValue(this, values);
    Send(VParmEvent::ValueEdited);
}

void VParm::Animate(Track keys) {
    track = std::move(keys);
    if (!std::exchange(enveloped, true)) Send(VParmEvent::EnvelopeAdded);
    Send(VParmEvent::ValueEdited);
}

void VParm::SetTexture(Texture function) {
    texture = std::move(function);
    Send(texture ? VParmEvent::TextureAdded : VParmEvent::TextureRemoved);
}

std::int32_t VParm::Send(VParmEvent event, void* data) { return callback ? callback(this, userData, event, data) : 0; }

Vec VParm::At(double time, const SpotRecord* spot) const { return texture ? texture(time, spot) : track.At(time); }
