/*
 * Connects the options form to the generator and its selected entries, driven by the kControls
 * table. BuildForm turns each row into a control; the host then asks FormGet for a pointer to the
 * value to show and hands edits to FormSet, which stores them and applies the row's effect.
 * FormChanged requests the new evaluation for drags and edits. The selection is held by reference
 * and bound to the popups by address, so it has to outlive the form.
 */
#include "instancer/ui/form.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "instancer/entry.h"
#include "instancer/generator.h"
#include "instancer/services.h"
#include "instancer/texts.h"
#include "instancer/ui/form_controls.h"
#include "instancer/ui/form_ids.h"
#include "instancer/ui/form_layout.h"
#include "instancer/ui/form_popups.h"
#include "support/callback.h"
#include "support/owned.h"
#include "support/parameter.h"

namespace satchel::instancer {
namespace {

// Merges several lambdas into one visitor. std::visit does not compile while a field type lacks a
// matching lambda, so a new type in ControlRow::field needs a case in both Write and FormGet.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

const ControlRow* FindControl(FormID id) {
    const ControlRow* const control = std::ranges::find(kControls, id, &ControlRow::id);
    return control == std::end(kControls) ? nullptr : control;
}

const FormPopup* PopupOf(const ControlRow& control) {
    const auto* const popup = std::get_if<const FormPopup*>(&control.field);
    return popup ? *popup : nullptr;
}

const char* DataType(const ControlRow& control) {
    const std::string_view type = OrEmpty(control.controlClass);
    // Envelope, percent and button classes serve as their own data type, and the others exchange
    // an integer: "percent-env" stays as it is, while "iPopChoice" and a null class give
    // "integer".
    return type.ends_with("-env") || type == "percent" || type == "vButton" ? control.controlClass : "integer";
}

void AddHintsOf(const ControlRow& control, Hints& hints) {
    const Limits& limits = control.limits;
    if (const FormPopup* popup = PopupOf(control)) hints.Popup(control.id, popup->count, popup->name);
    if (limits.choices) hints.Choices(control.id, limits.choices);
    if (limits.beyond == Limits::Beyond::ClampedByHostToo) hints.Range(control.id, limits.least, limits.most);
    if (control.controlClass) hints.Label(control.id, control.label);
}

bool IsNoChoice(const void* value, const Limits& limits) {
    // Tested before the value is read, because only rows that ignore values are sure to hold an
    // integer here; a percentage must not be read as one.
    if (limits.beyond != Limits::Beyond::Ignored) return false;
    const std::int32_t choice = *static_cast<const std::int32_t*>(value);
    return choice < limits.least || choice > limits.most;
}

/// Stores what the user entered, within the limits.
template <class Field>
void Enter(Field& field, const void* value, const Limits& limits) {
    using Number = std::conditional_t<std::is_integral_v<Field>, std::int32_t, double>;
    // The untyped value is read as a 32-bit integer or a double according to the field, so the
    // control's class has to deliver the matching type.
    const Number entered = *static_cast<const Number*>(value);
    // A NaN fails the comparison and stores the lower limit. With limits 0 and 1, an entered 1.7
    // stores 1 and -0.2 stores 0.
    field = static_cast<Field>(entered >= limits.least ? std::min<Number>(entered, limits.most) : limits.least);
}

/// The host has edited the primary entry's parameter.
void SpreadParameter(const Selection& selection, EntryParameter MeshEntry::*field) {
    const MeshEntry* const primary = selection.Primary();
    for (MeshEntry* entry : selection.Entries()) {
        // The primary is skipped because it already holds the edit and would be copied onto
        // itself.
        if (primary && entry != primary) (entry->*field).CopyFrom(primary->*field);
    }
}

void Write(const ControlRow& control, const Selection& selection, const void* value) {
    // A Parameter of the generator needs no write, as the host edits it through the pointer that
    // FormGet returned. Its lambda is not a template and so is preferred to the generic one for
    // numbers.
    const Overloaded write{
        [](std::monostate) {},
        [](Parameter InstancerData::*) {},
        [&]<class Number>(Number InstancerData::*field) { Enter(selection.generator.*field, value, control.limits); },
        [&](std::int32_t MeshEntry::*field) {
            for (MeshEntry* entry : selection.Entries()) Enter(entry->*field, value, control.limits);
        },
        [&](EntryParameter MeshEntry::*field) { SpreadParameter(selection, field); },
        [&](const FormPopup* popup) { popup->choose(selection, *static_cast<const std::int32_t*>(value)); }};
    std::visit(write, control.field);
}

}  // namespace

InstancerForm::InstancerForm(Selection& selection) : selection_{selection} {
    Panel = BuildForm();
    // Ends construction when the host gave no panel, before any popup is bound to it.
    Required(Panel.Get());
    for (const ControlRow& control : kControls) {
        if (PopupOf(control)) Panel.Bind(control.id, &selection);
    }
}

Form InstancerForm::BuildForm() {
    std::vector<FormRow> rows;
    Hints hints;
    hints.OnChange(Callback<FormChanged>)
        .OnDestroy(Callback<&InstancerForm::FormDestroyed>)
        .Title(Text<"msg_PluginName">)
        .Button(ID::EditNodes, Callback<EditNodes>);
    for (const ControlRow& control : kControls) {
        rows.push_back({control.id, "", control.controlClass, DataType(control)});
        AddHintsOf(control, hints);
    }
    AddLayout(hints);
    // The callbacks run on this very object, so it has to keep its address while the form exists.
    return Form::View(services.forms, rows, hints, this, Callback<&InstancerForm::FormGet>,
                      Callback<&InstancerForm::FormSet>);
}

const void* InstancerForm::FormGet(FormID id) {
    const ControlRow* const control = FindControl(id);
    MeshEntry* const primary = selection_.Primary();
    // Without a primary entry the generator's own settings come back as null too, not just those
    // of the entry.
    if (!control || !primary) return nullptr;

    const InstancerData& generator = selection_.generator;
    // Fields are returned by address, so the host sees the stored value itself. A popup's current
    // number is computed and has no field to point at, which is why it goes through Lend.
    const Overloaded read{
        [](std::monostate) -> const void* { return nullptr; },
        [&](Parameter InstancerData::*field) -> const void* { return (generator.*field).Get(); },
        [&]<class Number>(Number InstancerData::*field) -> const void* { return &(generator.*field); },
        [&](std::int32_t MeshEntry::*field) -> const void* { return &(primary->*field); },
        [&](EntryParameter MeshEntry::*field) -> const void* {
            return FormLive && primary->IsDriven(primary->*field) ? nullptr : (primary->*field).Get();
        },
        [&](const FormPopup* popup) -> const void* { return Lend(popup->current(*primary)); }};
    return std::visit(read, control->field);
}

FormSetResult InstancerForm::FormSet(FormID id, const void* value) {
    InstancerData& generator = selection_.generator;
    const ControlRow* const control = FindControl(id);
    // The value is examined last, once the control is known to exist and to take input. An edit
    // that is passed over is still reported as accepted and leaves the data unchanged.
    if (!control || !control->controlClass || generator.SelectedEntries.empty() || IsNoChoice(value, control->limits)) {
        return FormSetResult::Accepted;
    }

    // Stored first, because the effects below work with the new value.
    Write(*control, selection_, value);
    switch (control->effect) {
        case Effect::None: break;
        case Effect::ShowInTree: TreePaneUpdate(selection_.tree); break;
        case Effect::Rescatter: generator.Reshuffle(); break;
        case Effect::Retype:
            ClampAlignments(selection_);
            generator.ResetPending = true;
            generator.Reshuffle();
            // Comes last so that the form reads its values after the alignments have been clamped.
            Refresh();
    }
    return FormSetResult::Accepted;
}

void InstancerForm::FormChanged(FormPanel* panel, FormID control, FormID /*value*/, FormEvent event) {
    auto* const form = FormInstance<InstancerForm>(panel);
    // Turning a page is not an edit, so it must not set FormLive and thereby blank the driven
    // controls.
    if (!form || IsPageTurn(control)) return;
    form->FormLive = true;
    if (event == FormEvent::Dragged || event == FormEvent::Edited) form->selection_.generator.RequestUpdate();
    // FormLive is already set at this point, so this refresh hides the values that nodes drive.
    if (control == ID::UseNodes) form->Refresh();
}

void InstancerForm::EditNodes(FormPanel* panel) {
    const auto* const form = FormInstance<InstancerForm>(panel);
    // Only the primary entry's nodes are opened, however many entries are selected.
    const MeshEntry* const primary = form ? form->selection_.Primary() : nullptr;
    if (primary && primary->Nodes) primary->Nodes.OpenWindow();
}

}  // namespace satchel::instancer
