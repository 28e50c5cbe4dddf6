/*
 * Builds, lays out and runs the mixer window. OpenMorphMixerPanel makes the MixerPanel on first
 * use and keeps it in the instance, then arranges, fills, draws and opens it. From then on the
 * host drives it: the draw, resize and close callbacks serve the window, and control events pass
 * through ControlEvent to the bound action. PanelOpen and HiddenByWindowState record whether the
 * window is up and whether a ring message took it down, so that a later message can bring it back.
 */
#include "morphmixer/ui/panel.h"

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <utility>

#include "morphmixer/morph_table.h"
#include "morphmixer/morphmixer.h"
#include "morphmixer/services.h"
#include "morphmixer/texts.h"
#include "morphmixer/ui/morph_tree.h"
#include "morphmixer/ui/options.h"
#include "morphmixer/ui/view_commands.h"
#include "support/callback.h"

namespace satchel::morphmixer {
namespace {

constexpr std::int32_t kOpenFlags = 200;
constexpr std::int32_t kButtonHeight = 19;
constexpr std::int32_t kGroupBoxHeight = 98;
constexpr std::int32_t kGroupBoxPadding = 5;
constexpr std::int32_t kTreeInset = 25;

// The sizes come from a default PanelSettings and hold until OpenMorphMixerPanel puts the
// instance's own width and height over them.
constexpr std::pair<PanelTag, std::int32_t> kInitialTags[] = {{PanelTag::ConfigCode, FourCC("MORF")},
                                                              {PanelTag::MinWidth, 620},
                                                              {PanelTag::MinHeight, 179},
                                                              {PanelTag::X, 100},
                                                              {PanelTag::Y, 100},
                                                              {PanelTag::Width, PanelSettings{}.PanelWidth},
                                                              {PanelTag::Height, PanelSettings{}.PanelHeight}};

// An event from a bound control ends a slider drag. If the flag stayed set, a redraw requested by
// the action would stop after the layout in DrawMixerPanel.
template <void (*Act)(MixerPanel&)>
void ControlEvent(HostControl*, MixerPanel* panel) {
    panel->rows.SliderDragging = false;
    Act(*panel);
}

template <void (*Act)(MixerPanel&)>
Control Bind(Control control, MixerPanel* panel) {
    return control.OnEvent(Callback<ControlEvent<Act>>, panel);
}

// The non-null sender makes WindowStateEvent ignore this message if the ring hands it back.
// Without a subscription nothing is sent.
void Announce(const MixerPanel& panel, WindowState state) {
    static char sender[] = "QZ8_MorphMixer";
    if (panel.windowState) messageComRing(kWindowStateTopic, static_cast<std::int32_t>(state), sender);
}

struct ColumnEntry {
    Control control;
    std::int32_t x;
    std::int32_t width;
};

void ArrangeColumn(std::int32_t y, std::initializer_list<ColumnEntry> entries) {
    for (const auto& [control, x, width] : entries) {
        control.MoveTo(x, y).SetWidth(width).SetHeight(kButtonHeight);
        // Neighbours overlap by the margin: a control that reports a height of 19 puts the next
        // one 15 lower.
        y += control.Height() - kPanelMargin;
    }
}

void ArrangeMixerPanel(MixerPanel& panel) {
    panel.rows.Arrange();

    const auto [width, height, column] = PanelArea::Of(panel.window);
    // In a window of 620 by 179 the column is 206, so the box starts at (4, 73) and is 198 wide,
    // which leaves the tree a height of 69.
    const PixelBox groupBox{kPanelMargin, height - kGroupBoxHeight - 2 * kPanelMargin, column - 2 * kPanelMargin,
                            kGroupBoxHeight};
    panel.BorderControl.MoveTo(groupBox.x, groupBox.y).SetWidth(groupBox.width).SetHeight(groupBox.height);
    panel.TreeControl.MoveTo(kPanelMargin, 0).SetWidth(column - kTreeInset).SetHeight(groupBox.y - kPanelMargin);

    // A column of 206 gives (206 - 20) / 2 = 93. Below 20 the difference is negative, and abs
    // keeps the width positive.
    const std::int32_t button = std::abs((column - 4 * kGroupBoxPadding) / 2);
    const std::int32_t top = groupBox.y + kGroupBoxPadding;
    const std::int32_t left = groupBox.x + kGroupBoxPadding;
    ArrangeColumn(top, {{panel.NewGroupButton, left, button},
                        {panel.RenameButton, left, button},
                        {panel.DeleteButton, left, button},
                        {panel.FilterEdit, left, groupBox.width - 2 * kGroupBoxPadding}});
    const std::int32_t right = left + panel.NewGroupButton.Width();
    // With left at 9 and buttons 93 wide, right is 102. The popup then spans 96 to 193 and the
    // buttons 102 to 193, so their right edges meet.
    ArrangeColumn(top, {{panel.OptionsPopup, right - 6, button + 4},
                        {panel.ResetGroupButton, right, button - 2},
                        {panel.GraphEditorButton, right, button - 2}});
}

void DrawMixerPanel(HostPanel*, MixerPanel* panel) {
    ArrangeMixerPanel(*panel);
    // The layout runs even during a drag, but repainting stops here; SliderMoved updates the row's
    // text and toggles itself.
    if (panel->rows.SliderDragging) return;

    panel->rows.Draw();
    const std::int32_t group = panel->mixer.table.SelectedGroup();
    panel->RenameButton.Draw(DrawMode::Shown);
    if (group == kNone) panel->RenameButton.Draw(DrawMode::Unavailable);
    panel->DeleteButton.Draw(DrawMode::Shown);
    // The group kOwnGroup can be renamed but not deleted.
    if (group == kNone || group == kOwnGroup) panel->DeleteButton.Draw(DrawMode::Unavailable);
}

void MixerPanelResized(HostPanel*, MixerPanel* panel, std::int32_t width, std::int32_t height) {
    panel->window.Fill(PanelColor::Background, {0, 0, width, height});
    ArrangeMixerPanel(*panel);
    // This must follow the arranging, which works out how many rows fit. The list returns to its
    // top.
    panel->rows.FillRowsFrom(0);
}

void MixerPanelClosed(HostPanel*, MixerPanel* panel) {
    // The destructor calls this too, so a panel that is already closed must not announce itself as
    // hidden again.
    if (!panel->PanelOpen) return;
    panel->PanelOpen = panel->HiddenByWindowState = false;
    Announce(*panel, WindowState::Hidden);
}

void Show(MixerPanel& panel) {
    // When the host refuses to open the window, the flags stay as they were and nothing is
    // announced.
    if (!panel.window.Open(kOpenFlags)) return;
    panel.PanelOpen = true;
    panel.HiddenByWindowState = false;
    Announce(panel, WindowState::Shown);
}

void WindowStateEvent(MixerPanel* panel, void* /*portData*/, WindowState state, const void* sender) {
    if (sender) return;
    if (state == WindowState::Hidden) {
        // MixerPanelClosed clears both flags, so the old state is read before closing and
        // HiddenByWindowState is written after it.
        const bool wasOpen = panel->PanelOpen;
        if (wasOpen) panel->window.Close();
        panel->HiddenByWindowState = wasOpen;
    } else if (state == WindowState::Shown && !panel->PanelOpen && panel->HiddenByWindowState) {
        Show(*panel);
    }
}

void OpenMorphMixerPanel(MorphMixerInstance* mixer) {
    if (!mixer->panel) {
        Panel window{services.panels, Format("%s %s", Text<"Morph Mixer for">, mixer->ObjectName().c_str()).c_str()};
        // The instance still has no panel at this point, so the next call tries again.
        if (!window) return;
        mixer->panel = std::make_unique<MixerPanel>(*mixer, std::move(window));
    }
    MixerPanel& panel = *mixer->panel;
    if (panel.PanelOpen) return panel.window.Set(PanelTag::ToFront, 1);

    PanelSettings& settings = mixer->settings;
    panel.window.Set(PanelTag::Width, settings.PanelWidth);
    panel.window.Set(PanelTag::Height, settings.PanelHeight);
    // The range of the scroll slider depends on how many rows fit.
    ArrangeMixerPanel(panel);
    MixerTreeSelect(panel);
    DrawMixerPanel(panel.window.Get(), &panel);
    Show(panel);
    settings.PanelX = panel.window.Integer(PanelTag::X);
    settings.PanelY = panel.window.Integer(PanelTag::Y);
}

}  // namespace

// The controls need the window and the rows keep references to it and to the mixer, so the members
// must stay declared in this order. The host holds this pointer in its callbacks, so the object
// must stay at its address.
MixerPanel::MixerPanel(MorphMixerInstance& owner, Panel empty)
    : mixer{owner},
      window{std::move(empty)},
      TreeControl{Bind<MixerTreeSelect>(window.AddTree(Text<"Morph List">, kMixerTree), this)},
      BorderControl{window.AddBorder(nullptr, 0)},
      NewGroupButton{Bind<NewGroupPressed>(window.AddButton(Text<"New Group">, 0), this)},
      RenameButton{Bind<RenameGroupPressed>(window.AddButton(Text<"Rename Group">, 0), this)},
      DeleteButton{Bind<DeleteGroupPressed>(window.AddButton(Text<"Delete Group">, 0), this)},
      OptionsPopup{
          Bind<OptionsSelected>(window.AddPopup(0, Callback<OptionsItemCount>, Callback<OptionsItemName>), this)},
      ResetGroupButton{Bind<ResetGroupPressed>(window.AddButton(Text<"Reset Group">, 0), this)},
      GraphEditorButton{Bind<GraphEditorPressed>(window.AddButton(Text<"Graph Editor">, 0), this)},
      FilterEdit{window.AddText(Text<"Filter : ">, 0).Set(kNoFilter)},
      rows{mixer, window} {
    for (const auto& [tag, value] : kInitialTags) window.Set(tag, value);
    window.SetCallbacks(
        {.draw = Callback<DrawMixerPanel>, .resize = Callback<MixerPanelResized>, .close = Callback<MixerPanelClosed>},
        this);
    windowState = Subscription::ToToolkitRing(kWindowStateTopic, this, Callback<WindowStateEvent>);
}

// Runs while the members still exist, because the announcement reads the subscription.
MixerPanel::~MixerPanel() { MixerPanelClosed(window.Get(), this); }

// The version is checked before the record is touched. Writing the record keeps its instance
// field, sets the options callback and resets the other fields to their defaults.
ActivateResult MorphMixerInterfaceActivate(std::int32_t version, HostGlobalFunc lookup, InterfaceRecord* record) {
    if (version != InterfaceRecord::kVersion) return ActivateResult::WrongVersion;
    services.forms = Lookup<FormFuncs>(lookup);
    if (!services.forms) return ActivateResult::MissingService;
    services.panels = Lookup<PanelServices>(lookup);

    *record = {.instance = record->instance, .options = Callback<OpenMorphMixerPanel>};
    return ActivateResult::Ready;
}

}  // namespace satchel::morphmixer
