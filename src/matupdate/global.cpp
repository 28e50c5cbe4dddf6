/*
 * Publishes the material functions to the host as one table. Activation fetches the image and
 * texture services that these functions use later, and hands over the table only when both were
 * found.
 */
#include "host/material_update.h"
#include "matupdate/apply.h"
#include "matupdate/material.h"
#include "matupdate/matupdate.h"
#include "matupdate/services.h"
#include "support/callback.h"
#include "support/services.h"
#include "support/text.h"

namespace satchel::matupdate {
namespace {

void MatUpdApply(const MaterialRecord* material, const char* object, const char* surface) {
    // A null or empty name ends the call before the scene is searched.
    if (!material || OrEmpty(object).empty() || OrEmpty(surface).empty()) return;
    ApplyMaterial(*material, object, surface);
}

constexpr MatUpdFunctions kFunctions{.version = MatUpdFunctions::kVersion,
                                     .create = Callback<MatUpdCreate>,
                                     .free = Callback<MatUpdFree>,
                                     .setChannel = Callback<MatUpdSetChannel>,
                                     .addLayer = Callback<MatUpdAddLayer>,
                                     .setLayerParam = Callback<MatUpdSetLayerParam>,
                                     .apply = Callback<MatUpdApply>};

}  // namespace

ActivateResult MatUpdGFActivate(std::int32_t /*version*/, HostGlobalFunc lookup, GlobalServiceRecord* record) {
    // A request for another service name is turned down before the stored services are touched.
    if (OrEmpty(record->name) != MatUpdFunctions::kName) return ActivateResult::MissingService;
    services = {Lookup<ImageList>(lookup), Lookup<TextureFuncs>(lookup)};
    // The table is set only past this point, so a caller does not get functions that lack a
    // service.
    if (!services.images || !services.textures) return ActivateResult::MissingService;
    record->table = &kFunctions;
    return ActivateResult::Ready;
}

}  // namespace satchel::matupdate
