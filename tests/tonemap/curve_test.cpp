/*
 * Checks the tone curve by the luminance it gives, by the ratios between channels, and by its
 * handling of odd white points and colors.
 */
#include "tonemap/curve.h"

#include <limits>

#include "tests/harness/test_host.h"

namespace satchel::tonemap {
namespace {

using standin::IsNear;
using standin::Vec;

double Luminance(Vec3f rgb) { return 0.265068 * rgb.x + 0.67023426 * rgb.y + 0.06409157 * rgb.z; }

TEST(ToneCurve, CompressesLuminanceTowardsTheWhitePoint) {
    // With white w, luminance L becomes L * (1 + L / w²) / (1 + L): for 4 and 1 that is 1.0625 / 2
    // = 0.53125. A white point of 1 or less, or NaN, changes nothing.
    const struct {
        double white, luminance, expected;
    } cases[] = {{4, 4, 1},     {4, 1, 0.53125}, {4, 0.25, 0.203125}, {10, 100, 200.0 / 101},
                 {1, 2.5, 2.5}, {0.5, 2.5, 2.5}, {-3, 0.4, 0.4},      {std::numeric_limits<double>::quiet_NaN(), 2, 2}};
    for (const auto& [white, luminance, expected] : cases) {
        // The weights add up to slightly less than 1, so the grey is scaled to hit the luminance
        // exactly.
        const Vec3f grey = Vec3f::All(static_cast<float>(luminance / Luminance(Vec3f::All(1))));
        EXPECT_NEAR(Luminance(ToneCurve{white}.Map(grey)), expected, 1e-3 * expected) << white << ", " << luminance;
    }
}

TEST(ToneCurve, KeepsChromaticity) {
    const Vec3f orange{6, 3, 0.5F};
    const Vec3f mapped = ToneCurve{8}.Map(orange);
    EXPECT_LT(mapped.x, orange.x / 2);
    EXPECT_THAT(mapped / mapped.x, IsNear(Vec{1, 0.5, 0.5 / 6}, 1e-3));
}

TEST(ToneCurve, GivesTheSameBitsEverywhere) {
    // Worked step by step in single precision. Another order of the steps changes the last bits.
    EXPECT_EQ(ToneCurve{3}.Map({5.9F, 0.3F, 0.7F}), (Vec3f{2.52200341F, 0.128209621F, 0.299187273F}));
}

TEST(ToneCurve, GivesBlackForColoursWithoutLight) {
    // The second color has a luminance of about -0.12.
    for (const Vec3f color : {Vec3f{}, Vec3f{-1, 0.2F, 0.2F}, Vec3f::All(std::numeric_limits<float>::quiet_NaN())}) {
        EXPECT_EQ(ToneCurve{2}.Map(color), Vec3f{});
    }
}

TEST(ToneCurve, KeepsOnlyTheLuminanceOfAColourWithNegativeX) {
    const Vec3f color{-1, 1.5F, 0};
    // The vector has luminance 1, so the result keeps the color's own, about 0.74, but not its
    // ratios.
    EXPECT_THAT(ToneCurve{}.Map(color), IsNear(Vec{-1.1665, 1.9777, -0.2543} * Luminance(color)));
}

}  // namespace
}  // namespace satchel::tonemap
