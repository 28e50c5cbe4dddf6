/*
 * Implements images whose pixels are stored as four floats, whatever type the caller sees. Single
 * pixels, rows and rectangles all pass through one checked loop, which converts between the
 * caller's layout and the stored one. A shown image gives up its picture to a log that
 * TakeViewedImages empties, while a destroyed one drops its pixels.
 */
#include "standin/render/images.h"

#include <cstring>

#include "standin/core/host.h"
#include "standin/core/log.h"
#include "standin/core/memory.h"
#include "standin/core/services.h"
#include "standin/ui/display.h"

namespace standin {
namespace {

PerHost<Log<ViewedImage>> viewed;

// Zero marks a type without float channels, which ForEachPixel refuses on either side of a copy.
constexpr std::int32_t PixelSize(PixelType type) {
    switch (type) {
        case PixelType::Grey: return sizeof(float);
        case PixelType::RGB: return 3 * sizeof(float);
        case PixelType::RGBA: return 4 * sizeof(float);
        default: return 0;
    }
}

// Stored pixels keep this form for their image's type: grey has three equal colours, and anything
// but RGBA has an alpha of 1. Reading one as a wider type therefore needs no conversion.
Pixel AsType(PixelType type, Pixel pixel) {
    if (type == PixelType::Grey) pixel[1] = pixel[2] = pixel[0];
    if (type != PixelType::RGBA) pixel[3] = 1;
    return pixel;
}

/// Calls `visit` with each pixel of the rectangle and its offset in the caller's bytes.
template <class Visit>
void ForEachPixel(HostImage* handle, PixelType type, int x, int y, int width, int height, int bytesPerRow,
                  const Visit& visit) {
    auto* const image = static_cast<Image*>(handle);
    if (!Alive(image)) return;
    Picture& picture = image->picture;
    if (PixelSize(type) == 0 || PixelSize(image->type) == 0) return Violation("access to pixels that are not floats");
    // Subtracting from the picture's size avoids the overflow that x + width could suffer. The
    // checks for negative numbers come first, so the differences cannot overflow either.
    if (x < 0 || y < 0 || width < 0 || height < 0 || width > picture.width - x || height > picture.height - y) {
        return Violation("access outside an image");
    }
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // The row offset is computed in ptrdiff_t, because row times bytesPerRow may exceed an
            // int.
            visit(picture.At(x + column, y + row), std::ptrdiff_t{row} * bytesPerRow + column * PixelSize(type));
        }
    }
}

void Read(HostImage* image, PixelType type, int x, int y, int width, int height, int bytesPerRow, std::byte* out) {
    ForEachPixel(image, type, x, y, width, height, bytesPerRow, [&](const Pixel& pixel, std::ptrdiff_t offset) {
        std::memcpy(out + offset, pixel.data(), PixelSize(type));
    });
}

void Write(HostImage* image, PixelType type, int x, int y, int width, int height, int bytesPerRow,
           const std::byte* pixels) {
    ForEachPixel(image, type, x, y, width, height, bytesPerRow, [&](Pixel& pixel, std::ptrdiff_t offset) {
        // A narrow type overwrites just its own channels here, and the rest still hold the old
        // pixel until the next line replaces them.
        std::memcpy(pixel.data(), pixels + offset, PixelSize(type));
        // The inner call widens from the caller's type, and the outer one narrows to the image's.
        // Grey 0.5 written to an RGBA image becomes 0.5, 0.5, 0.5, 1. RGB 0.2, 0.6, 0.9 written to
        // a grey image keeps its red, 0.2.
        pixel = AsType(image->type, AsType(type, pixel));
    });
}

void PutPixel(HostImage* image, PixelType type, int x, int y, const float* channels) {
    // With a single row the stride is multiplied by 0, so any value would do.
    Write(image, type, x, y, 1, 1, 0, reinterpret_cast<const std::byte*>(channels));
}

void ReadRow(HostImage* image, PixelType type, int y, float* out) {
    Read(image, type, 0, y, static_cast<int>(image->width), 1, 0, reinterpret_cast<std::byte*>(out));
}

void SetRow(HostImage* image, int y, PixelType type, const float* pixels) {
    Write(image, type, 0, y, static_cast<int>(image->width), 1, 0, reinterpret_cast<const std::byte*>(pixels));
}

Image& Fill(Image& image, Picture picture, PixelType type) {
    // Assigns the HostImage part alone and leaves the Tracked part as it was.
    static_cast<HostImage&>(image) = {.width = static_cast<std::uint32_t>(picture.width),
                                      .height = static_cast<std::uint32_t>(picture.height),
                                      .type = type,
                                      .bytesPerPixel = PixelSize(type),
                                      .putPixel = PutPixel,
                                      .readRow = ReadRow,
                                      .readRectangle = Read,
                                      .writeRectangle = Write};
    for (Pixel& pixel : picture.pixels) pixel = AsType(type, pixel);
    // The move comes last, since the size and the pixels are read from the picture above.
    image.picture = std::move(picture);
    return image;
}

HostImage* Create(int width, int height, PixelType type) {
    // A size of zero or less is turned down before anything is handed out, so no record needs
    // undoing.
    Image* const image = width > 0 && height > 0 ? HandOut<Image>() : nullptr;
    return image ? &Fill(*image, {width, height}, type) : nullptr;
}

void Show(HostImage* handle, const char* title) {
    auto* const image = static_cast<Image*>(handle);
    // The picture is moved out rather than copied, and showing an image also ends the caller's
    // hold on it.
    if (TakeBack(image)) viewed->Add({Shown(title), std::move(image->picture)});
}

constexpr ImageUtility kImageUtility{.create = Create, .destroy = ImageDestroy, .setRow = SetRow};
constexpr ImageViewer kImageViewer{.show = Show};

const Offer imageUtility{kImageUtility};
const Offer imageViewer{kImageViewer, Needs::Interface};

}  // namespace

Image& MakeImage(Picture picture, PixelType type) { return Fill(*Keep<Image>(), std::move(picture), type); }

std::vector<ViewedImage> TakeViewedImages() { return viewed->Take(); }

}  // namespace standin

using namespace standin;

HostImage* ImageCreate(PixelType type, std::int32_t width, std::int32_t height) {
    return OrFail(Create(width, height, type));
}

void ImageDestroy(HostImage* handle) {
    auto* const image = static_cast<Image*>(handle);
    if (TakeBack(image)) image->picture = {0, 0};
}
