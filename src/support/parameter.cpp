#include "support/parameter.h"

#include <string>
#include <string_view>

#include "support/text.h"

namespace satchel {
namespace {

bool HasSubGroup(EnvGroup* parent, std::string_view name) {
    for (EnvGroup* group = EnvGroupNextSub(parent); group; group = EnvGroupNext(group)) {
        if (OrEmpty(EnvGroupName(group)) == name) return true;
    }
    return false;
}

std::string UniqueEnvelopeGroupName(EnvGroup* parent, const char* name) {
    for (int number = 1;; ++number) {
        std::string numbered = Format("%s (%i)", name, number);
        if (!HasSubGroup(parent, numbered)) return numbered;
    }
}

}  // namespace

EnvelopeGroup MakeNumberedGroup(const EnvelopeFuncs& envelopes, EnvGroup* parent, const char* name) {
    return MakeEnvelopeGroup(envelopes, parent, UniqueEnvelopeGroupName(parent, name).c_str());
}

Parameter::Parameter(const ParameterHome& home, const ParameterDefinition& definition)
    : funcs_{home.funcs}, handle_{Required(funcs_->create(definition.type, definition.texture)), funcs_->destroy} {
    funcs_->setup(Get(), definition.channel, home.group, home.textureContext, home.onEvent, home.pluginName,
                  home.userData);
    Set(definition.initial);
}

}  // namespace satchel
