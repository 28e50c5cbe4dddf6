#pragma once

#include "host/types.h"

struct HostPanel;
struct HostRaster;

/// Pixels in the display's own format, for copying into a classic panel. [main thread]
struct RasterServices {
    static constexpr const char* kName = "RasterServices 3";

    Reserved<1> unused0;
    void (*setPixel)(HostRaster*, std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t x,
                     std::int32_t y);
    Reserved<6> unused2;
    /// Null on failure.
    HostRaster* (*create)(std::int32_t width, std::int32_t height, std::int32_t flags);
    void (*destroy)(HostRaster*);
    /// Where the rectangle reaches beyond the raster, the panel stays as it is.
    void (*blit)(HostRaster*, std::int32_t sourceX, std::int32_t sourceY, HostPanel*, std::int32_t x, std::int32_t y,
                 std::int32_t width, std::int32_t height);
};
static_assert(offsetof(RasterServices, setPixel) == Slot(1));
static_assert(offsetof(RasterServices, create) == Slot(8));
static_assert(offsetof(RasterServices, blit) == Slot(10));
