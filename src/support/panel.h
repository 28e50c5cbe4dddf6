#pragma once

#include "host/panels.h"
#include "host/pixels.h"
#include "support/form.h"
#include "support/owned.h"

namespace satchel {

/// A control of a `Panel`, which owns it. One that was default-constructed is false and may only be assigned to.
class Control {
public:
    Control() = default;
    explicit Control(HostControl* control) : control_{control} {}

    explicit operator bool() const { return control_ != nullptr; }
    /// For events, which name their control.
    bool Is(const HostControl* control) const { return control == control_; }

    /// `data` also goes to the callbacks of a popup, a tree or a list. `handler` may be null.
    Control OnEvent(ControlEventFunc handler, void* data) const {
        Put(ControlTag::UserData, {.pointer = data});
        return Put(ControlTag::OnEvent, {.pointer = reinterpret_cast<void*>(handler)});
    }
    Control OnListSelect(ListSelectFunc handler, void* data) const {
        Put(ControlTag::UserData, {.pointer = data});
        return Put(ControlTag::OnListSelect, {.pointer = reinterpret_cast<void*>(handler)});
    }

    std::int32_t Integer() const { return Read(ControlTag::Value).integer; }
    double Number() const { return Read(ControlTag::Value).number; }
    const char* Text() const { return Read(ControlTag::Value).text; }
    void* SelectedNode() const { return Read(ControlTag::Value).pointer; }

    /// The type of the value must be that of the control.
    Control Set(std::int32_t value) const { return Put(ControlTag::Value, {.integer = value}); }
    Control Set(double value) const { return Put(ControlTag::Value, {.number = value}); }
    Control Set(const char* text) const { return Put(ControlTag::Value, {.text = text}); }
    Control SetRange(std::int32_t minimum, std::int32_t maximum) const {
        return Put(ControlTag::Maximum, {.integer = maximum}).Put(ControlTag::Minimum, {.integer = minimum});
    }

    std::int32_t X() const { return Read(ControlTag::X).integer; }
    std::int32_t Y() const { return Read(ControlTag::Y).integer; }
    std::int32_t Width() const { return Read(ControlTag::Width).integer; }
    std::int32_t Height() const { return Read(ControlTag::Height).integer; }
    Control MoveTo(std::int32_t x, std::int32_t y) const {
        return Put(ControlTag::X, {.integer = x}).Put(ControlTag::Y, {.integer = y});
    }
    Control SetWidth(std::int32_t width) const { return Put(ControlTag::Width, {.integer = width}); }
    Control SetHeight(std::int32_t height) const { return Put(ControlTag::Height, {.integer = height}); }

    void Draw(DrawMode mode) const { control_->draw(control_, mode); }
    void Enable(bool enabled) const { Draw(enabled ? DrawMode::Shown : DrawMode::Unavailable); }

private:
    PanelValue Read(ControlTag tag) const { return control_->get(control_, tag); }
    Control Put(ControlTag tag, PanelValue value) const {
        control_->set(control_, tag, value);
        return *this;
    }

    HostControl* control_ = nullptr;
};

/// Those that a panel does not need stay null.
struct PanelCallbacks {
    PanelDrawFunc draw;
    PanelResizeFunc resize;
    PanelCloseFunc close;
    PanelMouseButtonFunc mouseButton;
    PanelMouseMoveFunc mouseMove;
};

/// A classic panel. It is false, and may only be assigned to, closed or redrawn, when it could not be made.
class Panel {
public:
    Panel() = default;
    /// `services` may be null.
    Panel(const PanelServices* services, const char* title);

    HostPanel* Get() const { return panel_.Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void SetCallbacks(const PanelCallbacks& callbacks, void* data) const;
    std::int32_t Integer(PanelTag tag) const { return services_->get(Get(), tag).integer; }
    void Set(PanelTag tag, std::int32_t value) const { services_->set(Get(), tag, {.integer = value}); }

    bool Open(std::int32_t flags) const { return services_->open(Get(), flags) != 0; }
    void Close() const {
        if (panel_) services_->close(Get());
    }
    void Redraw() const {
        if (panel_) services_->draw(Get(), DrawMode::Refresh);
    }

    /// These throw when the host refuses. A label may be null, and a size of 0 leaves the choice to the host.
    Control AddInteger(const char* label) const;
    Control AddNumber(const char* label) const;
    Control AddText(const char* label, std::int32_t characters) const;
    Control AddCheckBox(const char* label) const;
    Control AddButton(const char* label) const;
    Control AddButton(const char* label, std::int32_t width) const;
    Control AddToggleButton(const char* label, std::int32_t width) const;
    Control AddSlider(std::int32_t length, std::int32_t minimum, std::int32_t maximum) const;
    Control AddVerticalSlider(std::int32_t length, std::int32_t minimum, std::int32_t maximum) const;
    /// `choices` ends with null.
    Control AddPopup(const char* const* choices) const;
    Control AddPopup(std::int32_t width, ItemCountFunc count, ItemNameFunc name) const;
    Control AddBorder(const char* label, std::int32_t width) const;
    Control AddTree(const char* label, const TreeControlCallbacks& callbacks) const;
    Control AddList(std::int32_t width, std::int32_t rows, ItemCountFunc count, ListCellFunc cell,
                    ListColumnWidthFunc columnWidth) const;
    /// The panel takes the form over.
    Control AddForm(Form form) const;

    void Fill(PanelColor color, PixelBox box) const {
        services_->drawing->fill(Get(), color, box.x, box.y, box.width, box.height);
    }
    void Fill(DisplayColor color, PixelBox box) const {
        services_->drawing->fillRGB(Get(), color, box.x, box.y, box.width, box.height);
    }
    void DrawBorder(std::int32_t indent, PixelBox box) const {
        services_->drawing->border(Get(), indent, box.x, box.y, box.width, box.height);
    }
    void DrawText(const char* text, PanelColor color, std::int32_t x, std::int32_t y) const {
        services_->drawing->text(Get(), text, color, x, y);
    }
    float TextWidth(const char* text) const { return services_->drawing->textWidth(Get(), text); }

private:
    Control Add(const char* type, const ControlDescription& description, const char* label = nullptr) const;

    const PanelServices* services_ = nullptr;
    Owned<HostPanel> panel_;
};

}  // namespace satchel
