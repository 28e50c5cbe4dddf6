/*
 * Checks the level that Amplitude reads from a Sound at a time in seconds: the nearest sample when
 * the strength asks for no smoothing, otherwise a bell-weighted sum over buckets of one
 * millisecond. The expected values are worked out here, apart from the code under test.
 */
#include "audiochannel/amplitude.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace satchel::audiochannel {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(Amplitude, UnsmoothedIsTheNearestSampleAndZeroOutsideTheSound) {
    // The cases fit adding half a sample and cutting toward zero. At 10 samples a second, 0.051
    // gives 1.01, so sample 1; -0.149 gives -0.99, which is still sample 0; -0.151 gives -1.01,
    // which is before the sound.
    const Sound sound{{32767, -32767, 3277}, 10};
    const std::pair<double, double> cases[] = {{0, 1},      {0.049, 1},     {0.051, -1},     {0.249, 0.1},
                                               {0.251, 0},  {-0.149, 1},    {-0.151, 0},     {1e300, 0},
                                               {-1e300, 0}, {kInfinity, 0}, {-kInfinity, 0}, {std::nan(""), 0}};
    for (const float strength : {0.0F, -1.0F, std::nanf("")}) {
        for (const auto& [time, expected] : cases) {
            EXPECT_NEAR(Amplitude(sound, AudioSmoothingKernel{strength}, time), expected, 1e-4) << time;
        }
    }
}

TEST(Amplitude, OfAClickIsTheBellCurveAroundItWithoutLag) {
    // Four samples to the millisecond, of which millisecond 50 is at full scale.
    Sound sound{std::vector<std::int16_t>(400), 4000};
    std::fill_n(sound.samples.begin() + 200, 4, 32767);

    // Falls to zero at 16 ms, as 16 * 16 / 100 = 2.56, so the distances up to 20 also check that
    // nothing reaches further.
    const auto bell = [](int distance) {
        return std::max(0.0, std::exp(-distance * distance / 100.0) - std::exp(-2.56));
    };
    double area = 0;
    for (int distance = -16; distance <= 16; ++distance) area += bell(distance);

    const AudioSmoothingKernel kernel{100};
    for (int distance = -20; distance <= 20; ++distance) {
        EXPECT_NEAR(Amplitude(sound, kernel, (50 + distance) / 1000.0), bell(distance) / area, 1e-7) << distance;
    }
}

TEST(Amplitude, SmoothingKeepsASteadyLevelAtAnyRateAndFadesAtTheEnds) {
    for (const std::uint32_t rate : {100U, 999U, 44100U}) {
        const Sound sound{std::vector<std::int16_t>(rate, -32767), rate};
        for (const float strength : {1e-40F, 1.0F, 100.0F, 1e5F}) {
            EXPECT_NEAR(Amplitude(sound, AudioSmoothingKernel{strength}, 0.5), -1, 1e-6) << rate << ' ' << strength;
        }
        const AudioSmoothingKernel kernel{100};
        // Half of the bell lies before the sound and meets silence, which leaves half of the total
        // weight of 1 plus half of the centre's own.
        EXPECT_NEAR(Amplitude(sound, kernel, 0), -0.5 - kernel.Weight(0) / 2, 1e-6);
        EXPECT_EQ(Amplitude(sound, AudioSmoothingKernel{1e30F}, 0.5), 0) << "the bell has sunk into its floor";
    }
}

TEST(Amplitude, SmoothingCentresOnTheBucketThatBeginsNearest) {
    const Sound sound{{0, 0, 0, 0, 32767, 32767, 32767, 32767}, 4000};
    const AudioSmoothingKernel narrow{0.01F};
    // Buckets begin at samples 0 and 4. Sample 1 lies 0.25 ms in and belongs to the first; sample
    // 2, at 0.5 ms, rounds up to the second.
    EXPECT_NEAR(Amplitude(sound, narrow, 1 / 4000.0), 0, 1e-6);
    EXPECT_NEAR(Amplitude(sound, narrow, 2 / 4000.0), 1, 1e-6);
}

TEST(Amplitude, OfABucketCutShortIsTheMeanOfTheSamplesItHas) {
    // The second bucket has one sample; dividing by four would give 0.25.
    const Sound sound{{0, 0, 0, 0, 32767}, 4000};
    EXPECT_NEAR(Amplitude(sound, AudioSmoothingKernel{0.01F}, 0.001), 1, 1e-6);
}

}  // namespace
}  // namespace satchel::audiochannel
