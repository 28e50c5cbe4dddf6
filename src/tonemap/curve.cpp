/*
 * Maps a color by taking it from RGB to XYZ, splitting off luminance, compressing that alone and
 * going back with the chromaticity unchanged. The constructor does the work that depends on the
 * white point, so mapping a pixel only reads the curve.
 */
#include "tonemap/curve.h"

#include <algorithm>

namespace satchel::tonemap {
namespace {

using ColorMatrix = Vec3f[3];

// The two are each other's inverse to four decimals only. Rendered frames depend on these very values.
constexpr ColorMatrix kRGBToXYZ = {{0.5141364F, 0.3238786F, 0.16036376F},
                                   {0.265068F, 0.67023426F, 0.06409157F},
                                   {0.0241188F, 0.1228178F, 0.84442663F}};
constexpr ColorMatrix kXYZToRGB = {
    {2.5651F, -1.1665F, -0.3986F}, {-1.0217F, 1.9777F, 0.0439F}, {0.0753F, -0.2543F, 1.1892F}};

Vec3f Transform(const ColorMatrix& matrix, Vec3f color) {
    // Starting each sum from +0 keeps negative zeros out of the image.
    const auto row = [color](Vec3f weights) {
        return 0.0F + color.x * weights.x + color.y * weights.y + color.z * weights.z;
    };
    return {row(matrix[0]), row(matrix[1]), row(matrix[2])};
}

/// CIE xyY.
struct Chromaticity {
    float x = 0;
    float y = 0;
    float luminance = 0;
};

Chromaticity ToChromaticity(Vec3f xyz) {
    const float sum = xyz.x + xyz.y + xyz.z;
    // Written as a negation so that a NaN sum is caught along with zero and negative ones. Black
    // thus stays black without a division by zero.
    if (!(sum > 0)) return {};
    const float scale = 1 / sum;
    return {scale * xyz.x, scale * xyz.y, xyz.y};
}

Vec3f ToXYZ(Chromaticity color) {
    const auto [x, y, luminance] = color;
    if (!(luminance > 0 && x > 0 && y > 0)) return {0, luminance, 0};
    const float tristimulusX = luminance * x / y;
    // X / x is the sum X + Y + Z, so taking X and Y from it leaves Z.
    return {tristimulusX, luminance, tristimulusX / x - tristimulusX - luminance};
}

}  // namespace

ToneCurve::ToneCurve(double maxLuminance) {
    // The order of the arguments matters for NaN: `std::max` then returns the first, 1.
    const double white = std::max(1.0, maxLuminance);
    inverseWhiteSquared_ = 1.0 / (white * white);
}

float ToneCurve::Compress(float luminance) const {
    const double wide = luminance;
    // With a white point of 2, a luminance of 2 gives (2 * 0.25 + 1) * 2 / 3 = 1. With a white
    // point of 1 the factors cancel and the luminance comes back.
    return static_cast<float>((wide * inverseWhiteSquared_ + 1.0) * wide / static_cast<double>(luminance + 1.0F));
}

Vec3f ToneCurve::Map(Vec3f rgb) const {
    Chromaticity color = ToChromaticity(Transform(kRGBToXYZ, rgb));
    color.luminance = Compress(color.luminance);
    return Transform(kXYZToRGB, ToXYZ(color));
}

}  // namespace satchel::tonemap
