#pragma once

#include <array>
#include <vector>

#include "morphmixer/instance.h"
#include "morphmixer/morph_table.h"
#include "support/panel.h"

namespace satchel::morphmixer {

inline constexpr std::int32_t kPanelMargin = 4;

struct PanelArea {
    static PanelArea Of(const Panel& window);

    std::int32_t width;
    std::int32_t height;
    std::int32_t column;  ///< Where the left third ends and the rows begin.
};

struct SliderRow {
    /// As they lie, from right to left.
    std::array<Control, 6> Controls() const {
        return {EnvelopeToggle, NextKeyButton, KeyToggle, PreviousKeyButton, ValueEdit, Slider};
    }

    Control Slider;
    Control ValueEdit;
    Control PreviousKeyButton;
    Control KeyToggle;
    Control NextKeyButton;
    Control EnvelopeToggle;
    std::int32_t MorphIndex = kNone;
    float ShownWeight = 0;
};

/// The right part of the panel: a window of rows onto the morphs that the view lists.
class SliderRows {
public:
    /// Adds the scroll slider and the rows to the window. Throws when the host refuses a control.
    SliderRows(MorphMixerInstance& mixer, const Panel& window);
    SliderRows(const SliderRows&) = delete;
    SliderRows& operator=(const SliderRows&) = delete;

    /// Lists the morphs from the top, with their activity looked at afresh, and redraws.
    void RebuildRows();
    /// These list the morphs without redrawing: from where the scroll slider stands, or from that listed morph.
    void FillRows() { FillRowsFrom(ScrollSlider.Integer()); }
    void FillRowsFrom(std::int32_t first);
    void ClearRows();

    void RefreshRowsAtNewTime();
    void NoteWeightsAsShown();
    void ApplySliderRange() const;

    void Arrange();
    void Draw();

    /// While it is set, the panel does not repaint the rows under the slider.
    bool SliderDragging = false;

private:
    static constexpr std::int32_t kRowCount = 200;

    using RowAction = void (SliderRows::*)(SliderRow&, MorphEntry&);
    template <RowAction Act>
    static void RowEvent(HostControl* sender, SliderRows* self);
    template <RowAction Act>
    Control Bind(Control control);

    void ScrollRows();
    void SliderMoved(SliderRow& row, MorphEntry& morph);
    void ValueEdited(SliderRow& row, MorphEntry& morph);
    void KeyToggled(SliderRow& row, MorphEntry& morph);
    void EnvelopePressed(SliderRow&, MorphEntry& morph);
    void PreviousKeyPressed(SliderRow&, MorphEntry& morph);
    void NextKeyPressed(SliderRow&, MorphEntry& morph);

    bool IsHeld(std::int32_t qualifier) const { return (window_.Integer(PanelTag::Qualifiers) & qualifier) != 0; }
    bool Scrolls() const { return mixer_.table.MorphCount() > VisibleRows; }
    /// Answers whether any row changed its morph.
    bool Assign(const std::vector<std::int32_t>& listed, std::int32_t first);
    void DrawRow(SliderRow& row, PixelBox nameBox, std::int32_t nameRoom);

    MorphMixerInstance& mixer_;
    const Panel& window_;
    Control ScrollSlider;
    std::array<SliderRow, kRowCount> Rows;
    std::int32_t VisibleRows = kRowCount;
};

}  // namespace satchel::morphmixer
