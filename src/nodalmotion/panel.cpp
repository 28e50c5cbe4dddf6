/*
 * Builds an instance's options form on demand and ties its single row to the instance's `afterIK`.
 * A getter and a setter move the value between form and instance, and hints attach the callbacks
 * for an edit and for the form's destruction. The form functions come from the interface's
 * activation, which also hands the host the callback that opens the graph window.
 */
#include "nodalmotion/panel.h"

#include "nodalmotion/instance.h"
#include "nodalmotion/nodalmotion.h"
#include "nodalmotion/services.h"
#include "nodalmotion/texts.h"
#include "support/callback.h"
#include "support/form.h"
#include "support/instance_events.h"
#include "support/node_graph.h"

namespace satchel::nodalmotion {
namespace {

constexpr FormID kAfterIK = 0x8001;
constexpr FormRow kRows[] = {{kAfterIK, Text<"[NodalMotion]After IK">, "iBoolean", "integer"}};

const void* NodalMotionPanelGet(const NodalMotionInstance* motion, FormID id) {
    // Returns the address of the field itself, so the form reads the live value.
    return id == kAfterIK ? &motion->afterIK : nullptr;
}

FormSetResult NodalMotionPanelSet(NodalMotionInstance* motion, FormID id, const std::int32_t* value) {
    // An unknown id is refused before `value` is read.
    if (id != kAfterIK) return FormSetResult::Refused;
    motion->afterIK = *value;
    return FormSetResult::Accepted;
}

void NodalMotionOptions(const NodalMotionInstance* motion) { motion->graph.OpenWindow(); }

}  // namespace

FormPanel* NodalMotionPanel(NodeEditor* editor) {
    auto& motion = *GraphOwner<NodalMotionInstance>(*services.editors, editor);
    // Kept in the instance, so later calls return the same form for as long as `panel` holds one.
    if (!motion.panel) {
        Hints hints;
        hints.OnChange(Callback<UpdateOnEdit<NodalMotionInstance>>)
            .OnDestroy(Callback<ForgetPanel<NodalMotionInstance>>);
        motion.panel = Form::View(services.forms, kRows, hints, &motion, Callback<NodalMotionPanelGet>,
                                  Callback<NodalMotionPanelSet>);
    }
    return motion.panel.Get();
}

// The record is replaced as a whole: the host's `instance` is carried over, and members not named
// in the assignment take their defaults.
ActivateResult NodalMotionInterfaceActivate(std::int32_t version, HostGlobalFunc, InterfaceRecord* record) {
    if (version != InterfaceRecord::kVersion) return ActivateResult::WrongVersion;

    services.forms = Lookup<FormFuncs>(HostGetGlobal());
    *record = {.instance = record->instance, .options = Callback<NodalMotionOptions>};
    return ActivateResult::Ready;
}

}  // namespace satchel::nodalmotion
