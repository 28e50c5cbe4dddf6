#include "nodalmotion/panel.h"

#include "nodalmotion/instance.h"
#include "nodalmotion/nodalmotion.h"
#include "nodalmotion/services.h"
#include "nodalmotion/texts.h"
#include "support/callback.h"

namespace satchel::nodalmotion {
namespace {

constexpr FormID kAfterIK = 0x8001;
constexpr FormRow kRows[] = {{kAfterIK, Text<"[NodalMotion]After IK">, "iBoolean", "integer"}};

const void* PanelGet(const NodalMotionInstance* motion, FormID id) {
    return id == kAfterIK ? &motion->afterIK : nullptr;
}

FormSetResult PanelSet(NodalMotionInstance* motion, FormID id, const std::int32_t* value) {
    if (id != kAfterIK) return FormSetResult::Refused;
    motion->afterIK = *value;
    return FormSetResult::Accepted;
}

void PanelChange(FormPanel* panel, FormID /*control*/, FormID /*value*/, FormEvent event) {
    auto* const motion = FormInstance<NodalMotionInstance>(*services.forms, panel);
    if (motion && event == FormEvent::Edited) motion->RequestUpdate();
}

void PanelDestroyed(NodalMotionInstance* motion) { motion->panel.Forget(); }

void NodalMotionOptions(const NodalMotionInstance* motion) { motion->graph.OpenWindow(); }

}  // namespace

FormPanel* NodalMotionPanel(NodeEditor* editor) {
    auto& motion = *GraphOwner<NodalMotionInstance>(*services.editors, editor);
    if (!motion.panel) {
        Hints hints;
        hints.OnChange(Callback<PanelChange>).OnDestroy(Callback<PanelDestroyed>);
        motion.panel = Form::View(services.forms, kRows, hints, &motion, Callback<PanelGet>, Callback<PanelSet>);
    }
    return motion.panel.Get();
}

ActivateResult NodalMotionInterfaceActivate(std::int32_t version, HostGlobalFunc, InterfaceRecord* record) {
    if (version != InterfaceRecord::kVersion) return ActivateResult::WrongVersion;

    services.forms = Lookup<FormFuncs>(HostGetGlobal());
    *record = {.instance = record->instance, .options = Callback<NodalMotionOptions>};
    return ActivateResult::Ready;
}

}  // namespace satchel::nodalmotion
