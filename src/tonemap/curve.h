#pragma once

#include "support/vector.h"

namespace satchel::tonemap {

/// The extended Reinhard operator: compresses luminance so that the white point maps to 1, and keeps chromaticity.
class ToneCurve {
public:
    /// A white point below 1 counts as 1, which leaves luminance as it is.
    explicit ToneCurve(double maxLuminance = 1.0);

    /// From linear RGB to linear RGB.
    Vec3f Map(Vec3f rgb) const;

private:
    float Compress(float luminance) const;

    double inverseWhiteSquared_;
};

}  // namespace satchel::tonemap
