#include "standin/ui/forms.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "standin/core/lists.h"
#include "standin/core/services.h"
#include "standin/scene/parameters.h"
#include "standin/ui/display.h"
#include "standin/ui/form_hints.h"
#include "standin/ui/prompts.h"

namespace standin {
namespace {

enum class ValueKind { Integer, Number, Text, Parameter };

ValueKind KindOf(const FormElement& element) {
    const std::string& type = element.dataType.empty() ? element.controlClass : element.dataType;
    if (type.ends_with("-env")) return ValueKind::Parameter;
    if (type.starts_with('i') || type == "axis") return ValueKind::Integer;
    return type.starts_with('s') ? ValueKind::Text : ValueKind::Number;
}

double WithinLimits(const FormElement& control, double value) {
    const double unit = control.controlClass.starts_with("angle") ? std::numbers::pi / 180 : 1;
    if (control.clampsBelow && control.minimum) value = std::max(value, *control.minimum * unit);
    if (control.clampsAbove && control.maximum) value = std::min(value, *control.maximum * unit);
    return value;
}

const void* Shows(const FormPanel& form, FormID id, ValueKind kind) {
    const void* const value = KindOf(form.elements.at(id)) == kind ? form.Read(id) : nullptr;
    if (!value) throw std::logic_error{"Control " + std::to_string(id) + " shows no such value"};
    return value;
}

constexpr Prompt<std::function<bool(FormPanel&)>> kDialog{"dialog"};

FormPanel* Create(FormKind kind, const FormEntry* controls) {
    auto* const form = HandOut<FormPanel>();
    if (!form) return nullptr;
    form->kind = kind;
    for (; controls && controls->id != 0; ++controls) {
        AddControl(*form, controls->id, controls->type).label = Shown(controls->label);
    }
    return form;
}

void Destroy(FormPanel* form) {
    if (TakeBack(form) && form->onDestroy) form->onDestroy(form->elements[0].data);
}

void Describe(FormPanel* form, const FormEntry* data, FormGetFunc get, FormSetFunc set) {
    if (!Alive(form)) return;
    for (; data && data->id != 0; ++data) form->elements[data->id].dataType = data->type;
    form->get = get;
    form->set = set;
}

void SetValue(FormPanel* form, FormID id, const void* value) {
    if (!Alive(form)) return;
    FormElement& element = form->elements[id];
    switch (KindOf(element)) {
        case ValueKind::Integer: element.held = *static_cast<const std::int32_t*>(value); break;
        case ValueKind::Number: element.held = *static_cast<const double*>(value); break;
        case ValueKind::Text: element.held = std::string{static_cast<const char*>(value)}; break;
        case ValueKind::Parameter: Violation("a dialog cannot hold a parameter");
    }
}

const void* HeldValue(const FormElement& element) {
    static constexpr double kNoNumber = 0;
    if (const auto* text = std::get_if<std::string>(&element.held)) return text->c_str();
    if (const auto* number = std::get_if<double>(&element.held)) return number;
    switch (KindOf(element)) {
        case ValueKind::Integer: return std::get_if<std::int32_t>(&element.held);
        case ValueKind::Number: return &kNoNumber;
        case ValueKind::Text: return "";
        default: return nullptr;
    }
}

bool Post(FormPanel* form) {
    if (!Alive(form)) return false;
    const auto answer = kDialog.Ask();
    return answer && (*answer)(*form);
}

constexpr FormFuncs kFormFuncs{
    .create = Create,
    .destroy = Destroy,
    .describe = Describe,
    .hint =
        [](FormPanel* form, FormID, const HintWord* hints) {
            if (Alive(form)) ApplyHints(*form, hints);
        },
    .data = [](FormPanel* form, FormID id) { return Alive(form) ? form->elements[id].data : nullptr; },
    .setData =
        [](FormPanel* form, FormID id, void* data) {
            if (Alive(form)) form->elements[id].data = data;
        },
    .value = [](FormPanel* form, FormID id) { return Alive(form) ? form->Read(id) : nullptr; },
    .setValue = SetValue,
    .setInstance = SetProperty<&FormPanel::instance>,
    .refresh = [](FormPanel* form) { Alive(form); },
    .post = Post};

const Offer formFuncs{kFormFuncs, Needs::Interface};

}  // namespace

void OnNextDialog(std::function<bool(FormPanel&)> answer) { kDialog.OnNext(std::move(answer)); }

}  // namespace standin

