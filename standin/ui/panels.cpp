/*
 * Plays both sides of a panel: the free functions fill a service table that a client calls, while
 * the methods of `HostPanel` act for the user. Both sides meet in the panel's tag map, which holds
 * sizes, callbacks and user data alike, so a callback is looked up at the moment it is due.
 * Opening, resizing and setting a size tag on an open panel all go through `Expose`, which settles
 * the size, blanks the canvas and then notifies the client.
 */
#include "standin/ui/panels.h"

#include <algorithm>
#include <stdexcept>

#include "standin/core/host.h"
#include "standin/core/services.h"
#include "standin/ui/display.h"
#include "standin/ui/forms.h"

namespace standin {
namespace {

constexpr int kMargin = 4;
constexpr std::int32_t kButtonDown = -1;
constexpr std::int32_t kButtonUp = 1;

// In order of creation, which `OpenedPanel` relies on when it searches from the back.
PerHost<std::vector<HostPanel*>> panels;

/// Runs the callback at `tag`, if there is one.
template <class Function, class... Arguments>
void Notify(HostPanel& panel, PanelTag tag, Arguments... arguments) {
    // Looks before it indexes, because `operator[]` would insert an entry for a tag that was never
    // set.
    const auto pointer = [&](PanelTag at) { return panel.tags.contains(at) ? panel.tags[at].pointer : nullptr; };
    if (const auto callback = reinterpret_cast<Function>(pointer(tag))) {
        // The cast above is unchecked, so `Function` must be the type with which the client set
        // the tag. User data is null when its tag is missing.
        callback(&panel, pointer(PanelTag::UserData), arguments...);
    }
}

/// Brings the panel to the size that its tags ask for, and paints it afresh.
void Expose(HostPanel& panel) {
    // A tag that was never set counts as 0, and the 1 keeps the canvas from being empty: Width 0
    // with MinWidth 120 gives 120, and neither tag gives 1.
    const int width = std::max({panel.Integer(PanelTag::Width), panel.Integer(PanelTag::MinWidth), 1});
    int height = std::max({panel.Integer(PanelTag::Height), panel.Integer(PanelTag::MinHeight), 1});
    // The maximum comes last and so beats the minimum: Height 50, MinHeight 100 and MaxHeight 80
    // give 100, then 80. It is tested for presence because a missing tag would read as 0 and
    // flatten the panel.
    if (panel.tags.contains(PanelTag::MaxHeight)) height = std::min(height, panel.Integer(PanelTag::MaxHeight));
    // Written straight into the map, since `SetTag` would call `Expose` again. The callbacks below
    // then read the settled size.
    panel.tags[PanelTag::Width].integer = width;
    panel.tags[PanelTag::Height].integer = height;

    // Compared before the next line replaces the canvas, which is where the old size is kept.
    const bool resized = panel.canvas.Bounds() != PixelBox{0, 0, width, height};
    panel.canvas = {width, height, Packed(PanelColor::Background)};
    // The client hears of the new size before it is asked to draw, when tags and canvas already
    // agree. If it closes the panel here, `Redraw` does nothing.
    if (resized) Notify<PanelResizeFunc>(panel, PanelTag::OnResize, width, height);
    panel.Redraw(DrawMode::Shown);
}

HostPanel* Create(const char* title, const PanelServices*) {
    auto* const panel = HandOut<HostPanel>();
    if (!panel) return nullptr;
    panel->title = Shown(title);
    return panels->emplace_back(panel);
}

void Destroy(HostPanel* panel) {
    if (!TakeBack(panel)) return;
    std::erase(*panels, panel);
    // Cleared directly and not through `Close`, so destroying an open panel does not run its close
    // callback.
    panel->isOpen = false;
    for (PanelControl* control : panel->controls) {
        // The controls go with their panel, and a form inside one is closed as well.
        control->MarkReleased();
        if (control->description.kind == ControlKind::Form) control->description.form->Close();
    }
}

std::int32_t Open(HostPanel* panel, std::int32_t /*flags*/) {
    if (!Alive(panel)) return 0;
    // The flag is set before `Expose` runs, because `Redraw` ignores a panel that is not open.
    // Opening an open panel changes nothing and still answers 1.
    if (!std::exchange(panel->isOpen, true)) Expose(*panel);
    return 1;
}

void Draw(HostPanel* panel, DrawMode mode) {
    if (Alive(panel)) panel->Redraw(mode);
}

void Close(HostPanel* panel) {
    if (Alive(panel)) panel->Close();
}

PanelValue GetTag(HostPanel* panel, PanelTag tag) { return {.integer = Alive(panel) ? panel->Integer(tag) : 0}; }

void SetTag(HostPanel* panel, PanelTag tag, PanelValue value) {
    if (!Alive(panel)) return;
    panel->tags[tag] = value;
    // A new minimum or maximum does not act at once; it waits for the next `Expose`.
    if (panel->isOpen && (tag == PanelTag::Width || tag == PanelTag::Height)) Expose(*panel);
}

HostControl* AddControl(HostPanel* panel, const char* type, const ControlDescription* description, const char* label) {
    if (!Alive(panel) || AllocationFault().Strikes()) return nullptr;
    PanelControl* const control = MakeControl(type, *description, label);
    if (!control) return nullptr;
    // Controls are stacked downwards: the first lands at y = 0 + 0 + 4 = 4, and if it is 20 high,
    // the next lands at 4 + 20 + 4 = 28.
    const PixelBox above = panel->controls.empty() ? PixelBox{} : panel->controls.back()->box;
    control->box.x = kMargin;
    control->box.y = above.y + above.height + kMargin;
    control->panel = panel;
    return panel->controls.emplace_back(control);
}

// Serves two slots of `kDrawing`; the type of each slot decides which `Color` is instantiated.
template <class Color>
void Fill(HostPanel* panel, Color color, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    if (Alive(panel)) panel->canvas.Fill({x, y, width, height}, Packed(color));
}

void Border(HostPanel* panel, std::int32_t, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    if (Alive(panel)) panel->canvas.Frame({x, y, width, height});
}

void Write(HostPanel* panel, const char* text, PanelColor color, std::int32_t x, std::int32_t y) {
    if (Alive(panel)) panel->canvas.Write(Shown(text), x, y, Packed(color));
}

constexpr PanelDrawing kDrawing{.fill = Fill,
                                .fillRGB = Fill,
                                .border = Border,
                                .textWidth = [](HostPanel*, const char* text) { return DispTextWidth(text); },
                                .text = Write};

constexpr PanelServices kPanelServices{.create = Create,
                                       .destroy = Destroy,
                                       .open = Open,
                                       .draw = Draw,
                                       .close = Close,
                                       .get = GetTag,
                                       .set = SetTag,
                                       .addControl = AddControl,
                                       .drawing = &kDrawing};

const Offer panelServices{kPanelServices, Needs::Interface};

}  // namespace

std::vector<HostPanel*> Panels() { return *panels; }

HostPanel& OpenedPanel(std::string_view title) {
    // Searches from the newest to the oldest. An empty title is a prefix of every title, so the
    // default finds the newest open panel.
    const auto found = std::find_if(panels->rbegin(), panels->rend(), [title](const HostPanel* panel) {
        return panel->isOpen && panel->title.starts_with(title);
    });
    if (found == panels->rend()) throw std::out_of_range{"No open panel " + std::string{title}};
    return **found;
}

}  // namespace standin

