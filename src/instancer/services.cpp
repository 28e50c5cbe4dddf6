#include "instancer/services.h"

namespace satchel::instancer {
namespace {

InstancerServices services;

}  // namespace

void AcquireServices(HostGlobalFunc lookup) {
    if (!lookup) return;
    services = {.items = Lookup<ItemInfo>(lookup),
                .nodeInputs = Lookup<NodeInputFuncs>(lookup),
                .nodeOutputs = Lookup<NodeOutputFuncs>(lookup),
                .nodes = Lookup<NodeFuncs>(lookup),
                .nodeEditors = Lookup<NodeEditorFuncs>(lookup),
                .parameters = Lookup<VParmFuncs>(lookup),
                .envelopes = Lookup<EnvelopeFuncs>(lookup),
                .objects = Lookup<ObjectInfo>(lookup),
                .scene = Lookup<SceneInfo>(lookup),
                .textures = Lookup<TextureFuncs>(lookup),
                .lights = Lookup<LightInfo>(lookup),
                .particles = Lookup<ParticleServices>(lookup),
                .instancing = Lookup<InstancerFuncs>(lookup),
                .instanceInfo = Lookup<InstanceInfo>(lookup),
                .time = Lookup<TimeInfo>(lookup),
                .objectRecords = Lookup<ObjectRecords>(lookup),
                .cameras = Lookup<CameraInfo>(lookup),
                .surfaces = Lookup<SurfaceFuncs>(lookup),
                .instanceUpdate = Lookup<InstanceUpdate>(lookup),
                .ring = Lookup<CommunicationRing>(lookup),
                .threads = Lookup<ThreadFuncs>(lookup),
                .splines = Lookup<SplineFuncs>(lookup)};
}

const InstancerServices& Services() { return services; }

const HostObject* FindObjectRecord(QZItemID item) {
    return services.objectRecords ? services.objectRecords->record(item) : nullptr;
}

std::string ItemName(QZItemID item) { return std::string{OrEmpty(services.items->name(item))}; }

QZItemID RenderCameraAt(double time) { return services.scene ? services.scene->renderCamera(time) : 0; }

}  // namespace satchel::instancer