using namespace standin;

std::vector<FormID> FormPanel::VisibleControls() const {
    std::vector<FormID> visible = controls;
    std::erase_if(visible, [this](FormID id) { return !IsVisible(id); });
    return visible;
}

bool FormPanel::IsVisible(FormID id) const {
    const FormID above = elements.at(id).container;
    if (above == 0) return true;
    const FormElement& container = elements.at(above);
    if (container.selector != 0) {
        const auto place = std::ranges::find(container.members, id) - container.members.begin();
        if (!HasValue(container.selector) || Integer(container.selector) != place) return false;
    }
    return IsVisible(above);
}

bool FormPanel::IsEnabled(FormID id) const {
    const FormElement& element = elements.at(id);
    const auto enables = [this](const FormElement::EnableRule& rule) {
        if (!HasValue(rule.controller)) return false;
        const auto value = static_cast<std::size_t>(Integer(rule.controller));
        return value < rule.map.size() && rule.map[value] != 0;
    };
    return std::ranges::all_of(element.enableRules, enables) &&
           (element.container == 0 || IsEnabled(element.container));
}

std::vector<std::string> FormPanel::Choices(FormID id) const {
    const FormElement& control = elements.at(id);
    return control.count ? ShownList(control.count, control.name, control.data) : control.choices;
}

std::int32_t FormPanel::Integer(FormID id) const {
    return *static_cast<const std::int32_t*>(Shows(*this, id, ValueKind::Integer));
}

double FormPanel::Number(FormID id) const { return *static_cast<const double*>(Shows(*this, id, ValueKind::Number)); }

std::string FormPanel::Text(FormID id) const { return static_cast<const char*>(Shows(*this, id, ValueKind::Text)); }

VParm& FormPanel::Parameter(FormID id) const {
    return *static_cast<VParm*>(const_cast<void*>(Shows(*this, id, ValueKind::Parameter)));
}

void FormPanel::Set(FormID id, double value) {
    const FormElement& control = elements.at(id);
    if (KindOf(control) == ValueKind::Parameter) return Set(id, Vec{value, value, value});
    if (!CanWork(id)) return;
    value = WithinLimits(control, value);
    if (KindOf(control) == ValueKind::Number) return Write(id, &value);
    const auto whole = static_cast<std::int32_t>(value);
    Write(id, &whole);
}

void FormPanel::Set(FormID id, Vec value) {
    if (!CanWork(id)) return;
    const FormElement& control = elements.at(id);
    VParm& parameter = Parameter(id);
    parameter.Edit({WithinLimits(control, value.x), WithinLimits(control, value.y), WithinLimits(control, value.z)});
    Write(id, &parameter);
}

void FormPanel::Set(FormID id, const std::string& text) {
    if (CanWork(id)) Write(id, text.c_str());
}

void FormPanel::Choose(FormID id, std::string_view choice) { Set(id, PlaceOfText(Choices(id), "choice", choice)); }

void FormPanel::Press(FormID id) {
    const FormButtonFunc press = elements.at(id).press;
    if (!press) return Violation("a button has no function");
    if (CanWork(id)) press(this, id);
}

void FormPanel::Close() { Destroy(this); }

const void* FormPanel::Read(FormID id) const {
    if (!Alive(this)) return nullptr;
    if (kind == FormKind::Dialog) return HeldValue(elements.at(id));
    return get ? get(instance, id) : nullptr;
}

void FormPanel::Write(FormID id, const void* value) {
    if (kind == FormKind::Dialog) {
        SetValue(this, id, value);
    } else if (!set || set(instance, id, value) == FormSetResult::Refused) {
        return;
    }
    // The setter may have destroyed the form.
    if (onChange && !IsReleased()) onChange(this, id, id, FormEvent::Edited);
}

bool FormPanel::CanWork(FormID id) const {
    if (!Alive(this)) return false;
    if (!elements.at(id).controlClass.empty() && IsVisible(id) && IsEnabled(id)) return true;
    Violation("the user cannot reach control " + std::to_string(id));
    return false;
}