using namespace standin;

PanelControl& HostPanel::Control(std::string_view labelOrType, int number) const {
    for (PanelControl* control : controls) {
        // The count drops only on a match, because `&&` stops earlier otherwise. With number 1,
        // the first match sees 1 and lowers it to 0, and the second match is returned.
        if ((control->label == labelOrType || control->type == labelOrType) && number-- == 0) return *control;
    }
    throw std::out_of_range{"No control " + std::string{labelOrType}};
}

std::int32_t HostPanel::Integer(PanelTag tag) const { return tags.contains(tag) ? tags.at(tag).integer : 0; }

std::vector<std::string> HostPanel::Texts() const {
    std::vector<std::string> texts;
    for (const Canvas::Text& drawn : canvas.Texts()) texts.push_back(drawn.text);
    return texts;
}

Picture HostPanel::Screenshot() const {
    // Painted on a copy, so the controls do not end up in what the client has drawn.
    Canvas whole = canvas;
    for (const PanelControl* control : controls) control->Paint(whole);
    return whole.ToPicture();
}

void HostPanel::Resize(int width, int height) {
    if (!CanWork()) return;
    // These are only wishes: `Expose` applies the limits, so a width of 10 with MinWidth 120
    // becomes 120.
    tags[PanelTag::Width].integer = width;
    tags[PanelTag::Height].integer = height;
    Expose(*this);
}

void HostPanel::Redraw(DrawMode mode) {
    if (!isOpen) return;
    // Counts even when the client has set no draw callback. The canvas is not cleared here, so the
    // client draws over what is there.
    ++redraws;
    Notify<PanelDrawFunc>(*this, PanelTag::OnDraw, mode);
}

void HostPanel::Close() {
    // The flag falls before the callback runs, so a client that closes the panel again from inside
    // it is not notified twice.
    if (std::exchange(isOpen, false)) Notify<PanelCloseFunc>(*this, PanelTag::OnClose);
}

void HostPanel::MouseDown(int x, int y) {
    // Press and release share one callback, and the sign of the button argument tells them apart.
    if (CanWork()) Notify<PanelMouseButtonFunc>(*this, PanelTag::OnMouseButton, kButtonDown, x, y);
}

void HostPanel::MouseMove(int x, int y) {
    if (CanWork()) Notify<PanelMouseMoveFunc>(*this, PanelTag::OnMouseMove, x, y);
}

void HostPanel::MouseUp(int x, int y) {
    if (CanWork()) Notify<PanelMouseButtonFunc>(*this, PanelTag::OnMouseButton, kButtonUp, x, y);
}

bool HostPanel::CanWork() const {
    // Comes first, so a panel that is gone is not reported as a closed one too.
    if (!Alive(this)) return false;
    if (!isOpen) Violation("the user cannot reach a closed panel");
    return isOpen;
}
