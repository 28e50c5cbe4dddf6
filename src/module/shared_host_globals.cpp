/*
 * Fills one table with host services and hands it out read-only through `SharedServices`.
 * `AcquireSharedHostGlobals` works out the kind of host from its system ID and then runs up to
 * three groups of requests: scene, interface and general. The groups all read `shared.lookup`, so
 * it has to be set before any of them runs.
 */
#include "module/shared_host_globals.h"

#include <initializer_list>

#include "host/file_request.h"
#include "host/files.h"
#include "host/instancing.h"
#include "host/mesh.h"
#include "host/nodes.h"
#include "host/progress.h"
#include "host/scene_objects.h"
#include "host/surfaces.h"
#include "host/threads.h"
#include "host/viewports.h"

namespace satchel {
namespace {

SharedHostGlobals shared;

/// Acquiring a service has the host load it, so even those that nobody keeps are asked for, in a fixed order.
void Preload(std::initializer_list<const char*> names) {
    // The returned pointer is dropped, since only the request itself matters here.
    for (const char* name : names) shared.lookup(name, UseMode::Acquire);
}

void AcquireSceneServices() {
    shared.scene = Lookup<SceneInfo>(shared.lookup);
    shared.items = Lookup<ItemInfo>(shared.lookup);
    Preload({ObjectInfo::kName, "QZ Bone Info 6", "QZ Primitive Evaluation Funcs"});
    shared.cameras = Lookup<CameraInfo>(shared.lookup);
    Preload({CommandInterface::kName, "QZ Light Evaluation Funcs 2", "QZ Backdrop Info 3", LightInfo::kName,
             TimeInfo::kName, "QZ Fog Info", InstancerFuncs::kName, InstanceInfo::kName});
}

void AcquireInterfaceServices(HostKind kind) {
    // These two are asked for only in `HostKind::Stage`; the rest of the group also runs for other
    // kinds with an interface.
    if (kind == HostKind::Stage) Preload({InterfaceInfo::kName, MonitorFuncs::kName});
    Preload({"QZM: State Query 4"});
    shared.forms = Lookup<FormFuncs>(shared.lookup);
    shared.panels = Lookup<PanelServices>(shared.lookup);
    Preload({FileRequester::kName, ViewportInfo::kName, "File Type Pattern", "SurfaceEditor Functions 2"});
}

void AcquireGeneralServices() {
    Preload({DirectoryInfo::kName});
    shared.messages = Lookup<InfoMessages>(shared.lookup);
    Preload({ChannelInfo::kName, SceneObjects::kName, SurfaceFuncs::kName, "QZ Base Funcs", NodeOutputFuncs::kName,
             NodeInputFuncs::kName});
    shared.parameters = Lookup<VParmFuncs>(shared.lookup);
    Preload({TextureFuncs::kName, "Texture Editor 2", NodeFuncs::kName});
    shared.instanceUpdate = Lookup<InstanceUpdate>(shared.lookup);
    shared.envelopes = Lookup<EnvelopeFuncs>(shared.lookup);
    Preload({"BSDF Functions", NodeEditorFuncs::kName, "QZ Surface Evaluation Funcs", "AOV Functions",
             "NodeUtilityFuncs 2", "NodeDrawFuncs", ImageList::kName, FileIO::kName});
    shared.ring = Lookup<CommunicationRing>(shared.lookup);
    Preload({ThreadFuncs::kName});
    shared.images = Lookup<ImageUtility>(shared.lookup);
    Preload({"QZGradientFuncs 1", "QZ Attr Utility Funcs", "QZ Attr Define Funcs", "QZ Attr Attach Funcs"});
}

}  // namespace

void AcquireSharedHostGlobals(HostGlobalFunc lookup) {
    // Assigning the whole table also clears the other fields, so a second call keeps no pointer
    // from the first.
    shared = {.lookup = lookup};
    if (!lookup) return;
    shared.systemID = LookupSystemID(lookup);

    const HostKind kind = KindOf(shared.systemID);
    // Such a host gets no further requests, and the table holds just `lookup` and `systemID`.
    if (kind == HostKind::Catalogue) return;
    if (HasScene(kind)) AcquireSceneServices();
    // On a render node `forms` and `panels` therefore stay null.
    if (kind != HostKind::RenderNode) AcquireInterfaceServices(kind);
    AcquireGeneralServices();
}

const SharedHostGlobals& SharedServices() { return shared; }

}  // namespace satchel
