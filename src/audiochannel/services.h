#pragma once

#include "host/forms.h"
#include "host/messages.h"
#include "support/services.h"

namespace satchel::audiochannel {

struct Services {
    ServicePtr<InfoMessages> messages;  ///< The first version.
    ServicePtr<InstanceUpdate> instanceUpdate;
    ServicePtr<FormFuncs> forms;
};

inline Services services{};

}  // namespace satchel::audiochannel
