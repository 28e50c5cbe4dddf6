#pragma once

#include "support/form.h"
#include "support/parameter.h"
#include "tonemap/curve.h"

namespace satchel::tonemap {

struct TonemapInstance {
    /// Needs the envelope and parameter services, and throws when the host refuses it a handle.
    TonemapInstance();

    /// Asks the host to render again with the changed settings.
    void RequestUpdate();

    EnvelopeGroup group;
    Parameter maxLuminance;
    ToneCurve curve;  ///< For the time being rendered.
    Form panel;
};

}  // namespace satchel::tonemap
