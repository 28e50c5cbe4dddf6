#pragma once

#include <optional>

#include "host/images.h"
#include "noisefilter/rgba_image.h"
#include "support/color_converter.h"
#include "support/owned.h"

namespace satchel::noisefilter {

struct ImageRegion {
    int x, y, width, height;
};

inline ColorConverter::RGBA Narrowed(const RGBA& pixel) {
    const auto channel = [&](int c) { return static_cast<float>(pixel[c]); };
    return {channel(0), channel(1), channel(2), channel(3)};
}

/// Only such images can be read and filtered.
bool HasFloatPixels(const HostImage& image);

RGBAImage CopyHostImage(HostImage& image);
/// Into a host image of the same size.
void WriteHostImage(const RGBAImage& pixels, HostImage& image);
/// Throws when the host refuses.
Owned<HostImage> MakeHostImage(const ImageUtility& utility, const RGBAImage& pixels);

/// What the image has of the rectangle between two corners, both included.
std::optional<ImageRegion> ClipRegion(const HostImage& image, int x0, int y0, int x1, int y1);
/// The region as an image of its own. Throws when the host refuses.
Owned<HostImage> CutOut(HostImage& image, ImageRegion region);
void PasteBack(HostImage& cutOut, HostImage& image, ImageRegion region);

void ConvertColors(RGBAImage& image, const ColorConverter& convert);
/// The name of the colour space in which the host renders; null when it does not say.
const char* RenderColorSpace();

}  // namespace satchel::noisefilter
