#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "noisefilter/rgba_image.h"
#include "support/vector.h"

namespace satchel::noisefilter {

/// What the joint bilateral filter (Petschnigg et al., Eisemann and Durand, 2004) weighs a neighbour by. A tolerance is
/// the difference at which the weight halves.
struct KernelSettings {
    int radius = 0;  ///< Not negative.
    double pixelTolerance = 0;

    const RGBAImage* positions = nullptr;  ///< Null when switched off, and never empty.
    double geometricTolerance = 0;
    Vec3d camera;

    const RGBAImage* normals = nullptr;  ///< Null when switched off, and never empty.
    double normalTolerance = 0;
};

constexpr double UsableTolerance(double tolerance) { return tolerance > 0 ? tolerance : 0.001; }

/// 2 to the power of minus `halvings`, which is not negative; NaN stays NaN. It is exact at 0, and otherwise within
/// 1e-15 of the true value until it drops to 0 well short of the denormals, which are slow.
///
/// The C library picks its exponential by the processor, and its last bit varies with that choice. This one is the same
/// everywhere, and loops over it vectorise.
[[gnu::always_inline]] inline double Halved(double halvings) {
    constexpr double kMostHalvings = 900;
    // Subtracting from this rounds to a whole number, which then stands in the low bits.
    constexpr double kRounder = 0x1.8p52;
    // Interpolates 2^f at the Chebyshev nodes of [-1/2, 1/2].
    constexpr double c[] = {1.0,
                            0.6931471805599462,
                            0.24022650695910075,
                            0.05550410866465167,
                            0.009618129107618665,
                            0.0013333558200794592,
                            0.00015403530424776529,
                            1.5252672924850737e-05,
                            1.3215451633221434e-06,
                            1.0205905413765595e-07,
                            7.070977866508139e-09};

    const double rounded = kRounder - halvings;
    const double f = (kRounder - rounded) - halvings;
    const double ff = f * f;
    const double even = c[0] + ff * (c[2] + ff * (c[4] + ff * (c[6] + ff * (c[8] + ff * c[10]))));
    const double odd = c[1] + ff * (c[3] + ff * (c[5] + ff * (c[7] + ff * c[9])));
    const auto powerOfTwo = std::bit_cast<double>((std::bit_cast<std::uint64_t>(rounded) + 1023) << 52);
    const double weight = (even + f * odd) * powerOfTwo;
    return halvings > kMostHalvings ? 0 : weight;
}

/// The Gaussian that is 1 at no difference and one half at the tolerance.
inline double HalfWeightGaussian(double difference, double tolerance) {
    const double ratio = difference / UsableTolerance(tolerance);
    return Halved(ratio * ratio);
}

/// How often the distance of a neighbour halves its weight: once at the radius.
inline double SpatialHalvings(double dx, double dy, int radius) {
    const double inverse = 1 / UsableTolerance(radius);
    return inverse * (dx * dx + dy * dy) * inverse;
}

[[gnu::always_inline]] inline double DistanceFrom(Vec3d camera, const RGBA& position) {
    return Length(Vec3d::From(position.data()) - camera);
}

/// The length of a normal, or 0 for a vector too long to be one, as a buffer holds where nothing was hit.
[[gnu::always_inline]] inline double NormalLength(const RGBA& normal) {
    constexpr double kLongest = 1.2;
    const double length = Length(Vec3d::From(normal.data()));
    return length <= kLongest ? length : 0;
}

/// (1 - cos) / 2 of the angle between two normals: 0 for the same direction and 1 for the opposite.
[[gnu::always_inline]] inline double NormalDifference(double dotProduct, double productOfLengths) {
    return 0.5 - dotProduct / productOfLengths * 0.5;
}

/// A neighbour without weight adds nothing, even when it is infinite.
[[gnu::always_inline]] inline double Weighted(double weight, double value) { return weight == 0 ? 0 : weight * value; }

/// Whether weights with this sum give a mean. Where they do not, the channel keeps its value.
inline bool GivesMean(double sumOfWeights) { return std::isnormal(sumOfWeights); }

}  // namespace satchel::noisefilter
