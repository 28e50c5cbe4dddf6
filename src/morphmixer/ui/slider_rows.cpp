/*
 * Shows the listed morphs in a fixed set of rows and turns their controls into weights and keys.
 * Arrange works out how many rows fit, FillRowsFrom assigns morphs to them from the scroll
 * position, and Draw paints the result; a MorphIndex of kNone marks an empty row. Control events
 * pass through RowEvent, which finds the row and hands its morph to the action. ShownWeight
 * remembers what a row displays, so that a time change repaints just the rows that differ.
 */
#include "morphmixer/ui/slider_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "host/display.h"
#include "morphmixer/keys.h"
#include "morphmixer/services.h"
#include "morphmixer/ui/view_commands.h"
#include "support/callback.h"
#include "support/lists.h"
#include "support/numbers.h"
#include "support/text.h"

namespace satchel::morphmixer {
namespace {

constexpr std::int32_t kRowHeight = 28;
constexpr std::int32_t kSliderWidth = 128;
constexpr std::int32_t kButtonWidth = 19;
constexpr std::int32_t kValueCharacters = 12;

constexpr const char* kCentredEnvelopeIcon = "\x03(j:1)\x03(i:MIMG_ENVELOPE)";

// The view AllAsOne is narrowed here to morphs that have an envelope. Commands that call
// MorphsOfView directly still get the full list.
std::vector<std::int32_t> ListedMorphs(const MorphMixerInstance& mixer) {
    std::vector<std::int32_t> listed = MorphsOfView(mixer);
    if (mixer.view == ViewMode::AllAsOne) {
        std::erase_if(listed, [&](std::int32_t morph) { return !mixer.table.Morphs[morph].Envelope; });
    }
    return listed;
}

float WeightOf(double percent) { return static_cast<float>(percent * 0.01); }

std::string PercentText(float weight) { return Format("%.2f %%", weight * 100.0); }

// The slider holds whole percents and the field two decimals: a weight of 0.337 puts the slider at
// 33 and shows "33.70 %".
void ShowWeight(SliderRow& row, float weight) {
    row.ShownWeight = weight;
    row.Slider.Set(Truncated(weight * 100.0F)).Draw(DrawMode::Shown);
    row.ValueEdit.Set(PercentText(weight).c_str()).Draw(DrawMode::Shown);
}

void ShowToggle(Control toggle, bool on) { toggle.Set(on ? 1 : 0).Draw(DrawMode::Shown); }

std::string Shortened(const std::string& name, std::int32_t room) {
    constexpr std::string_view kEllipsis = " ...";
    const auto width = static_cast<float>(room);
    if (DispTextWidth(name.c_str()) < width) return name;

    // Both limits prevent a wrap to a huge unsigned value. If 10 characters fit, the length asked
    // for is 6, leaving 4 for the ellipsis; if 3 fit, it is 0.
    const auto fitting = static_cast<std::size_t>(std::max(DispTextNForWidth(name.c_str(), width), 0));
    return name.substr(0, FittingLength(name, fitting - std::min(fitting, kEllipsis.size()))).append(kEllipsis);
}

/// Answers whether a key was written: a morph without an envelope gets none for a weight of 0.
bool SetAndKeyWeight(MorphMixerInstance& mixer, MorphEntry& morph, float weight) {
    // The weight is stored first, so that the calls below find the new value in the morph.
    morph.Weight = weight;
    mixer.CollectContributions();
    Envelope* const envelope = weight != 0 ? mixer.MakeMorphChannel(morph) : morph.Envelope;
    if (envelope) WriteKey(envelope, KeyTime(CurrentMixerTime), weight);
    return envelope != nullptr;
}

void GoToKey(const MorphEntry& morph, Direction direction) {
    const SceneInfo* const scene = Lookup<SceneInfo>(services.lookup);
    if (!morph.Envelope || !scene) return;
    if (const auto time = NeighbourKeyTime(morph.Envelope, KeyTime(CurrentMixerTime), direction)) {
        // Key times are in seconds and the command wants a frame: 1.5 at 30 frames per second goes
        // to frame 45. Without a neighbouring key nothing is sent.
        SendCommand(Format("GoToFrame %f", KeyTime(*time * scene->framesPerSecond)));
    }
}

}  // namespace

PanelArea PanelArea::Of(const Panel& window) {
    const std::int32_t width = window.Integer(PanelTag::Width);
    return {width, window.Integer(PanelTag::Height), std::abs(width / 3)};
}

// One handler serves each kind of control, so the row is found by comparing the sender with the
// controls of the rows. Events from a row without a morph are dropped, since its index cannot
// address the table.
template <SliderRows::RowAction Act>
void SliderRows::RowEvent(HostControl* sender, SliderRows* self) {
    // Cleared before the action runs, because SliderMoved sets it again.
    self->SliderDragging = false;
    const auto isSender = [sender](Control control) { return control.Is(sender); };
    const auto row = std::ranges::find_if(
        self->Rows, [&](const SliderRow& candidate) { return std::ranges::any_of(candidate.Controls(), isSender); });
    if (row == self->Rows.end() || row->MorphIndex == kNone) return;
    (self->*Act)(*row, self->mixer_.table.Morphs[row->MorphIndex]);
}

template <SliderRows::RowAction Act>
Control SliderRows::Bind(Control control) {
    return control.OnEvent(Callback<RowEvent<Act>>, this);
}

SliderRows::SliderRows(MorphMixerInstance& mixer, const Panel& window)
    : mixer_{mixer}, window_{window}, ScrollSlider{window.AddVerticalSlider(0, 0, 0)} {
    // Starts just outside the left edge, out of sight, until Arrange finds that scrolling is
    // needed.
    ScrollSlider.OnEvent(EventCallback<&SliderRows::ScrollRows>, this).MoveTo(-ScrollSlider.Width(), kPanelMargin);
    const std::int32_t low = Truncated(mixer.settings.SliderLow);
    const std::int32_t high = Truncated(mixer.settings.SliderHigh);
    for (SliderRow& row : Rows) {
        // The values follow the field order of SliderRow, not the right-to-left order of
        // Controls(). The controls are made once; later just the morph behind a row changes.
        row = {Bind<&SliderRows::SliderMoved>(window.AddSlider(kSliderWidth, low, high)),
               Bind<&SliderRows::ValueEdited>(window.AddText(nullptr, kValueCharacters)),
               Bind<&SliderRows::PreviousKeyPressed>(window.AddButton(Icon<"MIMG_LEFTARROW">, kButtonWidth)),
               Bind<&SliderRows::KeyToggled>(window.AddToggleButton(Icon<"MIMG_ADDKEY">, kButtonWidth)),
               Bind<&SliderRows::NextKeyPressed>(window.AddButton(Icon<"MIMG_RIGHTARROW">, kButtonWidth)),
               Bind<&SliderRows::EnvelopePressed>(window.AddToggleButton(kCentredEnvelopeIcon, kButtonWidth))};
    }
}

// With 7 listed morphs, 3 visible rows and first at 5, rows 0 and 1 get entries 5 and 6, and the
// others get kNone. A negative first counts as 0.
bool SliderRows::Assign(const std::vector<std::int32_t>& listed, std::int32_t first) {
    bool changed = false;
    for (std::int32_t i = 0; i < kRowCount; ++i) {
        const std::size_t place = static_cast<std::size_t>(std::max(first, 0)) + i;
        const std::int32_t morph = i < VisibleRows && place < listed.size() ? listed[place] : kNone;
        // A row that keeps its morph also keeps its ShownWeight, so a pending difference is still
        // noticed by RefreshRowsAtNewTime.
        if (std::exchange(Rows[i].MorphIndex, morph) == morph) continue;
        if (morph != kNone) Rows[i].ShownWeight = mixer_.table.Morphs[morph].Weight;
        changed = true;
    }
    return changed;
}

void SliderRows::RebuildRows() {
    // The flags come first, because a view may list morphs by their activity.
    mixer_.RefreshActiveFlags();
    FillRowsFrom(0);
    window_.Redraw();
}

void SliderRows::FillRowsFrom(std::int32_t first) {
    SliderDragging = false;
    const std::vector<std::int32_t> listed = ListedMorphs(mixer_);
    // With 40 listed morphs and 10 visible rows the last possible start is 30. A list that fits
    // gives 0, which pins the slider to the top.
    const std::int32_t lastFirst = std::max(CountOf(listed) - VisibleRows, 0);
    first = std::clamp(first, 0, lastFirst);
    ScrollSlider.SetRange(0, lastFirst).Set(first);
    Assign(listed, first);
    // Covers the rows that Assign skipped because their morph stayed the same.
    NoteWeightsAsShown();
}

void SliderRows::ClearRows() { Assign({}, 0); }

void SliderRows::ScrollRows() {
    SliderDragging = false;
    // Small slider moves that leave the rows unchanged cause no redraw.
    if (Assign(ListedMorphs(mixer_), ScrollSlider.Integer())) window_.Redraw();
}

void SliderRows::RefreshRowsAtNewTime() {
    for (SliderRow& row : Rows) {
        if (row.MorphIndex == kNone) continue;
        const float weight = mixer_.table.Morphs[row.MorphIndex].Weight;
        if (weight != row.ShownWeight) ShowWeight(row, weight);
    }
}

// Nothing is drawn here, so a redraw has to follow; otherwise RefreshRowsAtNewTime takes an
// outdated row for current.
void SliderRows::NoteWeightsAsShown() {
    for (SliderRow& row : Rows) {
        if (row.MorphIndex != kNone) row.ShownWeight = mixer_.table.Morphs[row.MorphIndex].Weight;
    }
}

void SliderRows::ApplySliderRange() const {
    for (const SliderRow& row : Rows) {
        row.Slider.SetRange(Truncated(mixer_.settings.SliderLow), Truncated(mixer_.settings.SliderHigh));
    }
}

void SliderRows::Arrange() {
    const auto [width, height, column] = PanelArea::Of(window_);
    // A height of 179 gives (179 - 8) / 28 = 6 rows. This must be set before Scrolls() is asked,
    // which compares it with the number of morphs in the whole table, not in the view.
    VisibleRows = std::clamp((height - 2 * kPanelMargin) / kRowHeight, 0, kRowCount);

    const std::int32_t scrollWidth = ScrollSlider.Width();
    if (Scrolls()) {
        ScrollSlider.SetHeight(height - 4 * kPanelMargin).MoveTo(width - scrollWidth - kPanelMargin, kPanelMargin);
    } else {
        ScrollSlider.MoveTo(-scrollWidth, kPanelMargin).Draw(DrawMode::Hidden);
    }

    for (std::int32_t i = 0; i < kRowCount; ++i) {
        Rows[i].Slider.SetWidth(kSliderWidth);
        // The controls are placed from the right edge inwards, each one moved left by its own
        // width. Rows below the window get positions too; Draw hides them.
        std::int32_t x = width - (Scrolls() ? scrollWidth : kPanelMargin);
        for (const Control control : Rows[i].Controls()) {
            x -= control.Width();
            control.MoveTo(x, kPanelMargin + kRowHeight * i);
        }
    }
}

void SliderRows::Draw() {
    const auto [width, height, column] = PanelArea::Of(window_);
    const PixelBox frame{column, kPanelMargin, width - column - kPanelMargin, height - 2 * kPanelMargin};
    const std::int32_t lineWidth = frame.width - (Scrolls() ? ScrollSlider.Width() : 0);
    // At a height of 179 the lines fall at 31, 59, 87, 115 and 143, between the six rows.
    for (std::int32_t y = kPanelMargin + kRowHeight - 1; y < frame.height; y += kRowHeight) {
        window_.DrawBorder(0, {column, y, lineWidth, 0});
    }

    // Whatever lies left of the slider belongs to the name, so Arrange has to run before this. The
    // room for text is a little narrower than the box.
    const std::int32_t nameWidth = Rows[0].Slider.X() - column;
    const std::int32_t nameRoom = nameWidth - Truncated(std::ceil(window_.TextWidth(" O ")));
    for (std::int32_t i = 0; i < kRowCount; ++i) {
        SliderRow& row = Rows[i];
        const PixelBox nameBox{column, kPanelMargin + 1 + kRowHeight * i, nameWidth, kRowHeight - 3};
        // Erases the previous name, also in rows that are now empty.
        window_.Fill(PanelColor::Background, nameBox);
        // The position is tested too, because after a resize a row may still hold a morph although
        // it no longer fits.
        if (row.MorphIndex != kNone && row.ValueEdit.Y() < frame.height) {
            DrawRow(row, nameBox, nameRoom);
        } else {
            for (const Control control : row.Controls()) control.Draw(DrawMode::Hidden);
        }
    }
    ScrollSlider.Draw(Scrolls() ? DrawMode::Shown : DrawMode::Hidden);
    window_.DrawBorder(2, frame);
}

void SliderRows::DrawRow(SliderRow& row, PixelBox nameBox, std::int32_t nameRoom) {
    const MorphEntry& morph = mixer_.table.Morphs[row.MorphIndex];
    window_.DrawText(Shortened(morph.FullName, nameRoom).c_str(), PanelColor::Text, nameBox.x + 4, nameBox.y + 5);
    ShowWeight(row, morph.Weight);
    row.PreviousKeyButton.Draw(DrawMode::Shown);
    row.NextKeyButton.Draw(DrawMode::Shown);
    ShowToggle(row.KeyToggle, HasKey(morph.Envelope, KeyTime(CurrentMixerTime)));
    ShowToggle(row.EnvelopeToggle, morph.Envelope != nullptr);
}

void SliderRows::SliderMoved(SliderRow& row, MorphEntry& morph) {
    // Keeps the redraws that follow from repainting the slider in the user's hand. The row's other
    // controls are therefore updated right here.
    SliderDragging = true;
    const float weight = WeightOf(row.Slider.Integer());
    row.ShownWeight = weight;
    row.ValueEdit.Set(PercentText(weight).c_str());
    if (morph.Envelope) ShowToggle(row.KeyToggle, HasKey(morph.Envelope, KeyTime(CurrentMixerTime)));
    ShowToggle(row.EnvelopeToggle, IsActive(morph.Envelope));
    // A weight moves the points even when the host refused its channel.
    if (SetAndKeyWeight(mixer_, morph, weight) || weight != 0) mixer_.RequestUpdate();
}

void SliderRows::ValueEdited(SliderRow& row, MorphEntry& morph) {
    const std::string text = CutToField(OrEmpty(row.ValueEdit.Text()), kValueCharacters + 1);
    char* end = nullptr;
    const float percent = std::strtof(text.c_str(), &end);
    // Text after the number is ignored, so "12.5 %" gives a weight of 0.125. Text without a
    // leading number, or an infinite value, leaves the weight alone. The slider's range does not
    // limit what is typed.
    if (end != text.c_str() && std::isfinite(percent)) {
        row.ShownWeight = WeightOf(percent);
        SetAndKeyWeight(mixer_, morph, row.ShownWeight);
        window_.Redraw();
        mixer_.RequestUpdate();
    }
    mixer_.RefreshActiveFlags();
}

void SliderRows::KeyToggled(SliderRow& row, MorphEntry& /*morph*/) {
    const bool keyZero = IsHeld(kQualifierControl);
    // The pressed row's toggle decides for every morph in the loop, whatever keys the others have.
    const bool on = row.KeyToggle.Integer() != 0;
    const double time = KeyTime(CurrentMixerTime);
    bool changed = false;
    // Shift extends the press to the morphs of the view. Control writes a key of 0 whichever way
    // the toggle went, without changing the stored weight.
    for (const std::int32_t index : IsHeld(kQualifierShift) ? MorphsOfView(mixer_) : std::vector{row.MorphIndex}) {
        MorphEntry& morph = mixer_.table.Morphs[index];
        // Read before MakeMorphChannel, which may create the envelope. A new envelope counts as a
        // change even when there was no key to delete.
        const bool hadEnvelope = morph.Envelope != nullptr;
        Envelope* const envelope = mixer_.MakeMorphChannel(morph);
        if (!envelope) continue;
        if (keyZero || on) {
            WriteKey(envelope, time, keyZero ? 0.0 : morph.Weight);
            changed = true;
        } else if (DeleteKey(envelope, time) || !hadEnvelope) {
            changed = true;
        }
    }
    if (!changed) return;
    // A new envelope can add a morph to the list in the view AllAsOne.
    FillRows();
    window_.Redraw();
    mixer_.RequestUpdate();
}

// A plain press creates the channel if needed and opens it in the graph editor; with Shift it
// removes the envelope and resets the morph.
void SliderRows::EnvelopePressed(SliderRow&, MorphEntry& morph) {
    if (!IsHeld(kQualifierShift)) {
        if (Envelope* const envelope = mixer_.MakeMorphChannel(morph)) ShowInGraphEditor(envelope);
        // Redrawn even if the host refused the channel, so that the toggle shows whether there is
        // an envelope.
        return window_.Redraw();
    }
    if (morph.Envelope) services.envelopes->destroy(morph.Envelope);
    // The pointers are cleared right after the destruction, before the contributions are collected
    // and the rows refilled, since both work on the table.
    morph.Channel = nullptr;
    morph.Envelope = nullptr;
    morph.Active = false;
    morph.Weight = 0;
    mixer_.CollectContributions();
    FillRows();
    window_.Redraw();
    mixer_.RequestUpdate();
}

void SliderRows::PreviousKeyPressed(SliderRow&, MorphEntry& morph) { GoToKey(morph, Direction::Earlier); }

void SliderRows::NextKeyPressed(SliderRow&, MorphEntry& morph) { GoToKey(morph, Direction::Later); }

}  // namespace satchel::morphmixer
