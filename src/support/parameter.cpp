#include "support/parameter.h"

namespace satchel {

Parameter::Parameter(const ParameterHome& home, const ParameterDefinition& definition)
    : funcs_{home.funcs}, handle_{Required(funcs_->create(definition.type, definition.texture)), funcs_->destroy} {
    funcs_->setup(Get(), definition.channel, home.group, home.textureContext, home.onEvent, home.pluginName,
                  home.userData);
    Set(definition.initial);
}

}  // namespace satchel
