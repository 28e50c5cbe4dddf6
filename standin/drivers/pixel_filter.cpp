/*
 * Lets a pixel filter read and replace one pixel through callbacks whose `self` is a local copy,
 * and applies that to a whole picture row by row.
 */
#include "standin/drivers/pixel_filter.h"

#include <algorithm>
#include <string_view>

#include "standin/core/ledger.h"
#include "standin/core/threads.h"
#include "standin/render/buffer_list.h"

namespace standin {
namespace {

void GetValue(void* self, const char* buffer, std::int32_t count, float* out) {
    // The name is compared by content, not by address, and more than 4 values would run past the
    // pixel.
    if (buffer != std::string_view{BufferList::kFinalRender} || count > 4) {
        return Violation("a pixel filter read no buffer");
    }
    std::copy_n(static_cast<const Pixel*>(self)->begin(), count, out);
}

void SetRGBA(void* self, const float rgba[4]) { std::copy_n(rgba, 4, static_cast<Pixel*>(self)->begin()); }

}  // namespace

Pixel PixelFilter::Apply(Pixel pixel) const {
    const PixelAccess access{&pixel, GetValue, SetRGBA};
    Slots().evaluate(Get(), &access);
    return pixel;
}

void PixelFilter::Apply(Picture& picture) const {
    const auto filterRow = [&](int y) {
        for (int x = 0; x < picture.width; ++x) picture.At(x, y) = Apply(picture.At(x, y));
    };
    // Rows share no pixels, so they can be filtered at the same time.
    if ((Slots().flags(Get()) & PixelFilterHandler::kThreadSafe) != 0) return ParallelFor(picture.height, filterRow);
    for (int y = 0; y < picture.height; ++y) filterRow(y);
}

}  // namespace standin
