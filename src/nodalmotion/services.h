/*
 * Keeps the host function tables that the motion code shares in one object, whose pointers are
 * null until they are filled in.
 */
#pragma once

#include "host/envelopes.h"
#include "host/forms.h"
#include "host/items.h"
#include "host/mesh.h"
#include "host/nodes.h"
#include "support/services.h"

namespace satchel::nodalmotion {

struct Services {
    // Leaves out `objects`, `instanceUpdate` and `forms`, so passing this check says nothing about
    // those three.
    bool SufficeForAnInstance() const { return envelopes && items && inputs && outputs && editors; }

    const EnvelopeFuncs* envelopes;
    const ItemInfo* items;
    const ObjectInfo* objects;
    const NodeInputFuncs* inputs;
    const NodeOutputFuncs* outputs;
    const NodeEditorFuncs* editors;
    ServicePtr<InstanceUpdate> instanceUpdate;
    const FormFuncs* forms;  ///< From the interface's activation.
};

inline Services services{};

}  // namespace satchel::nodalmotion
