/*
 * Registers the tone mapping pixel filter with the host and supplies its callbacks. For a new time
 * the host's call rebuilds the curve from the parameter, and evaluation then only reads that curve
 * for the pixels. Instances are created and deleted here, while loading and saving go to the scene
 * data functions.
 */
#include "module/shared_host_globals.h"
#include "support/callback.h"
#include "support/vector.h"
#include "tonemap/curve.h"
#include "tonemap/instance.h"
#include "tonemap/scene_data.h"
#include "tonemap/texts.h"
#include "tonemap/tonemap.h"

namespace satchel::tonemap {
namespace {

constexpr const char* kFinalRender = "Final_Render";
// The null ends the list, which is returned without a count.
constexpr const char* kBuffers[] = {kFinalRender, nullptr};

TonemapInstance* TonemapCreate() {
    const SharedHostGlobals& services = SharedServices();
    // Checked before construction, because the constructor of `TonemapInstance` dereferences the
    // envelope service.
    return services.envelopes && services.parameters ? new TonemapInstance : nullptr;
}

void TonemapDestroy(TonemapInstance* tonemap) { delete tonemap; }

// Only the parameter is copied. The curve follows from it at the next new time, and the group and
// panel belong to their own instance.
void TonemapCopy(TonemapInstance* to, const TonemapInstance* from) { to->maxLuminance.CopyFrom(from->maxLuminance); }

const char* TonemapDescribe() { return Text<"[Tonemap]describe">; }

void TonemapNewTime(TonemapInstance* tonemap, std::int32_t /*frame*/, double time) {
    tonemap->curve = ToneCurve{tonemap->maxLuminance.Scalar(time)};
}

void TonemapEvaluate(const TonemapInstance* tonemap, const PixelAccess* pixel) {
    float rgba[4]{};
    pixel->getValue(pixel->self, kFinalRender, 4, rgba);
    // `From` and `Store` touch three values, so the alpha in `rgba[3]` passes through unchanged.
    tonemap->curve.Map(Vec3f::From(rgba)).Store(rgba);
    pixel->setRGBA(pixel->self, rgba);
}

const char* const* TonemapBuffers() { return kBuffers; }

// The claim rests on `TonemapEvaluate` working on a local array and a const instance; a cache
// written there would break it.
std::uint32_t TonemapFlags() { return PixelFilterHandler::kThreadSafe; }

}  // namespace

ActivateResult TonemapActivate(std::int32_t version, HostGlobalFunc, PixelFilterHandler* record) {
    // The version is compared before the record is touched, since its layout depends on it.
    if (version != PixelFilterHandler::kVersion) return ActivateResult::WrongVersion;

    *record->handler.instance = {.create = Callback<TonemapCreate>,
                                 .destroy = Callback<TonemapDestroy>,
                                 .copy = Callback<TonemapCopy>,
                                 .load = Callback<TonemapLoad>,
                                 .save = Callback<TonemapSave>,
                                 .describe = Callback<TonemapDescribe>};
    // The render callbacks are optional in the record, so they are filled only where there is a
    // place for them.
    if (record->render) {
        *record->render = {.init = kEmptyCallback, .cleanup = kEmptyCallback, .newTime = Callback<TonemapNewTime>};
    }
    record->evaluate = Callback<TonemapEvaluate>;
    record->buffers = Callback<TonemapBuffers>;
    record->flags = Callback<TonemapFlags>;
    return ActivateResult::Ready;
}

}  // namespace satchel::tonemap
