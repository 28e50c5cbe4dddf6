/*
 * Draws the picture in the panel and turns mouse input into zoom and pan. The images are converted
 * into host rasters at the current zoom, which Draw copies to the panel, unfiltered first and
 * filtered over its left part. Draw also records the area that the mouse, Zoom and PanTo measure
 * against, so those depend on an earlier draw. The captures are only pointed to, so whoever owns
 * them must call Clear before freeing them.
 */
#include "noisefilter/preview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "noisefilter/host_images.h"
#include "noisefilter/texts.h"
#include "support/color_converter.h"
#include "support/owned.h"

namespace satchel::noisefilter {
namespace {

constexpr double kZoomScales[] = {0.25, 0.5, 1.0, 2.0, 4.0};

constexpr int kAreaLeft = 10;
constexpr int kAreaTop = 170;
constexpr int kBottomMargin = 40;
constexpr int kBorderIndent = 1;

constexpr DisplayColor kBlack{0, 0, 0};
constexpr DisplayColor kGrey{128, 128, 128};
constexpr DisplayColor kWhite{255, 255, 255};

/// A half goes to the even neighbour.
int Nearest(double value) { return static_cast<int>(std::nearbyint(value)); }

// Negative values and NaN fail the comparison and give 0, and the cap at 1 keeps the result within
// a byte. An input of 0.5 gives 127.5, which goes to the even 128.
std::uint8_t DisplayLevel(float value) {
    return value > 0 ? static_cast<std::uint8_t>(Nearest(255.0 * std::min(value, 1.0F))) : 0;
}

void DrawPlaceholder(const Panel& panel, int width) {
    constexpr double kSixteenToNine = 0.5625;
    constexpr const char* kHint = Text<"Perform a Render to Preview Noise Reduction">;
    const PixelBox box{kAreaLeft, kAreaTop, width, static_cast<int>(width * kSixteenToNine)};
    panel.Fill(kBlack, box);
    panel.DrawBorder(kBorderIndent, box);
    panel.DrawText(kHint, PanelColor::Text, static_cast<int>(width * 0.5 + box.x - panel.TextWidth(kHint) * 0.5),
                   box.y + box.height / 2);
}

}  // namespace

void Preview::Clear() {
    unfiltered = nullptr;
    filtered = {};
    filteredFrom = nullptr;
    unfilteredRaster_.Reset();
    filteredRaster_.Reset();
}

double Preview::Scale() const { return kZoomScales[zoomIndex_]; }

// Needs `unfiltered` to be set. An empty `filtered` is fine and just gives an empty raster.
void Preview::RebuildRasters() {
    filteredRaster_ = MakePreviewRaster(filtered);
    unfilteredRaster_ = MakePreviewRaster(unfiltered->image);
}

Preview::PreviewRaster Preview::MakePreviewRaster(const RGBAImage& image) const {
    const double scale = Scale();
    const int width = Nearest(image.Width() * scale);
    const int height = Nearest(image.Height() * scale);
    // A tiny image can vanish at a small zoom: 2 pixels at 25% are 0.5, which goes to 0.
    if (!rasters_ || width == 0 || height == 0) return {};

    PreviewRaster raster{Required(rasters_->create(width, height, 0)), rasters_->destroy};
    const ColorConverter convert{colorSpaces_, ColorSpaceFuncs::kViewer, ColorDirection::ToLinear};
    std::vector<DisplayColor> row(width);
    for (int y = 0; y < height; ++y) {
        const int sourceY = Nearest(y / scale);
        // Converting colours is the costly part, so a row that shows the same source row as the
        // one above reuses `row`. At 200%, rows 3, 4 and 5 lie at 1.5, 2 and 2.5, which all go to
        // source row 2.
        if (y == 0 || sourceY != Nearest((y - 1) / scale)) {
            for (int x = 0; x < width; ++x) {
                // The last columns can round to one past the edge, which At clamps: with 4 pixels
                // at 400%, column 15 lies at 3.75, goes to 4 and reads pixel 3.
                const auto color = convert(Narrowed(image.At(Nearest(x / scale), sourceY)));
                row[x] = {DisplayLevel(color[0]), DisplayLevel(color[1]), DisplayLevel(color[2])};
            }
        }
        for (int x = 0; x < width; ++x) rasters_->setPixel(raster.Get(), row[x].red, row[x].green, row[x].blue, x, y);
    }
    return raster;
}

void Preview::Draw(const Panel& panel, int panelWidth, int panelHeight) {
    const int width = panelWidth - 2 * kAreaLeft;
    if (filtered.IsEmpty()) {
        if (!unfiltered) DrawPlaceholder(panel, width);
        return;
    }
    // The width is fitted to the panel and the height follows the image's proportions, in 64 bits
    // because the product may exceed an int. What does not fit above the bottom margin is cut off.
    const std::int64_t fullHeight = std::int64_t{filtered.Height()} * width / filtered.Width();
    const auto height = std::min<std::int64_t>(fullHeight, panelHeight - kAreaTop - kBottomMargin);
    area_ = {kAreaLeft, kAreaTop, width, static_cast<int>(height)};
    const int split = static_cast<int>((width - 1) * blend);

    panel.Fill(PanelColor::Backdrop, area_);
    Blit(unfilteredRaster_, panel, width);
    Blit(filteredRaster_, panel, split);
    DrawSplit(panel, area_.x + split);
    panel.DrawBorder(kBorderIndent, area_);
}

void Preview::Blit(const PreviewRaster& raster, const Panel& panel, int columns) const {
    if (raster) rasters_->blit(raster.Get(), pan_.x, pan_.y, panel.Get(), area_.x, area_.y, columns, area_.height);
}

/// A line, with a triangle at each end that points along it.
void Preview::DrawSplit(const Panel& panel, int x) const {
    constexpr int kMarkerRows = 4;
    if (area_.height != 0) panel.Fill(kGrey, {x, area_.y, 1, area_.height});
    for (int k = 0; k < kMarkerRows; ++k) {
        // The rows widen towards the edge of the area: the tip, k = 0, lies 4 pixels inside and
        // the base, k = 3, lies 1 pixel inside. The base spans 7 columns, black at both ends and
        // white between, unless the area's sides clip it.
        const int inset = kMarkerRows - k;
        for (int column = std::max(x - k, area_.x + 1); column <= std::min(x + k, area_.x + area_.width - 1);
             ++column) {
            const DisplayColor color = std::abs(column - x) == k ? kBlack : kWhite;
            panel.Fill(color, {column, area_.y + inset, 1, 1});
            panel.Fill(color, {column, area_.y + area_.height - 1 - inset, 1, 1});
        }
    }
}

void Preview::Zoom(int index) {
    const double oldScale = Scale();
    zoomIndex_ = std::clamp<int>(index, 0, std::size(kZoomScales) - 1);
    // Finds the image point under the middle of the area at the old scale and puts it back there
    // at the new one. With an extent of 300, a pan of 100 at 100% becomes (100 + 150) * 2 - 150 =
    // 350 at 200%. `zoomIndex_` must change first, as Scale reads it.
    const auto zoomed = [&](int pan, int extent) {
        return Nearest((pan + extent * 0.5) / oldScale * Scale() - extent * 0.5);
    };
    PanTo({zoomed(pan_.x, area_.width), zoomed(pan_.y, area_.height)});
    RebuildRasters();
}

void Preview::PanTo(PixelPoint pan) {
    const auto limited = [this](int offset, int imageExtent, int areaExtent) {
        // The inner maximum keeps the upper bound from falling below 0, which std::clamp does not
        // allow, when the image is smaller than the area. Centre then replaces that 0.
        return std::clamp(offset, 0, std::max(Nearest(imageExtent * Scale() - areaExtent), 0));
    };
    pan_ = {limited(pan.x, unfiltered->image.Width(), area_.width),
            limited(pan.y, unfiltered->image.Height(), area_.height)};
    Centre();
}

void Preview::Centre() {
    if (!unfiltered) return;
    const auto centre = [this](int& offset, int imageExtent, int areaExtent) {
        const int margin = Nearest((areaExtent - imageExtent * Scale()) * 0.5);
        // A negative pan moves the image inwards: 200 pixels in an area of 300 leave a margin of
        // 50, so the pan becomes -50.
        if (margin > 0) offset = -margin;
    };
    centre(pan_.x, unfiltered->image.Width(), area_.width);
    centre(pan_.y, unfiltered->image.Height(), area_.height);
}

void Preview::MouseButton(bool pressed, int x, int y) {
    // A drag that left the area ends wherever the button comes up.
    if (!pressed) return drag_.reset();
    if (x < area_.x || x > area_.x + area_.width || y < area_.y || y > area_.y + area_.height) return;
    drag_ = Drag{{x, y}, pan_};
}

bool Preview::MouseMove(int x, int y) {
    if (!drag_ || !unfiltered) return false;
    // Measured from where the drag began, not from the last move, so that limiting the pan on the
    // way adds up no error. Pressed at 200 with a pan of 50, a pointer at 180 gives 70.
    PanTo({drag_->pan.x + drag_->pointer.x - x, drag_->pan.y + drag_->pointer.y - y});
    return true;
}

}  // namespace satchel::noisefilter
