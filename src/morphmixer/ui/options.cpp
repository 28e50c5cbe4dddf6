/*
 * Runs the options popup from one table that holds each entry's text and what choosing it does.
 * Names are made afresh on each request, because the checkmark follows the mixer's current view. A
 * choice runs the entry's action or toggles its view, and then the popup goes back to entry 0,
 * which only carries its name.
 */
#include "morphmixer/ui/options.h"

#include <optional>
#include <string>

#include "morphmixer/files.h"
#include "morphmixer/instance.h"
#include "morphmixer/services.h"
#include "morphmixer/texts.h"
#include "support/form.h"
#include "support/lists.h"

namespace satchel::morphmixer {
namespace {

/// Answers whether the form could be made. The range changes only if the user confirms it.
bool AskSliderRange(float& low, float& high) {
    constexpr FormID kLow = 0x8002;
    constexpr FormID kHigh = 0x8003;
    constexpr FormRow kRows[] = {{kLow, "Low", "float", "float"}, {kHigh, "High", "float", "float"}};

    Form form = Form::Dialog(services.forms, kRows, Hints{}.Title(Text<"Morph Mixer Slider Range">));
    if (!form) return false;
    form.Set(kLow, double{low});
    form.Set(kHigh, double{high});
    if (form.Post()) {
        low = static_cast<float>(form.Number(kLow));
        high = static_cast<float>(form.Number(kHigh));
    }
    return true;
}

void SetSliderRange(MixerPanel& panel) {
    PanelSettings& settings = panel.mixer.settings;
    // The arguments are references into the settings, so a confirmed range is already stored when
    // the rows apply it. The rows also apply the unchanged range after a cancel, as the answer
    // tells only whether there was a form.
    if (AskSliderRange(settings.SliderLow, settings.SliderHigh)) panel.rows.ApplySliderRange();
}

// As a template, this turns each file function into a plain function of the type that
// `Option::act` holds.
template <auto SaveFile>
void Save(MixerPanel& panel) {
    SaveFile(panel.mixer);
}

template <auto LoadFile>
void Load(MixerPanel& panel) {
    LoadFile(panel.mixer);
    panel.rows.FillRows();
    panel.window.Redraw();
}

void ToggleView(MixerPanel& panel, ViewMode view) {
    // Choosing the view already in use returns to `Normal`: picking `ActiveOnly` twice turns it
    // on, then off.
    panel.mixer.view = panel.mixer.view == view ? ViewMode::Normal : view;
    panel.rows.RebuildRows();
}

/// With `dashes`, a heading. With `act` or `view`, something to choose. With none, the popup's own name.
struct Option {
    const char* text;
    std::size_t dashes = 0;
    void (*act)(MixerPanel&) = nullptr;
    std::optional<ViewMode> view{};
};

// The popup's name must stay first, since both the fallback in `OptionAt` and the reset in
// `OptionsSelected` rely on entry 0.
constexpr Option kOptions[] = {
    {.text = Text<"Options">},
    {.text = Text<"File I/O">, .dashes = 26},
    {.text = Text<"Save Grouping Data">, .act = Save<SaveGroupingFile>},
    {.text = Text<"Load Grouping Data">, .act = Load<LoadGroupingFile>},
    {.text = Text<"Save Blendform Mix">, .act = Save<SaveAnimationFile>},
    {.text = Text<"Load Blendform Mix">, .act = Load<LoadAnimationFile>},
    {.text = Text<"View Mode">, .dashes = 20},
    {.text = Text<"Normal">, .view = ViewMode::Normal},
    {.text = Text<"Display all morphs as one group">, .view = ViewMode::AllAsOne},
    {.text = Text<"Display Active Morphs Only">, .view = ViewMode::ActiveOnly},
    {.text = Text<"Other">, .dashes = 29},
    {.text = Text<"Set Slider Range">, .act = SetSliderRange},
};

// An index out of range gets entry 0, which has neither action nor view, so choosing it does
// nothing.
const Option& OptionAt(std::int32_t index) { return kOptions[IsIndexInto(kOptions, index) ? index : 0]; }

std::string TextOf(const Option& option, ViewMode view) {
    if (option.dashes != 0) return Format("  --%s", option.text).append(option.dashes, '-');
    // An entry without a view never equals the current one, so actions get no checkmark.
    if (option.view == view) return Format("%s %s", Icon<"MIMG_CHECKMARK">, option.text);
    return option.act || option.view ? Format("    %s", option.text) : option.text;
}

}  // namespace

std::int32_t OptionsItemCount() { return CountOf(kOptions); }

const char* OptionsItemName(MixerPanel* panel, std::int32_t index) {
    // Kept in the panel because the caller gets a bare pointer, and a local string would be gone
    // on return.
    panel->optionText = TextOf(OptionAt(index), panel->mixer.view);
    return panel->optionText.c_str();
}

void OptionsSelected(MixerPanel& panel) {
    const Option& option = OptionAt(panel.OptionsPopup.Integer());
    if (option.act) option.act(panel);
    if (option.view) ToggleView(panel, *option.view);
    // Headings come this way too, and do nothing but this reset. The chosen view is not lost by
    // it, as the mixer holds that.
    panel.OptionsPopup.Set(0);
}

}  // namespace satchel::morphmixer
