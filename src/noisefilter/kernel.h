#pragma once

#include <optional>
#include <span>

#include "noisefilter/rgba_image.h"
#include "noisefilter/row_filter.h"
#include "noisefilter/weights.h"
#include "noisefilter/window_filter.h"

namespace satchel::noisefilter {

/// Filters each pixel by rows where that is possible, and otherwise by its window. The way depends only on the pixel's
/// place, so the result does not depend on how the image is divided. A kernel serves one thread.
class Kernel {
public:
    Kernel(const RGBAImage& source, const KernelSettings& settings,
           InstructionSet instructions = WidestInstructionSet());

    /// A measure of what one pixel costs.
    std::size_t WindowArea() const { return windows_.WindowArea(); }

    /// Filters the pixels from (x, y) rightwards into `out`.
    void FilterRun(int x, int y, std::span<RGBA> out);

private:
    const RGBAImage& source_;
    int radius_;
    WindowFilter windows_;
    std::optional<RowFilter> rows_;
};

}  // namespace satchel::noisefilter
