/*
 * Carries pixels between host images and the filter's own RGBA images, and does the cutting and
 * colour conversion around that. `FloatsPerPixel` sets the layout of the row buffers, and its zero
 * marks the types that can't be handled. For work on a part of an image, `ClipRegion` yields a
 * region, `CutOut` copies it into an image of its own, and `PasteBack` needs the same region to
 * put it back in place.
 */
#include "noisefilter/host_images.h"

#include <algorithm>
#include <vector>

#include "host/buffer_list.h"
#include "support/services.h"

namespace satchel::noisefilter {
namespace {

int FloatsPerPixel(PixelType type) {
    switch (type) {
        case PixelType::Grey: return 1;
        case PixelType::RGB: return 3;
        case PixelType::RGBA: return 4;
        default: return 0;
    }
}

void CopyRectangle(HostImage& from, ImageRegion source, HostImage& to, int x, int y) {
    // The rows are packed without padding, and both calls name the type of `from`, so the buffer
    // has one layout for reading and writing.
    const int bytesPerRow = source.width * from.bytesPerPixel;
    std::vector<std::byte> bytes(static_cast<std::size_t>(bytesPerRow) * source.height);
    from.readRectangle(&from, from.type, source.x, source.y, source.width, source.height, bytesPerRow, bytes.data());
    to.writeRectangle(&to, from.type, x, y, source.width, source.height, bytesPerRow, bytes.data());
}

}  // namespace

bool HasFloatPixels(const HostImage& image) { return FloatsPerPixel(image.type) > 0; }

RGBAImage CopyHostImage(HostImage& image) {
    // Needs an image for which `HasFloatPixels` holds. With zero floats the row buffer would be
    // empty, yet the loop reads its first element.
    const int floats = FloatsPerPixel(image.type);
    RGBAImage copy{static_cast<int>(image.width), static_cast<int>(image.height)};
    std::vector<float> row(std::size_t{image.width} * floats);
    for (int y = 0; y < copy.Height(); ++y) {
        image.readRow(&image, image.type, y, row.data());
        for (const float* in = row.data(); RGBA & pixel : copy.Row(y)) {
            // Supplies the channels that the type lacks. Grey 0.5 becomes {0.5, 0.5, 0.5, 1}; RGB
            // then overwrites the first three and keeps the alpha of 1; RGBA overwrites all four.
            pixel = {in[0], in[0], in[0], 1};
            std::copy_n(in, floats, pixel.begin());
            in += floats;
        }
    }
    return copy;
}

void WriteHostImage(const RGBAImage& pixels, HostImage& image) {
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; const RGBA& pixel : pixels.Row(y)) {
            // The temporary array lives until the call returns, so its pointer is valid only for
            // that long.
            image.putPixel(&image, PixelType::RGBA, x++, y, Narrowed(pixel).data());
        }
    }
}

Owned<HostImage> MakeHostImage(const ImageUtility& utility, const RGBAImage& pixels) {
    Owned<HostImage> image{Required(utility.create(pixels.Width(), pixels.Height(), PixelType::RGBA)), utility.destroy};
    std::vector<float> row(static_cast<std::size_t>(pixels.Width()) * FloatsPerPixel(PixelType::RGBA));
    for (int y = 0; y < pixels.Height(); ++y) {
        for (auto out = row.begin(); const RGBA& pixel : pixels.Row(y)) {
            const auto channels = Narrowed(pixel);
            out = std::ranges::copy(channels, out).out;
        }
        utility.setRow(image.Get(), y, PixelType::RGBA, row.data());
    }
    return image;
}

// Both corners count, hence the + 1 in the sizes. In a 640 by 480 image the corners (-10, 5) and
// (99, 20) give x 0, y 5, width 100 and height 16.
std::optional<ImageRegion> ClipRegion(const HostImage& image, int x0, int y0, int x1, int y1) {
    const int left = std::max(x0, 0);
    const int top = std::max(y0, 0);
    const int right = std::min(x1, static_cast<int>(image.width) - 1);
    const int bottom = std::min(y1, static_cast<int>(image.height) - 1);
    // Happens when the rectangle lies wholly outside the image or its corners come in reverse
    // order. Equal edges still make a region one pixel wide or high.
    if (right < left || bottom < top) return std::nullopt;
    return ImageRegion{left, top, right - left + 1, bottom - top + 1};
}

Owned<HostImage> CutOut(HostImage& image, ImageRegion region) {
    // Has the type of the source image, so cutting out and pasting back move the pixels in their
    // own format.
    Owned<HostImage> cutOut{Required(ImageCreate(image.type, region.width, region.height)), ImageDestroy};
    CopyRectangle(image, region, *cutOut.Get(), 0, 0);
    return cutOut;
}

void PasteBack(HostImage& cutOut, HostImage& image, ImageRegion region) {
    CopyRectangle(cutOut, {0, 0, region.width, region.height}, image, region.x, region.y);
}

void ConvertColors(RGBAImage& image, const ColorConverter& convert) {
    if (!convert) return;
    for (RGBA& pixel : image.Pixels()) {
        // The converter gets and returns all four channels, so alpha is replaced by its answer
        // too, and the pixel passes through single precision.
        const auto [red, green, blue, alpha] = convert(Narrowed(pixel));
        pixel = {red, green, blue, alpha};
    }
}

const char* RenderColorSpace() {
    const auto* const funcs = Lookup<BufferListFuncs>(HostFindGlobal);
    BufferList* const list = funcs ? funcs->list(BufferListFuncs::kCurrentList) : nullptr;
    if (!list) return nullptr;

    const char* space = nullptr;
    for (int group = 0; group < funcs->groupCount(list); ++group) {
        for (int index = 0; index < funcs->bufferCount(list, group); ++index) {
            RenderBuffer* const buffer = funcs->buffer(list, group, index);
            // Must come before the flags, name and colour space of the buffer are read.
            funcs->refresh(buffer);
            const bool isOutput = (funcs->flags(buffer) & BufferListFuncs::kRenderOutput) != 0;
            // A later match replaces an earlier one, so the last named render output decides.
            if (isOutput && funcs->name(buffer)) space = funcs->colorSpace(buffer);
        }
    }
    return space;
}

}  // namespace satchel::noisefilter
