/*
 * Connects the generator to the host. Activation fills the shared `services` and then the host's
 * record with callbacks, which rely on those services from then on. Through them the host creates,
 * copies and destroys generators, asks for a description and the items in use, and reports changed
 * item IDs and names. The render callbacks set up and release the entries' node editors around the
 * work on new times and evaluations.
 */
#include <string>
#include <vector>

#include "instancer/choices.h"
#include "instancer/evaluation.h"
#include "instancer/generator.h"
#include "instancer/instancer.h"
#include "instancer/scene_data.h"
#include "instancer/services.h"
#include "instancer/texts.h"
#include "support/callback.h"
#include "support/lists.h"

namespace satchel::instancer {
namespace {

// Indexed by a generator's `Type`, so the order has to follow the values of `Distribution`. A text
// too few would leave a null pointer at the end.
constexpr const char* kTypeNames[Distribution::kCount] = {
    Text<"msg_Item">,        Text<"msg_Points">,     Text<"msg_Polygons">,
    Text<"msg_Particles">,   Text<"msg_Surface">,    Text<"msg_RectangleArray">,
    Text<"msg_RadialArray">, Text<"msg_MotionPath">, Text<"msg_Spline">};

// The result replaces the whole of `services`, so `forms`, which is not looked up here, is carried
// over from the present value.
Services LookUpServices(HostGlobalFunc lookup) {
    return {.items = Lookup<ItemInfo>(lookup),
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
            .splines = Lookup<SplineFuncs>(lookup),
            .forms = services.forms};
}

InstancerData* InstancerCreate(void* /*privateData*/, QZItemID item) {
    // The constructor dereferences the envelope service, so without it the host gets null.
    // Otherwise the host owns the generator until it calls `InstancerDestroy`.
    return services.envelopes ? new InstancerData{item} : nullptr;
}

void InstancerDestroy(InstancerData* generator) { delete generator; }

void InstancerCopy(InstancerData* to, const InstancerData* from) {
    if (to && from) to->CopyFrom(*from);
}

/// The text lasts until the next call.
const char* InstancerDescribe(const InstancerData* generator) {
    // One buffer serves all generators: describing a second one overwrites the text of the first.
    static std::string text;
    text = generator->GroupName.empty() ? Text<"msg_PluginName"> : "IG: " + generator->GroupName;
    if (generator->Type < Distribution::kCount) {
        // A rectangle's count follows from its settings, 5 x 5 x 5 = 125 by default, and is
        // multiplied as `double` because 2000 x 2000 x 2000 would overflow 32 bits. The other
        // types count the host instances they hold, which is 0 before the first build.
        const double count = generator->Type == Distribution::RectangleArray
                                 ? static_cast<double>(generator->RectangleXInstances) *
                                       generator->RectangleYInstances * generator->RectangleZInstances
                                 : static_cast<double>(generator->ThreadInstances.Total());
        text += Format(" - %s %.0f %s", kTypeNames[generator->Type], count, Text<"msg_Instances">);
    }
    text += '\n';
    return text.c_str();
}

const QZItemID* InstancerUseItems(InstancerData* generator) {
    // Comes first because the loop below reads each entry's `ChildObjects`.
    generator->EntryList.RefreshChildObjects();
    // The list is a member so that the returned pointer outlives this call. It holds until the
    // same generator is asked again. Duplicates are left in.
    std::vector<QZItemID>& items = generator->usedItems;
    items.clear();
    for (const auto& entry : generator->EntryList.Entries()) {
        items.push_back(entry->EntryItem());
        items.insert(items.end(), entry->ChildObjects.begin(), entry->ChildObjects.end());
        const auto used = Terminated(entry->Nodes ? entry->Nodes.UsedItems() : nullptr);
        items.insert(items.end(), used.begin(), used.end());
        items.push_back(entry->TargetID);
    }
    items.push_back(generator->ItemID);
    // An ID of 0 ends the list, so zeros from entries without an item or target must go before the
    // final one is added. For instance 12, 0, 7, 0 becomes 12, 7 and then 12, 7, 0.
    std::erase(items, 0);
    items.push_back(0);
    return items.data();
}

void InstancerChangeIDs(InstancerData* generator, const ItemIDChange* changes) {
    // Takes the whole list, so it has to run before the loop moves `changes` along.
    generator->EntryList.RemapEntryItems(changes);
    for (; changes->from != 0; ++changes) {
        if (generator->ItemID != changes->from) continue;
        generator->ItemID = changes->to;
        // The record belongs to the old item and is dropped at once, while the host instances and
        // the scatter are only marked for the next evaluation to renew. `InstanceSeed` keeps its
        // value.
        generator->ObjectRecord = nullptr;
        generator->ResetPending = true;
        generator->Reshuffle();
    }
}

void InstancerRenameItem(InstancerData* generator, const ItemRename* renames) {
    generator->EntryList.RenameEntryItems(renames);
}

void InstancerInit(InstancerData* generator, RenderMode mode) { generator->EntryList.InitEntryNodeEditors(mode); }

void InstancerCleanup(InstancerData* generator) { generator->EntryList.ReleaseEntryNodeEditors(); }

}  // namespace

ActivateResult InstancerActivate(std::int32_t version, HostGlobalFunc lookup, InstancerHandler* record) {
    // Nothing is written to the record until the version and the services have been checked, so a
    // refused activation leaves it as it was.
    if (version != InstancerHandler::kVersion) return ActivateResult::WrongVersion;
    // Services come from the host's global function, not from `lookup`, which is merely stored as
    // private data. Without that function the present services stay and are checked as they are.
    if (const HostGlobalFunc global = HostGetGlobal()) services = LookUpServices(global);
    if (!services.HasEssentials()) return ActivateResult::MissingService;

    *record->handler.instance = {.privateData = reinterpret_cast<void*>(lookup),
                                 .create = RaisingCallback<InstancerCreate>,
                                 .destroy = Callback<InstancerDestroy>,
                                 .copy = Callback<InstancerCopy>,
                                 .load = RaisingCallback<InstancerLoad>,
                                 .save = Callback<InstancerSave>,
                                 .describe = Callback<InstancerDescribe>};
    // The item and render tables are optional. The instance table above is written without a test,
    // so the host has to supply it.
    if (record->handler.item) {
        *record->handler.item = {.useItems = Callback<InstancerUseItems>,
                                 .changeIDs = Callback<InstancerChangeIDs>,
                                 .rename = Callback<InstancerRenameItem>};
    }
    if (record->render) {
        *record->render = {.init = Callback<InstancerInit>,
                           .cleanup = Callback<InstancerCleanup>,
                           .newTime = Callback<InstancerNewTime>};
    }
    record->evaluate = Callback<InstancerEvaluate>;
    return ActivateResult::Ready;
}

}  // namespace satchel::instancer
