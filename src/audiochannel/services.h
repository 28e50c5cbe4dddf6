/*
 * One inline object shares the audio channel's host services among its sources; its raw pointers
 * start null.
 */
#pragma once

#include "host/forms.h"
#include "host/messages.h"
#include "support/services.h"

namespace satchel::audiochannel {

struct Services {
    const InfoMessages* messages;  ///< The first version.
    ServicePtr<InstanceUpdate> instanceUpdate;
    const FormFuncs* forms;
};

inline Services services{};

}  // namespace satchel::audiochannel
