#pragma once

#include "host/forms.h"
#include "host/items.h"
#include "host/mesh.h"
#include "host/nodes.h"
#include "host/panels.h"
#include "host/parameters.h"
#include "host/spatial_query.h"
#include "host/threads.h"
#include "host/topics.h"
#include "support/services.h"

namespace satchel::raycast {

/// What the host lacks is null. No node exists without the three node services, the parameters and the threads.
struct Services {
    HostGlobalFunc lookup;
    const ItemInfo* items;
    const ObjectInfo* objects;
    const NodeInputFuncs* inputs;
    const NodeOutputFuncs* outputs;
    const NodeFuncs* nodes;
    const PanelServices* panels;
    const QZSpatialQueryFuncs* spatial;
    ServicePtr<InstanceUpdate> instanceUpdate;
    const VParmFuncs* parameters;
    const ThreadFuncs* threads;
    const CommunicationRing* ring;
    const FormFuncs* forms;  ///< From the interface's activation.
};

inline Services services{};

}  // namespace satchel::raycast
