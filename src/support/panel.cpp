#include "support/panel.h"

namespace satchel {

Panel::Panel(const PanelServices* services, const char* title) : services_{services} {
    if (services) panel_ = {services->create(title, services), services->destroy};
}

void Panel::SetCallbacks(const PanelCallbacks& callbacks, void* data) const {
    const auto install = [this](PanelTag tag, auto callback) {
        if (callback) services_->set(Get(), tag, {.pointer = reinterpret_cast<void*>(callback)});
    };
    install(PanelTag::UserData, data);
    install(PanelTag::OnDraw, callbacks.draw);
    install(PanelTag::OnResize, callbacks.resize);
    install(PanelTag::OnClose, callbacks.close);
    install(PanelTag::OnMouseButton, callbacks.mouseButton);
    install(PanelTag::OnMouseMove, callbacks.mouseMove);
}

Control Panel::Add(const char* type, const ControlDescription& description, const char* label) const {
    return Control{Required(services_->addControl(Get(), type, &description, label))};
}

Control Panel::AddInteger(const char* label) const { return Add("NumControl", {ControlKind::Integer}, label); }

Control Panel::AddNumber(const char* label) const { return Add("FloatControl", {ControlKind::Number}, label); }

Control Panel::AddText(const char* label, std::int32_t characters) const {
    return Add("EditControl", {ControlKind::Text, characters}, label);
}

Control Panel::AddCheckBox(const char* label) const { return Add("BoolControl", {ControlKind::Boolean}, label); }

Control Panel::AddButton(const char* label) const { return Add("ButtonControl", {ControlKind::Integer}, label); }

Control Panel::AddButton(const char* label, std::int32_t width) const {
    return Add("ButtonControl", {ControlKind::Area, width}, label);
}

Control Panel::AddToggleButton(const char* label, std::int32_t width) const {
    return Add("BoolButtonControl", {ControlKind::Area, width}, label);
}

Control Panel::AddSlider(std::int32_t length, std::int32_t minimum, std::int32_t maximum) const {
    return Add("HSlideControl", {.kind = ControlKind::Slider, .width = length, .minimum = minimum, .maximum = maximum});
}

Control Panel::AddVerticalSlider(std::int32_t length, std::int32_t minimum, std::int32_t maximum) const {
    return Add("VSlideControl", {.kind = ControlKind::Slider, .width = length, .minimum = minimum, .maximum = maximum});
}

Control Panel::AddPopup(const char* const* choices) const {
    return Add("PopupControl", {.kind = ControlKind::Choice, .choices = choices});
}

Control Panel::AddPopup(std::int32_t width, ItemCountFunc count, ItemNameFunc name) const {
    return Add("CustomPopupControl", {.kind = ControlKind::LiveChoice, .width = width, .count = count, .name = name});
}

Control Panel::AddBorder(const char* label, std::int32_t width) const {
    return Add("BorderControl", {ControlKind::Area, width}, label);
}

Control Panel::AddTree(const char* label, const TreeControlCallbacks& callbacks) const {
    return Add("TreeControl", {.kind = ControlKind::Tree, .tree = callbacks}, label);
}

Control Panel::AddList(std::int32_t width, std::int32_t rows, ItemCountFunc count, ListCellFunc cell,
                       ListColumnWidthFunc columnWidth) const {
    const ControlDescription list{.kind = ControlKind::ColumnList,
                                  .width = width,
                                  .height = rows,
                                  .count = count,
                                  .cell = cell,
                                  .columnWidth = columnWidth};
    return Add("MultiListBoxControl", list, "");
}

Control Panel::AddForm(Form form) const {
    const Control control = Add("XPanelControl", {.kind = ControlKind::Form, .form = Required(form.Get())}, "");
    form.Forget();
    return control;
}

}  // namespace satchel
