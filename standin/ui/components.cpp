#include "standin/ui/components.h"

#include <algorithm>

#include "standin/core/lists.h"
#include "standin/core/memory.h"
#include "standin/ui/display.h"
#include "standin/ui/prompts.h"

struct st_PopupControl : standin::Tracked {
    static constexpr const char* kKind = "menu";

    PopupSource source{};
};

namespace standin {
namespace {

/// A dialog component keeps its buttons in a column on its right.
constexpr std::int32_t kButtonColumnWidth = 112;

constexpr Prompt<MenuAnswer> kMenu{"menu"};

std::vector<std::string> ItemsOf(const PopupSource& source) {
    return ShownList(source.count, source.name, source.data);
}

st_IComp::Button* ButtonOf(st_IComp* dialog, std::int32_t index) {
    if (!Alive(dialog)) return nullptr;
    if (index >= 0 && index < std::ssize(dialog->buttons)) return &dialog->buttons[index];
    Violation("a dialog has no button " + std::to_string(index));
    return nullptr;
}

}  // namespace

void OnNextMenu(MenuAnswer answer) { kMenu.OnNext(std::move(answer)); }

}  // namespace standin

using namespace standin;

void st_IComp::Press(std::string_view button) {
    Send(ComponentEvent::Pressed, PlaceOfText(buttons, "button", button, &Button::label));
}

void st_IComp::Type(std::string entered) {
    text = std::move(entered);
    Send(ComponentEvent::Changed, 0);
}

void st_IComp::ScrollTo(std::int32_t position) {
    if (tracks) Send(ComponentEvent::Tracking, position);
    Send(ComponentEvent::Changed, position);
}

std::vector<std::string> st_IComp::Items() const { return ItemsOf(popup); }

std::vector<std::string> st_IComp::SubmenuItems(std::string_view item) const {
    const PopupSource* const submenu =
        popup.submenu ? popup.submenu(popup.data, PlaceOfText(Items(), "item", item)) : nullptr;
    return submenu ? ItemsOf(*submenu) : std::vector<std::string>{};
}

void st_IComp::Choose(std::string_view item) { Send(ComponentEvent::Changed, PlaceOfText(Items(), "item", item)); }

void st_IComp::Choose(std::string_view item, std::string_view submenuItem) {
    integers[ComponentInteger::SubmenuChoice] = PlaceOfText(SubmenuItems(item), "item", submenuItem);
    Choose(item);
    integers[ComponentInteger::SubmenuChoice] = -1;
}

void st_IComp::Send(ComponentEvent event, std::int32_t value) {
    const ComponentEventFunc receive = onEvent ? onEvent : pane->onEvent;
    if (pane->window->CanWork() && receive) receive(data ? data : pane->data, this, event, value);
}

st_WinPane* WPaneCreateComp() { return OrFail(HandOut<st_WinPane>()); }

void WPaneCompEventFunc(st_WinPane* pane, ComponentEventFunc call) { SetProperty<&st_WinPane::onEvent>(pane, call); }

st_IComp* WPaneCompAdd(st_WinPane* pane, ComponentKind kind, const char* label) {
    st_IComp* const component = Alive(pane) ? OrFail(HandOut<st_IComp>()) : nullptr;
    if (!component) return nullptr;
    component->pane = pane;
    component->kind = kind;
    component->label = Shown(label);
    return pane->components.emplace_back(component);
}

void ICompSetEventFunc(st_IComp* component, ComponentEventFunc call) {
    SetProperty<&st_IComp::onEvent>(component, call);
}

void ICompSetUserData(st_IComp* component, void* data) { SetProperty<&st_IComp::data>(component, data); }
void ICompSetBox(st_IComp* component, PixelBox box) { SetProperty<&st_IComp::box>(component, box); }
void ICompSetText(st_IComp* component, const char* text) { SetProperty<&st_IComp::text>(component, text); }
const char* ICompGetText(st_IComp* component) { return Alive(component) ? component->text.c_str() : ""; }
void ICompSetTrack(st_IComp* component, bool on) { SetProperty<&st_IComp::tracks>(component, on); }
void ICompSetOrientation(st_IComp* component, Orientation way) { SetProperty<&st_IComp::orientation>(component, way); }

void ICompSetInteger(st_IComp* component, ComponentInteger which, std::int32_t value) {
    if (Alive(component)) component->integers[which] = value;
}

std::int32_t ICompGetInteger(st_IComp* component, ComponentInteger which) {
    return Alive(component) ? component->integers[which] : 0;
}

void ICompSetPopup(st_IComp* component, const PopupSource* source) {
    SetProperty<&st_IComp::popup>(component, *source);
}

void ICompDLGSetButtons(st_IComp* dialog, DialogButtons buttons) {
    const auto count = buttons == DialogButtons::Ok      ? 1
                       : buttons == DialogButtons::YesNo ? 2
                                                         : static_cast<std::size_t>(buttons);
    if (Alive(dialog)) dialog->buttons.resize(count);
}

void ICompDLGSetItemLabel(st_IComp* dialog, std::int32_t index, const char* label) {
    if (auto* const button = ButtonOf(dialog, index)) button->label = Shown(label);
}

void ICompDLGSetItemMode(st_IComp* dialog, std::int32_t index, ButtonMode mode) {
    if (auto* const button = ButtonOf(dialog, index)) button->mode = mode;
}

void ICompDLGSetRegion(st_IComp* dialog, std::int32_t width, std::int32_t height) {
    ICompSetBox(dialog, {0, 0, width + kButtonColumnWidth, height});
}

PixelBox ICompContainerRegion(st_IComp* dialog) {
    if (!Alive(dialog)) return {};
    PixelBox region = dialog->box;
    region.width -= kButtonColumnWidth;
    return region;
}

void ICompDLGDualKey(st_IComp* dialog, std::uint32_t key) {
    key &= KeyCodeMask;
    if (!Alive(dialog) || (key != KeyReturn && key != KeyEnter && key != KeyEscape)) return;
    const ButtonMode mode = key == KeyEscape ? ButtonMode::Cancel : ButtonMode::Default;
    const auto button = std::ranges::find(dialog->buttons, mode, &st_IComp::Button::mode);
    if (button != dialog->buttons.end()) dialog->Press(button->label);
}

st_PopupControl* PUCCreate(const PopupSource* source) {
    st_PopupControl* const menu = OrFail(HandOut<st_PopupControl>());
    if (menu) menu->source = *source;
    return menu;
}

void PUCDestroy(st_PopupControl* menu) { TakeBack(menu); }

std::int32_t PUCTrack(st_PopupControl* menu, st_WindowObj* window, std::int32_t current) {
    if (!Alive(menu) || !Alive(window)) return -1;
    const auto answer = kMenu.Ask();
    return answer ? (*answer)(ItemsOf(menu->source), current) : -1;
}
