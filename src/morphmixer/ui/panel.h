#pragma once

#include <string>

#include "morphmixer/instance.h"
#include "morphmixer/ui/slider_rows.h"
#include "support/panel.h"
#include "support/subscription.h"

namespace satchel::morphmixer {

/// The tree and the buttons in the left third, and the slider rows beside them. Closing only hides it.
struct MixerPanel {
    /// Throws when the host refuses a control.
    MixerPanel(MorphMixerInstance& owner, Panel empty);
    MixerPanel(const MixerPanel&) = delete;
    MixerPanel& operator=(const MixerPanel&) = delete;
    ~MixerPanel();

    MorphMixerInstance& mixer;
    Panel window;
    Control TreeControl;
    Control BorderControl;
    Control NewGroupButton;
    Control RenameButton;
    Control DeleteButton;
    Control OptionsPopup;
    Control ResetGroupButton;
    Control GraphEditorButton;
    Control FilterEdit;
    SliderRows rows;

    Subscription windowState;
    bool PanelOpen = false;
    bool HiddenByWindowState = false;
    std::string optionText;  ///< What the popup was last handed.
};

}  // namespace satchel::morphmixer
