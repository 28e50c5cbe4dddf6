#pragma once

#include "host/envelopes.h"
#include "host/forms.h"
#include "host/images.h"
#include "host/items.h"
#include "host/messages.h"
#include "host/panels.h"
#include "host/parameters.h"
#include "host/scene.h"
#include "support/services.h"

namespace satchel {

/// The services of the noise reduction, the physical sky and tone mapping. What the host lacks is null.
struct SharedHostGlobals {
    ServicePtr<InstanceUpdate> instanceUpdate;
    const FormFuncs* forms;
    const ItemInfo* items;
    const InfoMessages* messages;
    const EnvelopeFuncs* envelopes;
    const CommunicationRing* ring;
    const VParmFuncs* parameters;
    HostGlobalFunc lookup;
    const SceneInfo* scene;
    const ImageUtility* images;
    std::uint32_t systemID;
    const PanelServices* panels;
    const CameraInfo* cameras;
};

/// Fills the table. Start-up does this before any of the table's readers can be activated, so it needs no lock.
void AcquireSharedHostGlobals(HostGlobalFunc lookup);

const SharedHostGlobals& SharedServices();

}  // namespace satchel
