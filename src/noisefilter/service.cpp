/*
 * Filters the host's images, keeps what the preview needs and runs the preview's own filtering.
 * StoreBuffer must bring the guides before the image that uses them. FilterImage then captures the
 * image, filters a copy in linear colours and writes it back, and PreparePreview later orders the
 * captures and picks the one to show. Edits in the panel filter a capture again through
 * FilterPreview. A cancelled run sets `aborted_`, which stops further filtering until Reset,
 * ShowCapture or ApplyEditedSettings clears it.
 */
#include "noisefilter/service.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "module/shared_host_globals.h"
#include "noisefilter/driver.h"
#include "noisefilter/host_images.h"
#include "noisefilter/panel.h"
#include "support/color_converter.h"
#include "support/items.h"
#include "support/owned.h"

namespace satchel::noisefilter {
namespace {

constexpr std::string_view kFinalRender = QZNoisefilterFuncs::kFinalRender;

const char* EyeSuffix(StereoEye eye) { return eye == StereoEye::Left ? "_L" : eye == StereoEye::Right ? "_R" : ""; }

// The suffix keeps the guides of the two eyes apart in `buffers_`, so Guide must build its key in
// the same way as StoreBuffer.
std::string EyeBufferName(const char* name, StereoEye eye) { return std::string{name} + EyeSuffix(eye); }

StereoEye EyeOf(std::string_view name) {
    for (const StereoEye eye : {StereoEye::Left, StereoEye::Right}) {
        if (name.ends_with(EyeSuffix(eye))) return eye;
    }
    return StereoEye::None;
}

/// A test for the captures of the final render: that eye's, or without an eye all of them.
auto IsFinalRender(StereoEye eye = StereoEye::None) {
    return [prefix = std::string{kFinalRender} + EyeSuffix(eye)](const auto& capture) {
        return capture->name.starts_with(prefix);
    };
}

}  // namespace

NoiseFilterService::NoiseFilterService(HostGlobalFunc lookup)
    : NoiseFilterService{Lookup<RasterServices>(lookup), Lookup<ColorSpaceFuncs>(lookup)} {
    if (lookup && HasScene(LookupHostKind(lookup))) renderProgress_ = Lookup<RenderProgress>(lookup);
}

NoiseFilterService::NoiseFilterService(const RasterServices* rasters, const ColorSpaceFuncs* colorSpaces)
    : preview{rasters, colorSpaces}, rasters_{rasters}, colorSpaces_{colorSpaces} {}

NoiseFilterService::~NoiseFilterService() {
    // The panel holds a reference to this service, so it is closed while the members are still
    // alive.
    if (panel_) panel_->Close();
}

void NoiseFilterService::StoreBuffer(const char* name, HostImage* image) {
    // A later buffer of the same name and eye replaces the earlier one. Images without float
    // pixels are ignored.
    if (HasFloatPixels(*image)) buffers_.insert_or_assign(EyeBufferName(name, eye_), CopyHostImage(*image));
}

// Null means that the filter goes without this guide, because it is switched off, was never stored
// for this eye or is empty.
const RGBAImage* NoiseFilterService::Guide(const char* name, std::int32_t guideSwitch, StereoEye eye) const {
    const auto found = buffers_.find(EyeBufferName(name, eye));
    const bool usable = guideSwitch == NoiseSettings::kOn && found != buffers_.end() && !found->second.IsEmpty();
    return usable ? &found->second : nullptr;
}

KernelSettings NoiseFilterService::CurrentKernel(StereoEye eye) const {
    // A negative radius becomes 0, a window of the pixel alone.
    KernelSettings kernel{.radius = std::max(settings.radius, 0),
                          .pixelTolerance = settings.pixelTolerance,
                          .geometricTolerance = settings.geometricTolerance,
                          .normals = Guide(QZNoisefilterSettingsFuncs::kNormals, settings.normalSwitch, eye),
                          .normalTolerance = settings.normalTolerance};
    const SharedHostGlobals& host = SharedServices();
    // Positions count only by their distance from the camera, so without a scene to ask for the
    // camera they stay null and the depth test is skipped.
    if (host.scene && host.items) {
        kernel.positions = Guide(QZNoisefilterSettingsFuncs::kWorldPosition, settings.geometricSwitch, eye);
        kernel.camera = ItemVector(*host.items, host.scene->renderCamera(time_), ItemParam::WorldPosition, time_);
    }
    return kernel;
}

bool NoiseFilterService::Denoise(const char* name, RGBAImage& image, StereoEye eye) {
    // Once a run is cancelled, the images that follow are refused at once, without opening a
    // progress display.
    if (aborted_) return false;
    Progress progress{name, image.Height(), progressMode_, renderProgress_};
    aborted_ = !RunDenoise(image, CurrentKernel(eye), progress);
    return !aborted_;
}

// Works on a copy, so the capture stays as it was rendered and `filtered` is untouched when the
// run is cancelled. The two conversions must use the same colour space to bring the result back to
// the render's colours.
bool NoiseFilterService::Filter(const NamedImage& capture, RGBAImage& filtered) {
    RGBAImage work = capture.image;
    ConvertColors(work, {colorSpaces_, capture.space, ColorDirection::ToLinear});
    if (!Denoise(capture.name.c_str(), work, capture.eye)) return false;
    ConvertColors(work, {colorSpaces_, capture.space, ColorDirection::FromLinear});
    filtered = std::move(work);
    return true;
}

// Stores the address of `capture`, so it must be one that `captures_` owns. Settings are copied
// because the user may edit them while this result is still shown.
void NoiseFilterService::Keep(const NamedImage& capture, RGBAImage filtered) {
    preview.filtered = std::move(filtered);
    preview.filteredFrom = &capture;
    preview.filteredWith = settings;
}

void NoiseFilterService::FilterImage(const char* name, HostImage* image) {
    if (aborted_ || !HasFloatPixels(*image)) return;
    auto captured = std::make_unique<NamedImage>(NamedImage{EyeBufferName(name, eye_), CopyHostImage(*image)});
    if (colorSpaces_) captured->space = colorSpaces_->find(RenderColorSpace());
    captured->eye = eye_;
    // Each capture has its own allocation, so this reference and the preview's pointers survive
    // growth and reordering of `captures_`. It is added before filtering, which leaves it
    // available to the preview even when the run is cancelled.
    const NamedImage& capture = *captures_.emplace_back(std::move(captured));

    progressMode_ = DenoiseProgressMode::Render;
    RGBAImage work;
    // On cancelling, the host's image keeps its unfiltered pixels.
    if (!Filter(capture, work)) return;
    WriteHostImage(work, *image);

    dirty = false;
    if (std::string_view{name}.find(kFinalRender) != std::string_view::npos) Keep(capture, std::move(work));
}

void NoiseFilterService::FilterRegion(const char* name, HostImage* image, int x0, int y0, int x1, int y1) {
    const std::optional<ImageRegion> region = ClipRegion(*image, x0, y0, x1, y1);
    if (!region || !HasFloatPixels(*image)) return;
    const Owned<HostImage> cutOut = CutOut(*image, *region);
    FilterImage(name, cutOut.Get());
    // Runs even when FilterImage gave up, in which case the same pixels go back.
    PasteBack(*cutOut.Get(), *image, *region);
}

void NoiseFilterService::Reset() {
    if (panel_) panel_->Close();
    // Drops the preview's pointers into `captures_` before the captures themselves are freed.
    preview.Clear();
    buffers_.clear();
    captures_.clear();
    aborted_ = false;
}

void NoiseFilterService::OpenPanel() {
    if (!SharedServices().panels) return;
    // Made on first use and then kept, so later openings reuse the same panel.
    if (!panel_) panel_ = std::make_unique<NoisePanel>(*this);
    panel_->Open();
}

const NamedImage* NoiseFilterService::Capture(int index) const {
    return IsIndexInto(captures_, index) ? captures_[index].get() : nullptr;
}

int NoiseFilterService::LastFinalRender() const {
    // The number of final renders less one, but not below 0: three give 2, while one or none gives
    // 0.
    return std::max(static_cast<int>(std::ranges::count_if(captures_, IsFinalRender())) - 1, 0);
}

int NoiseFilterService::ShownCapture() const {
    // Compares addresses, not names, as several captures may share a name.
    const auto shown = std::ranges::find(captures_, preview.unfiltered, &std::unique_ptr<const NamedImage>::get);
    return shown != captures_.end() ? static_cast<int>(shown - captures_.begin()) : LastFinalRender();
}

// Puts a final render in front, the right eye's if there is one, and sorts the rest by name. Needs
// at least one capture, since the sort begins after the first. Only the pointers move, and
// captures of equal name keep their order.
bool NoiseFilterService::OrderCaptures() {
    auto first = std::ranges::find_if(captures_, IsFinalRender(StereoEye::Right));
    if (first == captures_.end()) first = std::ranges::find_if(captures_, IsFinalRender());
    const bool found = first != captures_.end();
    if (found) std::iter_swap(captures_.begin(), first);
    std::stable_sort(captures_.begin() + 1, captures_.end(), [](auto& a, auto& b) { return a->name < b->name; });
    return found;
}

void NoiseFilterService::PreparePreview() {
    if (captures_.empty()) return;
    // Comes before the test for rasters, so the captures are in order even where no preview can be
    // drawn.
    const bool hasFinalRender = OrderCaptures();
    if (!rasters_) return;

    if (!hasFinalRender) {
        // Shown even when the filtering is cancelled, so that the next edit filters it.
        preview.unfiltered = Capture(0);
        FilterPreview(*preview.unfiltered);
        return;
    }
    // Beside the image that filterImage kept, its own capture, whichever eye came last and wherever the others sort.
    const bool isStereoPair = IsFinalRender(StereoEye::Right)(captures_.front()) && LastFinalRender() > 0;
    // The right eye's capture is in front of a stereo pair, so index 1 is tried for the other eye
    // when nothing filtered was kept.
    preview.unfiltered = preview.filteredFrom ? preview.filteredFrom : Capture(isStereoPair ? 1 : 0);
    preview.RebuildRasters();
}

bool NoiseFilterService::FilterPreview(const NamedImage& capture) {
    RGBAImage filtered;
    // The preview changes only after success, so a cancelled run leaves the old image, result and
    // settings together.
    if (!Filter(capture, filtered)) return false;
    preview.unfiltered = &capture;
    Keep(capture, std::move(filtered));
    preview.RebuildRasters();
    return true;
}

bool NoiseFilterService::ShowCapture(const NamedImage& capture) {
    eye_ = EyeOf(capture.name);
    aborted_ = false;
    return FilterPreview(capture);
}

// Needs a capture on show. The flag falls before the run, so it is down even if the user cancels,
// and `aborted_` is cleared because an earlier cancel would otherwise refuse this run.
bool NoiseFilterService::ApplyEditedSettings() {
    dirty = false;
    eye_ = EyeOf(preview.unfiltered->name);
    aborted_ = false;
    progressMode_ = DenoiseProgressMode::Monitor;
    return FilterPreview(*preview.unfiltered);
}

}  // namespace satchel::noisefilter
