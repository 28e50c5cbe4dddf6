#pragma once

#include <vector>

#include "noisefilter/progress.h"
#include "noisefilter/rgba_image.h"
#include "noisefilter/weights.h"

namespace satchel::noisefilter {

struct RowRange {
    int first;
    int end;

    friend bool operator==(RowRange, RowRange) = default;
};

/// Consecutive ranges, the longer ones first. Those beyond the number of rows are empty.
std::vector<RowRange> SplitRows(int rows, int count);

/// Filters the image on the host's threads and answers whether it got to the end. If not, the image is unchanged.
bool RunDenoise(RGBAImage& image, const KernelSettings& settings, Progress& progress);

}  // namespace satchel::noisefilter
