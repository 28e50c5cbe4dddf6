/*
 * Offers the host a settings panel with one control, bound to the instance's luminance parameter.
 * The panel is built on first activation and kept in the instance for later ones.
 */
#include "module/shared_host_globals.h"
#include "support/callback.h"
#include "support/form.h"
#include "support/instance_events.h"
#include "tonemap/instance.h"
#include "tonemap/texts.h"
#include "tonemap/tonemap.h"

namespace satchel::tonemap {
namespace {

constexpr FormID kMaxLuminance = 0x8001;

const void* TonemapPanelGet(const TonemapInstance* tonemap, FormID id) {
    // Hands out the parameter's own handle rather than a number, which is why the setter has
    // nothing to store.
    return id == kMaxLuminance ? tonemap->maxLuminance.Get() : nullptr;
}

// The host edits the parameter itself.
FormSetResult TonemapPanelSet() { return FormSetResult::Accepted; }

Form MakePanel(TonemapInstance& tonemap) {
    Hints hints;
    // `OnDestroy` is bound to `ForgetPanel` because the instance keeps the form and
    // `TonemapInterfaceActivate` would otherwise go on reusing it.
    hints.OnChange(Callback<UpdateOnEdit<TonemapInstance>>)
        .OnDestroy(Callback<ForgetPanel<TonemapInstance>>)
        .Control(kMaxLuminance, "float-env")
        .Label(kMaxLuminance, Text<"[Tonemap]Max Luminance">);
    return Form::View(SharedServices().forms, {}, hints, &tonemap, Callback<TonemapPanelGet>,
                      Callback<TonemapPanelSet>);
}

}  // namespace

ActivateResult TonemapInterfaceActivate(std::int32_t version, HostGlobalFunc, InterfaceRecord* record) {
    if (version != InterfaceRecord::kVersion) return ActivateResult::WrongVersion;

    // Taken out first, because the whole record is overwritten below.
    auto& tonemap = *static_cast<TonemapInstance*>(record->instance);
    if (!tonemap.panel) tonemap.panel = MakePanel(tonemap);
    *record = {.instance = &tonemap, .panel = tonemap.panel.Get()};
    return ActivateResult::Ready;
}

}  // namespace satchel::tonemap
