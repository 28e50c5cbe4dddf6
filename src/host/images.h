#pragma once

#include "host/types.h"

/// The types whose channels are floats. The host has others.
enum class PixelType : std::int32_t { Grey = 3, RGB = 4, RGBA = 6 };

/// An image in the host's memory. The `PixelType` that a function takes is that of the caller's data. [main thread]
struct HostImage {
    std::uint32_t width;
    std::uint32_t height;
    PixelType type;
    std::int32_t bytesPerPixel;
    Reserved<2> unused2;
    void (*putPixel)(HostImage*, PixelType, std::int32_t x, std::int32_t y, const float* channels);
    void (*readRow)(HostImage*, PixelType, std::int32_t y, float* out);
    Reserved<1> unused6;
    void (*readRectangle)(HostImage*, PixelType, std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height, std::int32_t bytesPerRow, std::byte* out);
    void (*writeRectangle)(HostImage*, PixelType, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, std::int32_t bytesPerRow, const std::byte* pixels);
};
static_assert(offsetof(HostImage, putPixel) == Slot(4));
static_assert(offsetof(HostImage, readRectangle) == Slot(7));

/// [main thread]
struct ImageUtility {
    static constexpr const char* kName = "Image Utility 5";

    /// Null on failure.
    HostImage* (*create)(std::int32_t width, std::int32_t height, PixelType);
    void (*destroy)(HostImage*);
    Reserved<15> unused2;
    void (*setRow)(HostImage*, std::int32_t y, PixelType, const float* pixels);
};
static_assert(offsetof(ImageUtility, setRow) == Slot(17));

/// [main thread]
struct ImageViewer {
    static constexpr const char* kName = "QZIView";

    /// Takes over an image of `ImageUtility`.
    void (*show)(HostImage*, const char* title);
};

extern "C" {

/// [main thread]
HostImage* ImageCreate(PixelType, std::int32_t width, std::int32_t height);
void ImageDestroy(HostImage*);
}
