/*
 * Connects the mixer to the host as a displacement handler. Activation gathers the host's services
 * and fills the record with callbacks, through which the host then drives a `MorphMixerInstance`.
 * At a new time, data goes from channels to weights to contributions, and evaluation reads nothing
 * of the mixer but those contributions. A new time therefore has to come before the evaluations
 * that are to show it. Creation and a change of item IDs both rebuild the morph list, since either
 * can mean another mesh.
 */
#include <algorithm>
#include <memory>

#include "host/parameters.h"
#include "morphmixer/instance.h"
#include "morphmixer/morph_table.h"
#include "morphmixer/morphmixer.h"
#include "morphmixer/scene_data.h"
#include "morphmixer/services.h"
#include "morphmixer/texts.h"
#include "morphmixer/ui/panel.h"
#include "support/callback.h"
#include "support/vector.h"

namespace satchel::morphmixer {
namespace {

MorphMixerInstance* MorphMixerCreate(void* /*privateData*/, QZItemID object) {
    auto mixer = std::make_unique<MorphMixerInstance>(object);
    mixer->BuildMorphList();
    // The host owns the mixer from here on, until `MorphMixerDestroy`. If building the list
    // throws, the unique pointer still deletes the mixer, and its destructor takes it off the
    // instance list.
    return mixer.release();
}

void MorphMixerDestroy(MorphMixerInstance* mixer) { delete mixer; }

void MorphMixerCopy(MorphMixerInstance* to, const MorphMixerInstance* from) {
    to->table.CopySelection(from->table);
    to->settings = from->settings;
    // By position, so that an object whose maps have other names takes the animation too.
    for (std::int32_t i = 0; i < std::min(to->table.MorphCount(), from->table.MorphCount()); ++i) {
        Envelope* const target = to->table.Morphs[i].Envelope;
        Envelope* const source = from->table.Morphs[i].Envelope;
        // Two mixers on one object have the same envelopes, and copying one onto itself is
        // skipped.
        if (target && source && target != source) services.envelopes->copy(target, source);
    }
}

const char* MorphMixerDescribe(MorphMixerInstance* mixer) {
    mixer->description = Format("%s (%d %s)", Text<"Morph Mixer">, mixer->table.MorphCount(), Text<"blendforms">);
    return mixer->description.c_str();
}

const QZItemID* MorphMixerUseItems(MorphMixerInstance* mixer) {
    // The second entry keeps the zero it was made with. The array belongs to the mixer, so the
    // pointer outlives this call.
    mixer->usedItems[0] = mixer->Object;
    return mixer->usedItems;
}

void MorphMixerChangeIDs(MorphMixerInstance* mixer, const ItemIDChange* changes) {
    for (const ItemIDChange* change = changes; change->from != 0; ++change) {
        if (change->from == mixer->Object) mixer->Object = change->to;
    }
    // This is also how the mixer learns that its object was replaced or edited.
    mixer->BuildMorphList();
    if (mixer->panel) mixer->panel->rows.RebuildRows();
}

void MorphMixerNewTime(MorphMixerInstance* mixer, std::int32_t /*frame*/, double time) {
    // Compared before `LastTime` is overwritten. A new mixer holds `kNever`, so its first call
    // counts as a change.
    const bool timeChanged = time != mixer->LastTime;
    mixer->LastTime = CurrentMixerTime = time;
    for (MorphEntry& morph : mixer->table.Morphs) {
        // A morph without a channel keeps the weight it has.
        if (morph.Channel) morph.Weight = static_cast<float>(services.channels->evaluate(morph.Channel, time));
    }
    mixer->CollectContributions();

    if (!mixer->panel || !mixer->panel->PanelOpen) return;
    mixer->panel->rows.RefreshRowsAtNewTime();
    if (timeChanged) mixer->panel->window.Redraw();
}

void MorphMixerEvaluate(const MorphMixerInstance* mixer, DisplacementAccess* access) {
    MeshInfo* const mesh = access->mesh;
    Vec3d position = Vec3d::From(access->source);
    for (const auto& [map, weight] : mixer->contributions) {
        // When the map has no value at this point, `offset` is not read. Otherwise a weight of 0.5
        // and an offset of (0, 2, 0) move the point by (0, 1, 0).
        float offset[3];
        if (mesh->mapValue(mesh, access->point, map, offset)) position += Vec3d::From(offset) * weight;
    }
    position.Store(access->source);
}

// `kThreadSafe` rests on `MorphMixerEvaluate` writing to nothing but its `access`. Code that made
// it change the mixer would break that promise.
std::uint32_t MorphMixerFlags() { return DisplacementHandler::kThreadSafe | DisplacementHandler::kBeforeBones; }

}  // namespace

ActivateResult MorphMixerActivate(std::int32_t version, HostGlobalFunc lookup, DisplacementHandler* record) {
    if (version != DisplacementHandler::kVersion) return ActivateResult::WrongVersion;

    // A failed activation must not take the services from mixers that exist.
    Services found = services;
    found.lookup = lookup;
    found.objects = Lookup<SceneObjects>(lookup);
    found.envelopes = Lookup<EnvelopeFuncs>(lookup);
    found.channels = Lookup<ChannelInfo>(lookup);
    found.items = Lookup<ItemInfo>(lookup);
    // Activation fails without any of these five. The three looked up after this may be null, so
    // their users have to test them, as `RequestUpdate` does.
    if (!found.objects || !found.envelopes || !found.channels || !found.items || !Lookup<VParmFuncs>(lookup)) {
        return ActivateResult::MissingService;
    }
    found.messages = Lookup<InfoMessages>(lookup);
    found.command = Lookup<CommandInterface>(lookup);
    found.instanceUpdate = Lookup<InstanceUpdate>(lookup);
    services = found;

    *record->handler.instance = {.create = Callback<MorphMixerCreate>,
                                 .destroy = Callback<MorphMixerDestroy>,
                                 .copy = Callback<MorphMixerCopy>,
                                 .load = Callback<MorphMixerLoad>,
                                 .save = Callback<MorphMixerSave>,
                                 .describe = Callback<MorphMixerDescribe>};
    if (record->handler.item) {
        *record->handler.item = {.useItems = Callback<MorphMixerUseItems>, .changeIDs = Callback<MorphMixerChangeIDs>};
    }
    if (record->render) {
        *record->render = {.init = kEmptyCallback, .cleanup = kEmptyCallback, .newTime = Callback<MorphMixerNewTime>};
    }
    record->evaluate = Callback<MorphMixerEvaluate>;
    record->flags = Callback<MorphMixerFlags>;
    return ActivateResult::Ready;
}

}  // namespace satchel::morphmixer
