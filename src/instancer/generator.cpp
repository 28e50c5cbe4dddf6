/*
 * Builds, copies and tears down a generator, and turns host events into changes of its state. The
 * constructor makes the envelope group and texture context before the parameters, and subscribes
 * to the host's ring last, when everything the event handlers touch exists. Those handlers keep
 * surface pointers and entries in step with the scene, while an edited parameter leads to a
 * request for a new evaluation. Reshuffling only sets flags for a later evaluation to act on.
 */
#include "instancer/generator.h"

#include "instancer/choices.h"
#include "instancer/entry.h"
#include "instancer/instancer.h"
#include "instancer/services.h"
#include "instancer/settings.h"
#include "instancer/texture_context.h"
#include "support/bounding_box.h"
#include "support/callback.h"
#include "support/parameter.h"

namespace satchel::instancer {
namespace {

/// Made with the first generator and deleted with the last.
std::shared_ptr<MtWorker> SharedPool() {
    // Being weak, this does not count as an owner, so the pool's life depends on the generators
    // alone.
    static std::weak_ptr<MtWorker> shared;
    auto pool = shared.lock();
    // The local takes the new pool first. Held by the weak pointer alone, it would be gone at
    // once.
    if (!pool) shared = pool = std::make_shared<MtWorker>(kServerName);
    return pool;
}

std::int32_t InstancerParamEvent(VParm*, InstancerData* generator, VParmEvent event, double box[6]) {
    switch (event) {
        case VParmEvent::BoundsWanted: return box && ObjectBoundingBox(services.objects, generator->ItemID, box);
        case VParmEvent::TextureDragged:
        case VParmEvent::TextureEdited:
        case VParmEvent::ValueDragged:
        case VParmEvent::ValueEdited:
        case VParmEvent::EnvelopeAdded:
        case VParmEvent::TextureAdded:
        case VParmEvent::TextureRemoved: generator->RequestUpdate(); return 1;
        default: return 1;
    }
}

void InstancerMasterEvent(InstancerData* generator, void*, std::int32_t code, QZItemID item) {
    MeshEntryList& list = generator->EntryList;
    if (code == MasterEventMeshChange && item == generator->ItemID) {
        generator->FindSurfaces();
    } else if (code == MasterEventRefreshAll) {
        list.RebuildEntries();
    } else if (code == MasterEventItemRemoved) {
        list.RemoveEntryAt(list.IndexOfEntry(list.FirstEntryOf(item)));
    }
}

void InstanceComRingEvent(InstancerData* generator, void*, std::int32_t code, const QZItemID* item) {
    // On this topic the event code carries an item ID, that of the generator addressed, since
    // every generator listens to the same ring.
    if (static_cast<QZItemID>(code) != generator->ItemID || !item) return;
    MeshEntry& entry = generator->EntryList.AddEntry(*item);
    entry.Hierarchy = services.items->firstChild(*item) != 0;
    entry.SetTransformMode(entry.Hierarchy ? Inherit::Parent : Inherit::Local);
}

}  // namespace

// Members are initialized in the order of their declaration: `pool` has to stay ahead of
// `ThreadInstances`, which needs its thread count. `EntryList` receives a generator whose later
// members do not exist yet, so its constructor must not read them.
InstancerData::InstancerData(QZItemID item)
    : ItemID{item},
      EnvelopeGroup{MakeNumberedGroup(*services.envelopes, services.items->channelGroup(item), kServerName)},
      TextureContext{MakeInstancerTextureContext()},
      EntryList{*this},
      InstanceSeed{static_cast<std::uint32_t>(item)},
      pool{SharedPool()},
      ThreadInstances{pool->get_preferred_threads()},
      MotionCache{*services.items} {
    ParameterHome home = HomeIn(EnvelopeGroup.Get());
    home.textureContext = nullptr;
    CreateInOrder<Parameter>(*this, kGeneratorSettings, home);

    const CommunicationRing* const ring = services.ring;
    instanceRequests_ = Subscription::ToRing(ring, kInstanceTopic, this, Callback<InstanceComRingEvent>);
    sceneEvents_ = Subscription::ToRing(ring, kMasterEventTopic, this, Callback<InstancerMasterEvent>);
}

// The subscriptions are the last members and so the first to go after this body, before the
// entries that their handlers use.
InstancerData::~InstancerData() {
    CopyTemp().reset();
    // This way the pointer is null while the window closes.
    Window.reset();
}

void InstancerData::CopyFrom(const InstancerData& source) {
    // Entries are added to those already there, so copying a generator onto itself would double
    // them.
    if (&source == this) return;
    for (const GeneratorSetting& row : kGeneratorSettings) CopySetting(*this, source, row);
    if (!source.GroupName.empty()) GroupName = source.GroupName;
    // A surface pointer belongs to one object, so the names are looked up again on this
    // generator's own item.
    FindSurfaces();
    Reshuffle();
    EntryList.CopyEntryList(source.EntryList);
}

void InstancerData::RequestUpdate() {
    if (services.instanceUpdate) services.instanceUpdate(InstancerHandler::kClass, this);
}

void InstancerData::Reshuffle() { OrderDirty = scatter.ScatterPending = scatter.RecordsStale = true; }

HostSurface* InstancerData::FindSurface(const std::string& name) const {
    const SurfaceFuncs* const surfaces = services.surfaces;
    // The host answers with a list, of which the first surface counts.
    HostSurface* const* const found = surfaces ? surfaces->byName(ItemID, name.c_str()) : nullptr;
    return found ? *found : nullptr;
}

void InstancerData::FindSurfaces() {
    // A name without a match stays listed with a null pointer, so a later look-up can still find
    // it.
    for (SurfaceNameNode& node : SurfaceNames) node.surface = FindSurface(node.name);
}

ParameterHome InstancerData::HomeIn(EnvGroup* group) {
    return {services.parameters, group, kServerName, Callback<InstancerParamEvent>, this, TextureContext.Get()};
}

std::unique_ptr<MeshEntry>& CopyTemp() {
    static std::unique_ptr<MeshEntry> copied;
    return copied;
}

}  // namespace satchel::instancer
