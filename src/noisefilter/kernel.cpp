/*
 * Splits each run of pixels into a left edge, an interior and a right edge. The row filter takes
 * the interior, where a whole window fits inside the image, and the window filter takes the rest.
 */
#include "noisefilter/kernel.h"

#include <algorithm>

namespace satchel::noisefilter {

Kernel::Kernel(const RGBAImage& source, const KernelSettings& settings, InstructionSet instructions)
    : source_{source}, radius_{settings.radius}, windows_{source, settings} {
    // A missing guide sets no limit, but one smaller than the source rules out the row filter for
    // the whole image.
    const auto covers = [&](const RGBAImage* guide) {
        return !guide || (guide->Width() >= source.Width() && guide->Height() >= source.Height());
    };
    // Some pixel must have `radius_` neighbours on every side. A smaller side of 7 allows a radius
    // of 3 but not 4. This also keeps `interiorBegin` from passing `interiorEnd` in `FilterRun`.
    const bool hasInterior = radius_ <= (std::min(source.Width(), source.Height()) - 1) / 2;
    if (hasInterior && covers(settings.positions) && covers(settings.normals)) {
        rows_.emplace(source, settings, instructions);
    }
}

void Kernel::FilterRun(int x, int y, std::span<RGBA> out) {
    const int end = x + static_cast<int>(out.size());
    const bool byRows = rows_ && y >= radius_ && y < source_.Height() - radius_;
    // With width 100, radius 5 and a run of 20 pixels from x = 0, the bounds are 5 and 20: windows
    // do 0 to 4 and rows do 5 to 19. Without rows both bounds are `end`, so the first loop does
    // the whole run.
    const int interiorBegin = byRows ? std::clamp(radius_, x, end) : end;
    const int interiorEnd = byRows ? std::clamp(source_.Width() - radius_, x, end) : end;

    for (int i = x; i < interiorBegin; ++i) out[i - x] = windows_.FilterPixel(i, y);
    if (byRows) rows_->FilterRun(interiorBegin, y, out.subspan(interiorBegin - x, interiorEnd - interiorBegin));
    for (int i = interiorEnd; i < end; ++i) out[i - x] = windows_.FilterPixel(i, y);
}

}  // namespace satchel::noisefilter
