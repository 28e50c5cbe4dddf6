#pragma once

#include <map>

#include "standin/ui/windows.h"

/// Its functions are what a user sees and does. Naming a button or an item that does not show throws.
struct st_IComp : standin::Tracked {
    static constexpr const char* kKind = "component";

    struct Button {
        std::string label;
        ButtonMode mode = ButtonMode::Plain;
    };

    void Press(std::string_view button);
    void Type(std::string entered);
    void ScrollTo(std::int32_t position);

    std::vector<std::string> Items() const;
    std::vector<std::string> SubmenuItems(std::string_view item) const;
    void Choose(std::string_view item);
    void Choose(std::string_view item, std::string_view submenuItem);

    /// Sends any event, also one that no user could cause.
    void Send(ComponentEvent event, std::int32_t value);

    st_WinPane* pane = nullptr;
    ComponentKind kind{};
    std::string label;
    PixelBox box{};
    void* data = nullptr;
    ComponentEventFunc onEvent = nullptr;
    std::map<ComponentInteger, std::int32_t> integers{{ComponentInteger::SubmenuChoice, -1}};

    std::string text;
    PopupSource popup{};
    bool tracks = false;
    Orientation orientation = Orientation::Horizontal;
    std::vector<Button> buttons;
};

namespace standin {

/// Sees a menu's items and which is marked, and says which to choose, or -1.
using MenuAnswer = std::function<std::int32_t(const std::vector<std::string>& items, std::int32_t current)>;
/// Queues what the user does with the next menu that is shown on its own.
void OnNextMenu(MenuAnswer answer);

}  // namespace standin
