/*
 * Runs the noise filter's window: it makes and places the controls and turns their events into
 * changes to the service's settings and preview. The service holds the state; `RefreshControls`
 * copies it into the controls, and events bring it back. Each event passes through `ReadSetting`,
 * which notes whether a setting changed, and then `Act`, which carries out what the control asks.
 * Only if `Act` agrees are changed settings applied to a shown image and the panel redrawn.
 */
#include "noisefilter/panel.h"

#include <cmath>
#include <utility>

#include "module/shared_host_globals.h"
#include "noisefilter/host_images.h"
#include "noisefilter/preview.h"
#include "noisefilter/service.h"
#include "noisefilter/settings.h"
#include "noisefilter/texts.h"
#include "support/callback.h"
#include "support/owned.h"

namespace satchel::noisefilter {
namespace {

constexpr std::int32_t kOpenFlags = 192;
// The slider has whole steps while the preview's blend is a fraction: 0.25 is shown as step 256,
// and step 256 is read back as 0.25.
constexpr int kBlendSteps = 1024;

constexpr int kGap = 10;
constexpr int kFilterTop = 10;
constexpr int kGeometryTop = 47;
constexpr int kNormalTop = 72;
constexpr int kViewTop = 110;
constexpr int kBlendTop = 135;

// Until the controls are first placed.
constexpr int kSliderLength = 200;
constexpr int kPopupWidth = 100;
constexpr int kDividerWidth = 20;

void ControlEvent(const HostControl* control, NoisePanel* self) { self->HandleEvent(control); }

constexpr PanelCallbacks kCallbacks{.draw = EventCallback<&NoisePanel::Draw>,
                                    .resize = EventCallback<&NoisePanel::Place>,
                                    .close = EventCallback<&NoisePanel::Closed>,
                                    .mouseButton = EventCallback<&NoisePanel::MouseButton>,
                                    .mouseMove = EventCallback<&NoisePanel::MouseMove>};

}  // namespace

NoisePanel::NoisePanel(NoiseFilterService& service)
    : service_{service}, panel_{SharedServices().panels, Text<"[SERVER_USERNAME]NoiseReduction">} {
    // Throws before any control is added if the host gave no panel.
    Required(panel_.Get());
    // The host keeps `this` as the controls' user data, so the object must stay at its address
    // while they can send events. The dividers are added without it and report nothing.
    const auto live = [this](Control control) { return control.OnEvent(Callback<ControlEvent>, this); };
    filterSize_ = live(panel_.AddInteger(Text<"Filter Size">));
    tolerance_ = live(panel_.AddNumber(Text<"Tolerance">));
    // These two have no label of their own; `Place` puts each beside the check box that switches
    // it.
    geometricTolerance_ = live(panel_.AddNumber(nullptr));
    normalTolerance_ = live(panel_.AddNumber(nullptr));
    geometrySwitch_ = live(panel_.AddCheckBox(Text<"GeometrySwitch">));
    normalSwitch_ = live(panel_.AddCheckBox(Text<"NormalSwitch">));
    send_ = live(panel_.AddButton(Text<"Send to Image Viewer">));
    blend_ = live(panel_.AddSlider(kSliderLength, 0, kBlendSteps));
    zoom_ = live(panel_.AddPopup(Preview::kZoomTexts));
    imageChoice_ =
        live(panel_.AddPopup(kPopupWidth, Callback<&NoisePanel::ChoiceCount>, Callback<&NoisePanel::ChoiceName>));
    upperDivider_ = panel_.AddBorder("", kDividerWidth);
    lowerDivider_ = panel_.AddBorder("", kDividerWidth);

    panel_.SetCallbacks(kCallbacks, this);
    panel_.Set(PanelTag::MinWidth, kMinWidth);
    panel_.Set(PanelTag::MinHeight, kMinHeight);
}

void NoisePanel::Open() {
    // An open panel is only brought up to date, not opened again.
    if (isOpen_) return RefreshControls();
    imageChoice_.Set(service_.ShownCapture());
    RefreshControls();
    isOpen_ = panel_.Open(kOpenFlags);
    // The exchange is reached only after a successful opening, so a failed attempt doesn't use up
    // the work below, which is done once.
    if (!isOpen_ || std::exchange(wasOpened_, true)) return;

    // Only now that the preview has been drawn is there an area to centre the image in.
    if (service_.preview.unfiltered) Place(panel_.Integer(PanelTag::Width), panel_.Integer(PanelTag::Height));
    panel_.Redraw();
}

void NoisePanel::RefreshControls() {
    const NoiseSettings& settings = service_.settings;
    filterSize_.Set(settings.radius);
    tolerance_.Set(settings.pixelTolerance);
    // Rounds to the nearest step: a blend of 0.3 makes 307.2 and is shown as 307.
    blend_.Set(static_cast<int>(std::nearbyint(service_.preview.blend * kBlendSteps)));
    zoom_.Set(service_.preview.ZoomIndex());
    geometricTolerance_.Set(settings.geometricTolerance);
    normalTolerance_.Set(settings.normalTolerance);
    geometrySwitch_.Set(settings.geometricSwitch);
    normalSwitch_.Set(settings.normalSwitch);
    EnableTolerances();
}

void NoisePanel::EnableTolerances() {
    geometricTolerance_.Enable(service_.settings.geometricSwitch != 0);
    normalTolerance_.Enable(service_.settings.normalSwitch != 0);
}

void NoisePanel::Draw() { service_.preview.Draw(panel_, width_, height_); }

void NoisePanel::Place(int width, int height) {
    width_ = width;
    height_ = height;
    // At width 410, `whole` is 390 and `half` is 190, so the columns span 10 to 200 and 210 to 400
    // with a gap of 10 around them. `third` is 123, which puts the three lower controls at 10, 143
    // and 276. Integer division may leave a spare pixel at the right.
    const int whole = width - 2 * kGap;
    const int half = width / 2 - 3 * kGap / 2;
    const int right = width / 2 + kGap / 2;
    const int third = (width - kGap) / 3 - kGap;
    filterSize_.MoveTo(kGap, kFilterTop).SetWidth(half);
    tolerance_.MoveTo(right, kFilterTop).SetWidth(half);
    upperDivider_.MoveTo(kGap, kGeometryTop - kGap).SetWidth(whole);
    geometrySwitch_.MoveTo(kGap, kGeometryTop).SetWidth(half);
    geometricTolerance_.MoveTo(right, kGeometryTop).SetWidth(half);
    normalSwitch_.MoveTo(kGap, kNormalTop).SetWidth(half);
    normalTolerance_.MoveTo(right, kNormalTop).SetWidth(half);
    lowerDivider_.MoveTo(kGap, kViewTop - kGap).SetWidth(whole);
    imageChoice_.MoveTo(kGap, kViewTop).SetWidth(third);
    zoom_.MoveTo(third + 2 * kGap, kViewTop).SetWidth(third);
    send_.MoveTo(2 * third + 3 * kGap, kViewTop).SetWidth(third);
    blend_.MoveTo(kGap, kBlendTop).SetWidth(whole);
    // Runs at each placement, so a resize centres the preview anew.
    service_.preview.Centre();
}

// Only the sign of `state` counts: a negative one is passed on as true.
void NoisePanel::MouseButton(int state, int x, int y) { service_.preview.MouseButton(state < 0, x, y); }

void NoisePanel::MouseMove(int x, int y) {
    // Redraws only when the preview answers that the movement calls for it.
    if (service_.preview.MouseMove(x, y)) panel_.Redraw();
}

void NoisePanel::HandleEvent(const HostControl* control) {
    ReadSetting(control);
    // The setting has already been stored by now, so stopping here skips only the filtering and
    // the redraw and leaves `dirty` set.
    if (!Act(control)) return;
    // With no image to filter, the edits stay marked as dirty until there is one.
    const bool isStale = service_.dirty && service_.preview.unfiltered;
    if (isStale && !service_.ApplyEditedSettings()) return;
    panel_.Redraw();
}

void NoisePanel::ReadSetting(const HostControl* control) {
    NoiseSettings& settings = service_.settings;
    // The exchange stores the new value and returns the old one for the comparison. A radius going
    // from 3 to 5 sets `dirty`; entering 3 again leaves the flag alone, and `|=` never clears an
    // earlier edit.
    const auto edit = [this](auto& setting, auto value) { service_.dirty |= std::exchange(setting, value) != value; };
    if (filterSize_.Is(control)) edit(settings.radius, filterSize_.Integer());
    if (tolerance_.Is(control)) edit(settings.pixelTolerance, tolerance_.Number());
    if (geometricTolerance_.Is(control)) edit(settings.geometricTolerance, geometricTolerance_.Number());
    if (normalTolerance_.Is(control)) edit(settings.normalTolerance, normalTolerance_.Number());
    if (geometrySwitch_.Is(control)) edit(settings.geometricSwitch, geometrySwitch_.Integer());
    if (normalSwitch_.Is(control)) edit(settings.normalSwitch, normalSwitch_.Integer());
}

bool NoisePanel::Act(const HostControl* control) {
    Preview& preview = service_.preview;
    if (geometrySwitch_.Is(control) || normalSwitch_.Is(control)) {
        EnableTolerances();
    } else if (send_.Is(control)) {
        SendToViewer();
    } else if (blend_.Is(control)) {
        preview.blend = static_cast<double>(blend_.Integer()) / kBlendSteps;
    } else if (zoom_.Is(control)) {
        // Without an image there is nothing to zoom, so the redraw is skipped as well.
        if (!preview.unfiltered) return false;
        preview.Zoom(zoom_.Integer());
    } else if (imageChoice_.Is(control)) {
        const NamedImage* const chosen = service_.Capture(imageChoice_.Integer());
        // The order matters: an index without a capture and the capture already shown both end
        // here, so `ShowCapture` runs only for a real change. Only its failure goes on to set the
        // popup back.
        if (!chosen || chosen == preview.unfiltered || service_.ShowCapture(*chosen)) return true;
        // The preview still shows what it showed.
        imageChoice_.Set(service_.ShownCapture());
        return false;
    }
    return true;
}

int NoisePanel::ChoiceCount() const { return service_.CaptureCount(); }

const char* NoisePanel::ChoiceName(int index) const {
    const NamedImage* const capture = service_.Capture(index);
    // The pointer belongs to the capture's own string, so it's valid only while that capture keeps
    // its name.
    return capture ? capture->name.c_str() : Text<"None">;
}

void NoisePanel::SendToViewer() const {
    const Preview& preview = service_.preview;
    const SharedHostGlobals& host = SharedServices();
    const auto* const viewer = Lookup<ImageViewer>(host.lookup);
    // `filteredFrom` is tested here because `ViewerTitle` dereferences it without a check of its
    // own.
    if (!preview.unfiltered || !preview.filteredFrom || preview.filtered.IsEmpty() || !host.images || !viewer) return;
    const std::string title = ViewerTitle();
    // `Disown` gives up ownership, so the image isn't destroyed when this statement ends and is
    // left to the viewer.
    viewer->show(MakeHostImage(*host.images, preview.filtered).Disown(), title.c_str());
}

std::string NoisePanel::ViewerTitle() const {
    std::string title;
    if (const auto* const scene = Lookup<SceneInfo>(SharedServices().lookup)) {
        // The output name is preferred, and the scene's name stands in when that is null or empty.
        title = OrEmpty(OrEmpty(scene->outputName).empty() ? scene->name : scene->outputName);
    }
    const Preview& preview = service_.preview;
    // Takes the settings that the filtered image was made with, not those in the controls, so the
    // title fits the picture even after later edits.
    const NoiseSettings& settings = preview.filteredWith;
    title +=
        Format(" %s NRF F:%d | T:%g | ", preview.filteredFrom->name.c_str(), settings.radius, settings.pixelTolerance);
    // Tolerances appear only when switched on. Radius 3, tolerance 0.05 and a geometric tolerance
    // of 2 end the title with "NRF F:3 | T:0.05 | DT:2 | ".
    if (settings.geometricSwitch == NoiseSettings::kOn) title += Format("DT:%g | ", settings.geometricTolerance);
    if (settings.normalSwitch == NoiseSettings::kOn) title += Format("NT:%g", settings.normalTolerance);
    return title;
}

}  // namespace satchel::noisefilter
