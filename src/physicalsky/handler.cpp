/*
 * Connects the sky to the host: activation fills the handler record with callbacks for creating,
 * destroying, copying, loading, saving and describing a sky, and for computing its colour. It also
 * looks up the colour space functions and keeps them in a variable of this file, from which each
 * sky takes the pointer when it is created.
 */
#include "host/color_space.h"
#include "module/shared_host_globals.h"
#include "physicalsky/evaluation.h"
#include "physicalsky/instance.h"
#include "physicalsky/physicalsky.h"
#include "physicalsky/scene_data.h"
#include "physicalsky/star.h"
#include "physicalsky/texts.h"
#include "support/callback.h"
#include "support/settings.h"

namespace satchel::physicalsky {
namespace {

const ColorSpaceFuncs* colorSpaces = nullptr;

PhysicalSky* SkyCreate() {
    const SharedHostGlobals& services = SharedServices();
    // The host gets null instead of a sky when envelopes or parameters are not available.
    return services.envelopes && services.parameters ? new PhysicalSky{colorSpaces} : nullptr;
}

void SkyDestroy(PhysicalSky* sky) { delete sky; }

void SkyCopy(PhysicalSky* to, const PhysicalSky* from) {
    // Copying a sky onto itself would otherwise remove the very stars that are to be copied.
    if (to == from) return;
    CopySettings(*to, *from, kSkySettings);
    to->RemoveAllStars();
    for (const auto& source : from->stars) {
        Star& star = to->AddStar(source->name);
        star.enabled = source->enabled;
        star.item = source->item;
        CopySettings(star, *source, kStarSettings);
    }
}

const char* SkyDescribe() { return Text<"[ArHosekSunSky]describe">; }

/// Every sky names the light that came first when the host first asked, whichever lights its stars follow.
const QZItemID* SkyUseItems() {
    const ItemInfo* const items = SharedServices().items;
    // Filled on the first call only, and static so that the pointer stays valid after the return.
    // A 0 ends the list.
    static const QZItemID list[] = {items ? items->first(ItemType::Light, 0) : 0, 0};
    return list;
}

}  // namespace

ActivateResult PhysicalSkyActivate(std::int32_t version, HostGlobalFunc lookup, EnvironmentHandler* record) {
    if (version != EnvironmentHandler::kVersion) return ActivateResult::WrongVersion;

    *record->handler.instance = {.create = Callback<SkyCreate>,
                                 .destroy = Callback<SkyDestroy>,
                                 .copy = Callback<SkyCopy>,
                                 .load = Callback<SkyLoad>,
                                 .save = Callback<SkySave>,
                                 .describe = Callback<SkyDescribe>};
    // The item and render parts are written only where the record has them, while the instance
    // part has to be there.
    if (record->handler.item) record->handler.item->useItems = Callback<SkyUseItems>;
    if (record->render) {
        *record->render = {.init = kEmptyCallback, .cleanup = kEmptyCallback, .newTime = Callback<SkyNewTime>};
    }
    record->evaluate = Callback<SkyEvaluate>;
    record->flags = kEmptyCallback;

    colorSpaces = Lookup<ColorSpaceFuncs>(lookup);
    return colorSpaces ? ActivateResult::Ready : ActivateResult::MissingService;
}

}  // namespace satchel::physicalsky
