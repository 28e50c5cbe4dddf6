#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/panels.h"
#include "standin/core/ledger.h"
#include "standin/ui/canvas.h"
#include "standin/ui/panel_controls.h"

/// Its functions are what a user sees and does. Working a panel that is closed is a violation.
struct HostPanel : standin::Tracked {
    static constexpr const char* kKind = "classic panel";

    /// The control with that label, or of that type such as "HSlideControl"; of several, the one with that number in
    /// the order in which they were added. Throws when there is none.
    standin::PanelControl& Control(std::string_view labelOrType, int number = 0) const;
    /// A tag that holds an integer; 0 when it was never set.
    std::int32_t Integer(PanelTag tag) const;
    /// The texts that the plug-in has drawn and that still show.
    std::vector<std::string> Texts() const;
    /// What the plug-in has drawn, with the controls on top.
    standin::Picture Screenshot() const;

    /// Within the panel's limits.
    void Resize(int width, int height);
    void Redraw(DrawMode mode = DrawMode::Refresh);
    void Close();
    /// Holds down the keys of `PanelTag::Qualifiers` until the next call.
    void HoldKeys(std::int32_t qualifiers) { tags[PanelTag::Qualifiers].integer = qualifiers; }
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);

    bool CanWork() const;

    std::string title;  ///< As the user reads it.
    std::map<PanelTag, PanelValue> tags;
    std::vector<standin::PanelControl*> controls;
    /// Blank when the panel opens or changes its size; otherwise what was drawn stays until it is drawn over.
    standin::Canvas canvas;
    bool isOpen = false;
    int redraws = 0;
};

namespace standin {

/// The panels that exist, open or not, oldest first.
std::vector<HostPanel*> Panels();
/// The open panel whose title begins so; of several the newest. Throws when there is none.
HostPanel& OpenedPanel(std::string_view title = {});

}  // namespace standin
