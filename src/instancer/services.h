#pragma once

#include "host/envelopes.h"
#include "host/forms.h"
#include "host/instancing.h"
#include "host/items.h"
#include "host/nodes.h"
#include "host/object_record.h"
#include "host/parameters.h"
#include "host/particles.h"
#include "host/scene.h"
#include "host/spline.h"
#include "host/surfaces.h"
#include "support/services.h"

namespace satchel::instancer {

/// While a generator exists, `items`, `parameters`, `envelopes`, `objects` and `instanceUpdate` are not null.
struct Services {
    bool HasEssentials() const { return parameters && items && objects && instanceUpdate; }
    bool HasNodes() const { return nodeInputs && nodeOutputs && nodeEditors; }

    const ItemInfo* items;
    const NodeInputFuncs* nodeInputs;
    const NodeOutputFuncs* nodeOutputs;
    const NodeFuncs* nodes;
    const NodeEditorFuncs* nodeEditors;
    const VParmFuncs* parameters;
    const EnvelopeFuncs* envelopes;
    const ObjectInfo* objects;
    const SceneInfo* scene;
    const TextureFuncs* textures;
    const LightInfo* lights;
    const ParticleServices* particles;
    const InstancerFuncs* instancing;
    const InstanceInfo* instanceInfo;
    const TimeInfo* time;
    const ObjectRecords* objectRecords;
    const CameraInfo* cameras;
    const SurfaceFuncs* surfaces;
    ServicePtr<InstanceUpdate> instanceUpdate;
    const CommunicationRing* ring;
    const ThreadFuncs* threads;
    const SplineFuncs* splines;
    const FormFuncs* forms;  ///< From the interface's activation.
};

inline Services services{};

/// Null for an item that is no object. [main thread]
const HostObject* FindObjectRecord(QZItemID item);

/// 0 when there is none.
QZItemID RenderCameraAt(double time);

}  // namespace satchel::instancer
