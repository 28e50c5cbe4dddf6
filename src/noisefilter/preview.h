#pragma once

#include <optional>
#include <string>

#include "host/color_space.h"
#include "host/noise_filter.h"
#include "host/rasters.h"
#include "noisefilter/rgba_image.h"
#include "noisefilter/settings.h"
#include "support/owned.h"
#include "support/panel.h"

namespace satchel::noisefilter {

/// A capture: an image as it was before it was filtered.
struct NamedImage {
    std::string name;
    RGBAImage image;
    ColorSpaceID space = ColorSpaceID::Unknown;  ///< The render's output, whose colours the image holds.
    StereoEye eye = StereoEye::None;             ///< Whose guides the render filtered it with.
};

/// The picture in the panel: an image that is filtered to the left of a split and unfiltered to its right.
class Preview {
public:
    static constexpr const char* kZoomTexts[] = {"25%", "50%", "100%", "200%", "400%", nullptr};

    /// Either service may be null.
    Preview(const RasterServices* rasters, const ColorSpaceFuncs* colorSpaces)
        : rasters_{rasters}, colorSpaces_{colorSpaces} {}

    /// Drops the images. The view of them stays.
    void Clear();
    /// Brings the images to the display, at the current zoom. Throws when the host refuses.
    void RebuildRasters();
    void Draw(const Panel& panel, int panelWidth, int panelHeight);

    int ZoomIndex() const { return zoomIndex_; }
    /// Keeps what is in the middle of the area there. Needs an unfiltered image.
    void Zoom(int index);
    /// In each direction in which the image is smaller than the area.
    void Centre();
    /// A press inside the area starts a drag; a release anywhere ends it.
    void MouseButton(bool pressed, int x, int y);
    /// Answers whether that drags the image.
    bool MouseMove(int x, int y);

    const NamedImage* unfiltered = nullptr;
    RGBAImage filtered;
    const NamedImage* filteredFrom = nullptr;  ///< The capture that `filtered` was made from, if known.
    NoiseSettings filteredWith;                ///< What `filtered` was made with, which later edits may not be.
    double blend = 0.5;                        ///< The place of the split, from 0 to 1.

private:
    struct Drag {
        PixelPoint pointer;
        PixelPoint pan;
    };
    using PreviewRaster = Owned<HostRaster>;

    double Scale() const;
    PreviewRaster MakePreviewRaster(const RGBAImage& image) const;
    void PanTo(PixelPoint pan);
    void Blit(const PreviewRaster& raster, const Panel& panel, int columns) const;
    void DrawSplit(const Panel& panel, int x) const;

    const RasterServices* rasters_;
    const ColorSpaceFuncs* colorSpaces_;
    PreviewRaster unfilteredRaster_;
    PreviewRaster filteredRaster_;
    PixelBox area_{};   ///< As it was last drawn.
    PixelPoint pan_{};  ///< The pixel of the rasters at the area's top left corner.
    int zoomIndex_ = 2;
    std::optional<Drag> drag_;  ///< How things stood when the button went down.
};

}  // namespace satchel::noisefilter
