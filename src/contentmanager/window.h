#pragma once

#include "contentmanager/context.h"
#include "support/window.h"

namespace satchel::contentmanager {

/// The modal window in which the user gives every file a destination.
class ContentWindow {
public:
    /// Builds the window without opening it. Throws when the host refuses.
    explicit ContentWindow(ConManContext& context);
    ContentWindow(const ContentWindow&) = delete;
    ContentWindow& operator=(const ContentWindow&) = delete;

    /// Opens the window and takes input until the user has decided. Answers true for Ok. The window stays open.
    bool Run();
    void ShowBusy(bool busy) { WObjSetBusy(window_.Get(), busy); }

private:
    void ContentKeyEvent(std::uint32_t key);
    void ContentWindowEvent(st_WindowObj*, WindowEvent event);
    std::int32_t ContentDialogEvent(st_IComp* component, ComponentEvent event, std::int32_t button);

    void Arrange();
    bool PointerIsInTree() const;

    void OnOk();
    void OnOptions();
    void OnSetPath();

    ConManContext& context_;
    Window window_;
    st_WinPane* tree_ = nullptr;
    st_WinPane* scrollerPane_ = nullptr;
    st_IComp* horizontalScroller_ = nullptr;
    st_IComp* verticalScroller_ = nullptr;
    st_IComp* buttons_ = nullptr;
    bool done_ = false;
    bool confirmed_ = false;
};

}  // namespace satchel::contentmanager
