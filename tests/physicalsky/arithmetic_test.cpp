/*
 * Checks the sky model's arithmetic against values worked out another way: averages over
 * wavelength bands, colours turned into spectra and back, sky angles, and the sun's place for a
 * site and time. `MeanOfSamples` integrates the sample tables in double precision and `Banded`
 * collects the results, which serve as expected values for `SpectrumToXYZ` and `SpectrumFromRGB`.
 * One test repeats the float operations step by step instead, because it compares for exact
 * equality. The solar tests use known positions, a refraction formula and extreme records.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <span>

#include "physicalsky/sky_angles.h"
#include "physicalsky/solar_position.h"
#include "physicalsky/spectral_data.h"
#include "physicalsky/spectrum.h"
#include "tests/harness/test_host.h"

namespace satchel::physicalsky {
namespace {

using standin::IsNear;
using standin::Vec;

TEST(Spectrum, BandAverageIntegratesTheLineThroughTheSamples) {
    // The spacing is uneven, so a plain average of the samples would be wrong. From 10 to 40 the
    // areas are 10 * 2 and 20 * 5, and 120 / 30 gives 4. Beyond the ends the outer value holds: 0
    // to 20 gives (10 * 1 + 10 * 2) / 20, or 1.5.
    constexpr float kLambdas[] = {10, 20, 40};
    constexpr float kValues[] = {1, 3, 7};
    constexpr float kCases[][3] = {{0, 5, 1},   {50, 60, 7},   {12, 14, 1.6F}, {10, 40, 4},
                                   {20, 30, 4}, {0, 20, 1.5F}, {30, 50, 6.5F}};
    for (const auto& [from, to, mean] : kCases) EXPECT_FLOAT_EQ(BandAverage(kLambdas, kValues, from, to), mean) << from;
}

/// The mean from `from` to `to` of the line through the samples, level beyond its ends, by the midpoint rule.
double MeanOfSamples(std::span<const float> lambdas, std::span<const float> values, double from, double to) {
    const auto valueAt = [&](double wavelength) {
        if (wavelength <= lambdas.front()) return double{values.front()};
        if (wavelength >= lambdas.back()) return double{values.back()};
        // The returns above leave a wavelength strictly between the first and last samples, so the
        // search cannot run off the table.
        std::size_t j = 0;
        while (lambdas[j + 1] < wavelength) ++j;
        const double t = (wavelength - lambdas[j]) / (lambdas[j + 1] - lambdas[j]);
        return values[j] + t * (values[j + 1] - values[j]);
    };
    constexpr int kSteps = 20000;
    double sum = 0;
    // The half step takes the middle of each slice, which is exact on a straight piece. Error
    // comes just from slices that contain a bend.
    for (int step = 0; step < kSteps; ++step) sum += valueAt(from + (to - from) * (step + 0.5) / kSteps);
    return sum / kSteps;
}

/// The bands of 10 nm from 400 nm, each the mean of the samples over it.
std::array<double, kBands> Banded(std::span<const float> lambdas, std::span<const float> values) {
    std::array<double, kBands> bands{};
    for (std::size_t i = 0; i < kBands; ++i) {
        const double from = 400 + 10 * static_cast<double>(i);
        bands[i] = MeanOfSamples(lambdas, values, from, from + 10);
    }
    return bands;
}

TEST(Spectrum, EachBandSeesTheMeanOfTheObserverOverItsTenNanometres) {
    const auto x = Banded(kCieWavelengths, kCieX);
    const auto y = Banded(kCieWavelengths, kCieY);
    const auto z = Banded(kCieWavelengths, kCieZ);
    // 10 nm a band, over the integral of the observer's y.
    constexpr double kNormalisation = 10 / 106.856895;
    for (std::size_t i = 0; i < kBands; ++i) {
        SkySpectrum band;
        // With a single band at 1, the XYZ is that band's weight alone, so a wrong weight shows up
        // under its own index.
        band[i] = 1;
        EXPECT_THAT(SpectrumToXYZ(band), IsNear(Vec{x[i], y[i], z[i]} * kNormalisation, 2e-7)) << i;
    }
}

TEST(Spectrum, AColorMixesWhiteASecondaryAndAPrimaryByItsOrderedChannels) {
    const auto white = Banded(kBasisWavelengths, kBasisWhite);
    const auto cyan = Banded(kBasisWavelengths, kBasisCyan);
    const auto magenta = Banded(kBasisWavelengths, kBasisMagenta);
    const auto yellow = Banded(kBasisWavelengths, kBasisYellow);
    const auto red = Banded(kBasisWavelengths, kBasisRed);
    const auto green = Banded(kBasisWavelengths, kBasisGreen);
    const auto blue = Banded(kBasisWavelengths, kBasisBlue);
    using Bands = std::array<double, kBands>;
    // The secondary is the one that lacks the smallest channel, and the primary is that of the
    // largest. Where channels tie, a weight is zero and the basis listed for it has no effect.
    const struct {
        Vec3f rgb;
        const Bands& secondary;
        const Bands& primary;
    } cases[] = {
        {{1, 1, 1}, cyan, blue},
        {{0, 1, 1}, cyan, blue},
        {{1, 0, 1}, magenta, blue},
        {{1, 1, 0}, yellow, green},
        {{1, 0, 0}, magenta, red},
        {{0, 1, 0}, cyan, green},
        {{0, 0, 1}, cyan, blue},
        {{0.1F, 0.4F, 0.9F}, cyan, blue},
        {{0.1F, 0.9F, 0.4F}, cyan, green},
        {{0.4F, 0.1F, 0.9F}, magenta, blue},
        {{0.9F, 0.1F, 0.4F}, magenta, red},
        {{0.4F, 0.9F, 0.1F}, yellow, green},
        {{0.9F, 0.4F, 0.1F}, yellow, red},
    };
    for (const auto& [rgb, secondary, primary] : cases) {
        std::array<double, 3> sorted{rgb.x, rgb.y, rgb.z};
        std::ranges::sort(sorted);
        const SkySpectrum spectrum = SpectrumFromRGB(rgb);
        for (std::size_t i = 0; i < kBands; ++i) {
            // For {0.1, 0.4, 0.9} this is 0.1 of white, 0.3 of cyan and 0.5 of blue.
            const double mixed =
                sorted[0] * white[i] + (sorted[1] - sorted[0]) * secondary[i] + (sorted[2] - sorted[1]) * primary[i];
            EXPECT_NEAR(spectrum[i], std::max(0.86445 * mixed, 0.0), 2e-6)
                << rgb.x << ", " << rgb.y << ", " << rgb.z << " band " << i;
        }
    }
}

// Single precision makes the order of the sums part of the colour: the white comes first, then the other two bases
// together. The bases are banded here from the published samples, as the module bands them.
TEST(Spectrum, AColorAddsItsSecondaryAndPrimaryTogetherToTheWhite) {
    const auto band = [](std::span<const float> values, std::size_t i) {
        const auto edge = [](std::size_t j) {
            // The edges are built in these float steps because 400 + 10 * j may differ in the last
            // bit, and the comparison below is exact.
            const float t = static_cast<float>(j) * 0.033333335F;
            return (1 - t) * 400.0F + t * 700.0F;
        };
        return BandAverage(kBasisWavelengths, values, edge(i), edge(i + 1));
    };
    // The three channels differ in each case. A zero weight would make both orders of the sum give
    // the same float.
    const struct {
        Vec3f rgb;
        std::span<const float> secondary;
        std::span<const float> primary;
    } cases[] = {
        {{0.1F, 0.4F, 0.9F}, kBasisCyan, kBasisBlue},    {{0.1F, 0.9F, 0.4F}, kBasisCyan, kBasisGreen},
        {{0.4F, 0.1F, 0.9F}, kBasisMagenta, kBasisBlue}, {{0.9F, 0.1F, 0.4F}, kBasisMagenta, kBasisRed},
        {{0.4F, 0.9F, 0.1F}, kBasisYellow, kBasisGreen}, {{0.9F, 0.4F, 0.1F}, kBasisYellow, kBasisRed},
        {{0.376F, 0.5F, 0.75F}, kBasisCyan, kBasisBlue}, {{0.7F, 0.3F, 0.2F}, kBasisYellow, kBasisRed},
    };
    int tellingBands = 0;
    for (const auto& [rgb, secondary, primary] : cases) {
        std::array<float, 3> sorted{rgb.x, rgb.y, rgb.z};
        std::ranges::sort(sorted);
        const auto [least, middle, most] = sorted;
        const SkySpectrum spectrum = SpectrumFromRGB(rgb);
        for (std::size_t i = 0; i < kBands; ++i) {
            const float white = least * band(kBasisWhite, i);
            const float second = (middle - least) * band(secondary, i);
            const float first = (most - middle) * band(primary, i);
            const float expected = std::max((white + (second + first)) * 0.86445F, 0.0F);
            EXPECT_EQ(spectrum[i], expected) << rgb.x << ", " << rgb.y << ", " << rgb.z << " band " << i;
            // Counts the bands where adding from left to right gives another float. Without them
            // the exact comparison would pass for either order and prove nothing.
            if (std::max((white + second + first) * 0.86445F, 0.0F) != expected) ++tellingBands;
        }
    }
    EXPECT_GT(tellingBands, 10) << "cases in which the order of the sums shows";
}

TEST(Spectrum, ObserverHasItsPublishedIntegralsAndSeesEqualEnergyAsNeutral) {
    const auto sum = [](const auto& values) { return std::accumulate(std::begin(values), std::end(values), 0.0); };
    EXPECT_THAT((Vec{sum(kCieX), sum(kCieY), sum(kCieZ)}), IsNear(Vec{106.865469, 106.856917, 106.892251}));

    SkySpectrum flat;
    flat.bands.fill(1);
    EXPECT_THAT(SpectrumToXYZ(flat), IsNear(Vec{1, 1, 1}, 0.01));
    EXPECT_THAT(XYZToLinearRGB({0.95047F, 1, 1.08883F}), IsNear(Vec{1, 1, 1}, 1e-3)) << "D65";
}

TEST(Spectrum, ColorsSurviveTheRoundTripInEveryOrderOfTheirChannels) {
    const auto roundTrip = [](Vec3f rgb) { return XYZToLinearRGB(SpectrumToXYZ(SpectrumFromRGB(rgb))); };
    EXPECT_THAT(roundTrip({1, 1, 1}), IsNear(Vec{0.92, 0.92, 0.91}, 0.01));

    // Has to start in ascending order, so that `next_permutation` passes through all six orders
    // before it reports the wrap.
    std::array<float, 3> rgb{0.2F, 0.5F, 0.8F};
    do {
        EXPECT_THAT(roundTrip(Vec3f::From(rgb.data())), IsNear(Vec::From(rgb.data()) * 0.92, 0.1));
    } while (std::ranges::next_permutation(rgb).found);

    EXPECT_THAT(SpectrumFromRGB({}).bands, testing::Each(0));
    // The smallest channel, -1, gives white a negative weight, so a band could fall below zero
    // without the floor.
    EXPECT_THAT(SpectrumFromRGB({-1, 0.5F, 0}).bands, testing::Each(testing::Ge(0)));
    for (const float damaged : {NAN, INFINITY, -INFINITY}) {
        for (int channel = 0; channel < 3; ++channel) {
            // One channel that is NaN or infinite turns the whole spectrum black instead of
            // spreading into the bands.
            std::array<float, 3> color{0.2F, 0.5F, 0.8F};
            color[channel] = damaged;
            EXPECT_THAT(SpectrumFromRGB(Vec3f::From(color.data())).bands, testing::Each(0)) << damaged << channel;
        }
    }
}

TEST(Spectrum, TheXYZOfEachRec709PrimaryGivesThatPrimaryAndItsLuminance) {
    // The published matrix from linear Rec. 709 with the D65 white point to XYZ, a column for each primary.
    constexpr Vec3f kPrimaries[] = {
        {0.412453F, 0.212671F, 0.019334F}, {0.357580F, 0.715160F, 0.119193F}, {0.180423F, 0.072169F, 0.950227F}};
    for (int c = 0; c < 3; ++c) {
        const Vec3f unit{c == 0 ? 1.0F : 0.0F, c == 1 ? 1.0F : 0.0F, c == 2 ? 1.0F : 0.0F};
        EXPECT_THAT(XYZToLinearRGB(kPrimaries[c]), IsNear(Vec{unit.x, unit.y, unit.z}, 2e-6)) << c;
        // Can be exact, since 1 times a weight plus two zeros does not round.
        EXPECT_EQ(RGBLuminance(unit), kPrimaries[c].y) << c;
    }
}

TEST(SkyAnglesTest, CountFromTheZenithAndFromMinusZ) {
    // Rounding can leave a unit vector slightly too long, and the arc cosine of 1.001 is NaN, so a
    // height just above 1 has to count as the zenith.
    EXPECT_EQ(DirectionToSkyAngles({0, 1.001, 0}).theta, 0);
    EXPECT_EQ(DirectionToSkyAngles({0, 0, -1}).phi, 0);
    EXPECT_DOUBLE_EQ(DirectionToSkyAngles({1, 0, 0}).phi, kPi / 2);
    // Three quarters of a turn, not minus one quarter: phi stays positive on this side.
    EXPECT_DOUBLE_EQ(DirectionToSkyAngles({-1, 0, 0}).phi, 3 * kPi / 2);
}

TEST(SolarPositionTest, AgreesWithAnEphemeris) {
    // Latitude, longitude and zone in hours come before the date and time. The results are
    // degrees, with azimuth clockwise from north. In the second case 9:00:00 at +5.5 is 3:30:00
    // UTC on 10 March; in the last, 23:59:59 on 9 March at -3.5 is 3:29:59 UTC, a second earlier.
    const std::pair<LocationRecord, SolarPosition> cases[] = {
        {{39.742476F, -105.1786F, -7, 2003, 10, 17, 12, 30, 30}, {194.34F, 39.87F}},
        {{28.61F, 77.21F, 5.5F, 2024, 3, 10, 9, 0, 0}, {113.69F, 29.74F}},
        {{-34.93F, 138.6F, 9.5F, 2031, 7, 1, 15, 0, 0}, {320.70F, 20.59F}},
        // The same moment in a zone where the added second begins the next day.
        {{28.61F, 77.21F, -3.5F, 2024, 3, 9, 23, 59, 59}, {113.69F, 29.74F}}};
    for (const auto& [location, expected] : cases) {
        const SolarPosition sun = LocateSun(location).value();
        EXPECT_NEAR(sun.azimuth, expected.azimuth, 0.1) << location.zone;
        EXPECT_NEAR(sun.elevation, expected.elevation, 0.1) << location.zone;
    }
}

TEST(SolarPositionTest, RefractionLiftsTheRisingSunAndNightHasAFloor) {
    // On the equator at the equinox the sun is highest at 12:07:15, and moves a degree in four minutes.
    const auto elevationAt = [](int hour) { return LocateSun({0, 0, 0, 2019, 3, 21, hour, 7, 15}).value().elevation; };
    EXPECT_NEAR(elevationAt(12), 90, 0.5);
    EXPECT_NEAR(elevationAt(6), 0.48, 0.05);
    EXPECT_NEAR(elevationAt(0), -8.964, 0.002);
}

TEST(SolarPositionTest, RefractionAgreesWithSaemundssonsFormula) {
    // With the sun over the equator, its true height at noon is 90 minus the latitude. Latitude 90
    // - height thus gives the wanted height, and what `seen` adds to it is refraction.
    for (const float height : {1.0F, 3.0F, 6.0F, 20.0F}) {
        // At the very moment of an equinox, on the meridian where it is noon.
        const float seen = LocateSun({90 - height, -147.6F, 0, 2019, 3, 20, 21, 58, 0}).value().elevation;
        // Takes the true height in degrees and gives minutes of arc. For a height of 1 the angle
        // is about 2.69 degrees and the lift 21.7 minutes, or 0.36 degrees.
        const double minutesOfArc = 1.02 / std::tan((height + 10.3 / (height + 5.11)) * kPi / 180);
        EXPECT_NEAR(seen - height, minutesOfArc / 60, 0.015) << height;
    }
}

TEST(SolarPositionTest, RefusesOrSurvivesWildRecords) {
    EXPECT_FALSE(LocateSun({.month = 0}));
    EXPECT_FALSE(LocateSun({.month = 13}));
    // The month is valid here, so the refusal comes from the latitude.
    EXPECT_FALSE(LocateSun({.latitude = NAN, .month = 1}));
    // Sums or products of these fields would overflow in int arithmetic. At the pole the azimuth
    // has no direction of its own, and 180 is the fixed answer.
    const SolarPosition sun = LocateSun({90, 0, 0, INT_MIN, 12, INT_MAX, INT_MAX, INT_MAX, INT_MAX}).value();
    EXPECT_EQ(sun.azimuth, 180);
    EXPECT_TRUE(std::isfinite(sun.elevation));
}

}  // namespace
}  // namespace satchel::physicalsky
