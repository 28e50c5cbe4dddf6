#pragma once

#include "host/envelopes.h"
#include "host/forms.h"
#include "host/items.h"
#include "host/mesh.h"
#include "host/nodes.h"
#include "support/services.h"

namespace satchel::nodalmotion {

struct Services {
    bool SufficeForAnInstance() const { return envelopes && items && inputs && outputs && editors; }

    ServicePtr<EnvelopeFuncs> envelopes;
    ServicePtr<ItemInfo> items;
    ServicePtr<ObjectInfo> objects;
    ServicePtr<NodeInputFuncs> inputs;
    ServicePtr<NodeOutputFuncs> outputs;
    ServicePtr<NodeEditorFuncs> editors;
    ServicePtr<InstanceUpdate> instanceUpdate;
    ServicePtr<FormFuncs> forms;  ///< From the interface's activation.
};

inline Services services{};

}  // namespace satchel::nodalmotion
