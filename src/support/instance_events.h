#pragma once

#include "host/parameters.h"
#include "support/form.h"

namespace satchel {

// Callbacks that the instances of most handlers need alike. An `Instance` has a `RequestUpdate` and a `Form panel`.

/// For `Hints::OnChange`.
template <class Instance>
void UpdateOnEdit(FormPanel* panel, FormID /*control*/, FormID /*value*/, FormEvent event) {
    auto* const instance = FormInstance<Instance>(panel);
    if (instance && event == FormEvent::Edited) instance->RequestUpdate();
}

/// For `Hints::OnDestroy`.
template <class Instance>
void ForgetPanel(Instance* instance) {
    instance->panel.Forget();
}

/// For `ParameterHome::onEvent`.
template <class Instance>
std::int32_t UpdateOnParameterEvent(VParm*, Instance* instance, VParmEvent event) {
    if (event != VParmEvent::EnvelopeAdded && event != VParmEvent::EnvelopeRemoved) instance->RequestUpdate();
    return 1;
}

}  // namespace satchel
