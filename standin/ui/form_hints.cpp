#include "standin/ui/form_hints.h"

#include <algorithm>
#include <span>

#include "standin/ui/display.h"

namespace standin {
namespace {

struct Hint {
    HintTag tag;
    std::span<const HintWord> arguments;
    std::vector<FormID> list;

    FormID ID(std::size_t index) const { return static_cast<FormID>(arguments[index]); }
    template <class Pointer>
    Pointer As(std::size_t index) const {
        return reinterpret_cast<Pointer>(arguments[index]);
    }
    std::string Text(std::size_t index) const { return Shown(As<const char*>(index)); }
};

Hint ReadHint(const HintWord*& word) {
    constexpr HintWord kArgumentCount = 0x7f;
    constexpr HintWord kHasList = 0x80;

    const HintWord tag = *word++;
    Hint hint{static_cast<HintTag>(tag), {word, static_cast<std::size_t>(tag & kArgumentCount)}, {}};
    word += hint.arguments.size();
    if ((tag & kHasList) != 0) {
        while (const HintWord id = *word++) hint.list.push_back(static_cast<FormID>(id));
    }
    return hint;
}

void Contain(FormPanel& form, const Hint& hint) {
    form.elements[hint.ID(0)].members = hint.list;
    for (const FormID member : hint.list) form.elements[member].container = hint.ID(0);
}

void AddEnableRule(FormPanel& form, const Hint& hint) {
    FormElement::EnableRule rule{hint.ID(0), {}};
    for (const auto* flag = hint.As<const std::int32_t*>(3); *flag != kEnableMapEnd; ++flag) rule.map.push_back(*flag);
    form.elements.try_emplace(rule.controller);
    for (const FormID id : hint.list) form.elements[id].enableRules.push_back(rule);
}

void ApplyToElement(FormElement& element, const Hint& hint) {
    switch (hint.tag) {
        case HintTag::Label: element.label = hint.Text(1); break;
        case HintTag::Minimum: element.minimum = static_cast<double>(hint.arguments[1]); break;
        case HintTag::Maximum: element.maximum = static_cast<double>(hint.arguments[1]); break;
        case HintTag::Clamp:
            element.clampsBelow = hint.arguments[1] != 0;
            element.clampsAbove = hint.arguments[2] != 0;
            break;
        case HintTag::Choices:
            for (const auto* text = hint.As<const char* const*>(1); *text; ++text) {
                element.choices.push_back(Shown(*text));
            }
            break;
        case HintTag::Button: element.press = hint.As<FormButtonFunc>(1); break;
        case HintTag::Popup:
            element.count = hint.As<FormCountFunc>(1);
            element.name = hint.As<FormNameFunc>(2);
            break;
        case HintTag::Sheet: element.sheet = hint.As<const SheetCallbacks*>(1); break;
        case HintTag::SheetColumns: element.sheetColumns = static_cast<std::int32_t>(hint.arguments[1]); break;
        case HintTag::FileRequest:
            element.fileRequest = {static_cast<FileRequestKind>(hint.arguments[1]), hint.Text(2), hint.Text(3)};
            break;
        default: Violation("unknown hint " + std::to_string(static_cast<std::uint32_t>(hint.tag)));
    }
}

/// Answers the ID that the hint makes a container, if any.
FormID Apply(FormPanel& form, const Hint& hint) {
    switch (hint.tag) {
        case HintTag::OnChange: form.onChange = hint.As<FormChangeFunc>(0); break;
        case HintTag::OnDestroy: form.onDestroy = hint.As<FormDestroyFunc>(0); break;
        case HintTag::AddControl: AddControl(form, hint.ID(0), hint.As<const char*>(1)); break;
        case HintTag::Enable: AddEnableRule(form, hint); break;
        case HintTag::Stack: form.elements[hint.ID(0)].selector = hint.ID(1); [[fallthrough]];
        case HintTag::Group:
        case HintTag::Tabs: Contain(form, hint); return hint.ID(0);
        // This host reads every value afresh and lays nothing out.
        case HintTag::Refreshes:
        case HintTag::SheetRows:
        case HintTag::SheetWidth:
        case HintTag::SameRow:
        case HintTag::AlignLeft:
        case HintTag::DividerAfter: break;
        default: ApplyToElement(form.elements[hint.arguments.empty() ? 0 : hint.ID(0)], hint);
    }
    return 0;
}

}  // namespace

FormElement& AddControl(FormPanel& form, FormID id, const char* controlClass) {
    FormElement& control = form.elements[id];
    if (!control.controlClass.empty()) Violation("control " + std::to_string(id) + " was added twice");
    control.controlClass = controlClass;
    form.controls.push_back(id);
    return control;
}

void ApplyHints(FormPanel& form, const HintWord* hints) {
    std::vector<FormID> containers{0};
    while (*hints != 0) containers.push_back(Apply(form, ReadHint(hints)));

    for (const auto& [id, element] : form.elements) {
        const bool known = !element.controlClass.empty() || !element.dataType.empty() ||
                           std::ranges::find(containers, id) != containers.end();
        if (!known) Violation("a hint names " + std::to_string(id) + ", which the form lacks");
    }
}

}  // namespace standin
