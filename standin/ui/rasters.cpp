/*
 * Provides off-screen images that a client creates, plots pixel by pixel and copies onto a panel's
 * canvas. The raster's own canvas holds its size, against which both plotting and copying are
 * checked.
 */
#include "host/rasters.h"

#include "standin/core/services.h"
#include "standin/ui/panels.h"

struct HostRaster : standin::Tracked {
    static constexpr const char* kKind = "raster";

    standin::Canvas canvas;
};

namespace standin {
namespace {

HostRaster* Create(int width, int height, int /*flags*/) {
    // The size is checked before `HandOut`, so a refused size hands out nothing.
    HostRaster* const raster = width > 0 && height > 0 ? HandOut<HostRaster>() : nullptr;
    if (raster) raster->canvas = {width, height, 0};
    return raster;
}

void Destroy(HostRaster* raster) {
    if (TakeBack(raster)) raster->canvas = {};
}

void SetPixel(HostRaster* raster, int red, int green, int blue, int x, int y) {
    if (!Alive(raster)) return;
    if (!IsInside(raster->canvas.Bounds(), x, y)) return Violation("a pixel outside its raster");
    // The OR gathers the bits of all three, so one test finds any value outside 0 to 255: 256 sets
    // bit 8, and a negative number sets the high bits.
    if (((red | green | blue) & ~0xFF) != 0) return Violation("a colour that the display does not have");
    // Red is the highest byte: 255, 128, 0 becomes 0xFF8000.
    raster->canvas.Plot(x, y, red << 16 | green << 8 | blue);
}

void Blit(HostRaster* raster, int sourceX, int sourceY, HostPanel* panel, int x, int y, int width, int height) {
    if (!Alive(raster) || !Alive(panel)) return;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Parts of the source beyond the raster are skipped, which leaves the panel's pixels
            // there as they were.
            if (!IsInside(raster->canvas.Bounds(), sourceX + column, sourceY + row)) continue;
            panel->canvas.Plot(x + column, y + row, raster->canvas.At(sourceX + column, sourceY + row));
        }
    }
}

constexpr RasterServices kRasterServices{.setPixel = SetPixel, .create = Create, .destroy = Destroy, .blit = Blit};

const Offer rasterServices{kRasterServices, Needs::Interface};

}  // namespace
}  // namespace standin
