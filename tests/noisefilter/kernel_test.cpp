/*
 * Checks the noise filter's two ways of working, Kernel for runs of pixels in a row and
 * WindowFilter for single pixels, against a slow reference that sums every weight directly. The
 * images are reproducible noise, in which the fixture plants infinities, NaNs and unusable
 * normals. Further tests pin the exact bits of a result, work small cases out by hand, and cover
 * the helpers that compute powers of one half and divide rows into ranges.
 */
#include "noisefilter/kernel.h"

#include <limits>
#include <random>

#include "noisefilter/driver.h"
#include "tests/harness/test_host.h"

namespace satchel::noisefilter {
namespace {

using testing::ElementsAre;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// The same on every system, which the standard's distributions are not.
RGBAImage Noise(int width, int height, Vec3d mean, double spread) {
    // Each call starts from the same seed, so images of equal size carry the same pattern, scaled
    // by their spread.
    std::mt19937 random{7};
    // Maps the generator's 32 bits to [-1, 1): 0 gives -1, and 2 to the power of 31 gives 0.
    const auto noise = [&] { return spread * (static_cast<double>(random()) * 0x1p-31 - 1); };
    RGBAImage image{width, height};
    // The elements of a braced list are evaluated from left to right, so each channel gets the
    // same draw with every compiler. Function arguments would not promise that.
    for (RGBA& pixel : image.Pixels()) pixel = {mean.x + noise(), mean.y + noise(), mean.z + noise(), noise()};
    return image;
}

// Filters each row in runs of `stride` pixels, the last one cut to what is left: 139 pixels in
// runs of 13 are ten full runs and one of 9. The default is wider than the images here, so a row
// is one run.
RGBAImage Filtered(const RGBAImage& source, const KernelSettings& settings,
                   InstructionSet instructions = WidestInstructionSet(), int stride = 1000) {
    RGBAImage result{source.Width(), source.Height()};
    Kernel kernel{source, settings, instructions};
    for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); x += stride) {
            kernel.FilterRun(x, y, result.Row(y).subspan(x, std::min(stride, source.Width() - x)));
        }
    }
    return result;
}

/// The filter as a textbook has it.
double BruteForce(const RGBAImage& image, const KernelSettings& settings, int x, int y, int channel) {
    // The weight is 1 at no difference, 0.5 where the difference equals the tolerance and 1/16 at
    // twice that. A tolerance that is zero, negative or NaN fails the comparison and counts as
    // 0.001.
    const auto gauss = [](double d, double t) { return std::pow(0.5, std::pow(d / (t > 0 ? t : 0.001), 2)); };
    const auto at = [](const RGBAImage* guide, int u, int v) { return Vec3d::From(guide->At(u, v).data()); };
    // Limits the loops only, while the weights below use the full radius. Width plus height
    // already reaches every pixel, and without the limit x + radius would overflow for the
    // greatest int.
    const int radius = std::min(settings.radius, image.Width() + image.Height());
    double weights = 0;
    double values = 0;
    for (int v = std::max(y - radius, 0); v <= std::min(y + radius, image.Height() - 1); ++v) {
        for (int u = std::max(x - radius, 0); u <= std::min(x + radius, image.Width() - 1); ++u) {
            const double value = image.At(u, v)[channel];
            double weight = gauss(std::hypot(u - x, v - y), settings.radius) *
                            gauss(value - image.At(x, y)[channel], settings.pixelTolerance);
            if (const RGBAImage* guide = settings.positions) {
                // Compares the distances from the camera, not the positions, so two points far
                // apart but equally distant from it count as equal.
                weight *= gauss(Length(at(guide, u, v) - settings.camera) - Length(at(guide, x, y) - settings.camera),
                                settings.geometricTolerance);
            }
            if (const RGBAImage* guide = settings.normals) {
                // A NaN length fails both comparisons, so such a normal is invalid too. If the
                // pixel's own normal is invalid, every weight is 0, its own included.
                const auto valid = [](Vec3d normal) { return Length(normal) > 0 && Length(normal) <= 1.2; };
                const Vec3d a = at(guide, u, v);
                const Vec3d b = at(guide, x, y);
                // Runs from 0 for equal directions through 0.5 for perpendicular ones to 1 for
                // opposite ones.
                const double angle = (1 - Dot(Normalized(a), Normalized(b))) / 2;
                weight *= valid(a) && valid(b) ? gauss(angle, settings.normalTolerance) : 0;
            }
            weights += weight;
            // An infinite neighbour gets the weight 0, and 0 times infinity would turn the whole
            // sum into NaN.
            if (weight != 0) values += weight * value;
        }
    }
    // A sum of 0 or NaN is not greater than 0, so the pixel then keeps its own value. That is what
    // happens to an infinite pixel, whose difference from itself is NaN.
    return weights > 0 ? values / weights : image.At(x, y)[channel];
}

/// Wider than a tile of the row filter, with a few of everything that a render should not hold.
class KernelTest : public testing::Test {
protected:
    // The planted values lie at least ten columns apart, so no window of the small radii used with
    // them holds two. The length 1.21 is just over the limit of 1.2 for a normal.
    KernelTest() {
        image.Row(3)[20][0] = kInfinity;
        image.Row(0)[40][1] = -kInfinity;
        image.Row(4)[60][2] = kNaN;
        positions.Row(3)[80] = {kInfinity, 0, 0, 1};
        normals.Row(3)[100] = {0, 0, 0, 1};
        normals.Row(0)[110] = {0, 1.21, 0, 1};
        normals.Row(4)[120] = {kNaN, 0, 0, 1};
    }

    RGBAImage image = Noise(139, 8, {0.5, 0.4, 0.3}, 0.2);
    RGBAImage positions = Noise(139, 8, {1, 2, 5}, 0.1);
    RGBAImage normals = Noise(139, 8, {0, 1, 0}, 0.25);
    // Points to the two images above, which therefore have to be declared first.
    const KernelSettings guided{2, 0.1, &positions, 0.05, {1, 0, -1}, &normals, 0.02};
};

TEST_F(KernelTest, AgreesWithBruteForceByRowsAndByWindows) {
    const RGBAImage smaller = Noise(50, 3, {0, 0, 1}, 0.2);
    const RGBAImage larger = Noise(150, 20, {0, 0, 1}, 0.2);
    const RGBAImage tiny = Noise(5, 4, {}, 0.1);
    // The settings point to the local images, which outlive the loop. "No tolerances" passes 0, -1
    // and NaN, which all count as 0.001. In "no interior" a window of radius 2 needs five rows and
    // the image has four, so every pixel is at a border.
    const struct {
        const char* name;
        const RGBAImage& source;
        KernelSettings settings;
    } cases[] = {{"unguided", image, {3, 0.1}},
                 {"guided", image, guided},
                 {"no tolerances", image, {1, 0, &positions, -1, {}, &normals, kNaN}},
                 {"the least tolerance", image, {1, 1, &smaller, std::numeric_limits<double>::denorm_min()}},
                 {"smaller guides", image, {1, 0.1, &smaller, 0.1, {}, &smaller, 0.1}},
                 {"larger guides", image, {1, 0.1, &larger, 0.1, {}, &larger, 0.1}},
                 {"no interior", tiny, {2, 0.1}},
                 {"a huge radius", tiny, {std::numeric_limits<int>::max(), 0.1}}};
    for (const auto& [name, source, settings] : cases) {
        const RGBAImage result = Filtered(source, settings);
        WindowFilter windows{source, settings};
        for (int y = 0; y < source.Height(); ++y) {
            for (int x = 0; x < source.Width(); ++x) {
                // Starts from the source pixel because the filter must hand the alpha channel
                // through; only the colours are replaced by the reference.
                RGBA expected = source.At(x, y);
                for (int c = 0; c < kColorChannels; ++c) expected[c] = BruteForce(source, settings, x, y, c);
                const auto isExpected = testing::Pointwise(testing::NanSensitiveDoubleNear(1e-12), expected);
                ASSERT_THAT(result.At(x, y), isExpected) << name << " at " << x << ", " << y;
                ASSERT_THAT(windows.FilterPixel(x, y), isExpected) << name << " at " << x << ", " << y;
            }
        }
    }
}

// The three pixels that stay are the planted infinity, its negative and the NaN. Without guides,
// the values planted in the other two images play no part.
TEST_F(KernelTest, WhatIsNotFiniteStaysInItsOwnPixel) {
    RGBAImage result = Filtered(image, {3, 0.1});
    const auto isFinite = [](const RGBA& pixel) { return std::isfinite(pixel[0] + pixel[1] + pixel[2]); };
    EXPECT_EQ(std::ranges::count_if(result.Pixels(), std::not_fn(isFinite)), 3);
    EXPECT_NE(result.At(21, 3)[0], image.At(21, 3)[0]) << "the neighbour of an infinite pixel is still filtered";
}

TEST_F(KernelTest, GivesTheSameBitsWithAnyInstructionsAndInRunsOfAnyLength) {
    // Multiplying before each addition makes the position of a byte count as well as its value.
    // The unsigned arithmetic wraps around by definition.
    const auto checksum = [](RGBAImage result) {
        std::uint64_t hash = 0;
        for (const std::byte byte : std::as_bytes(result.Pixels())) hash = hash * 1099511628211 + std::uint64_t(byte);
        return hash;
    };
    // Pinned, because the frames of one shot come from different systems, compilers and versions.
    constexpr std::uint64_t kEverywhere = 1704749345189293433;
    for (const auto instructions : {InstructionSet::Baseline, InstructionSet::AVX2, InstructionSet::AVX512}) {
        // Relies on the instruction sets being ordered from narrow to wide. A machine without the
        // wider ones passes over them.
        if (instructions > WidestInstructionSet()) continue;
        for (const int stride : {1, 13, 139}) {
            EXPECT_EQ(checksum(Filtered(image, guided, instructions, stride)), kEverywhere);
        }
    }
}

TEST(WindowFilter, WeighsAWindowThatItCannotHoldAtOnce) {
    const RGBAImage image = Noise(150, 140, {0.5, 0.4, 0.3}, 0.2);
    const RGBAImage guide = Noise(150, 140, {0, 1, 0}, 0.1);
    // A radius of 70 spans up to 141 columns, and 1000 takes in the whole image from any of the
    // three pixels.
    for (const int radius : {70, 1000}) {
        const KernelSettings settings{radius, 0.1, &guide, 0.05, {1, 0, -1}, &guide, 0.02};
        WindowFilter windows{image, settings};
        for (const auto& [x, y] : {std::pair{0, 0}, {75, 70}, {149, 100}}) {
            EXPECT_NEAR(windows.FilterPixel(x, y)[1], BruteForce(image, settings, x, y, 1), 1e-12) << radius;
        }
    }
}

TEST(Kernel, WeighsOnlyTheNeighboursInsideTheImage) {
    // Radius 1 and a tolerance of 1 weigh the other pixel 0.5 for its distance and 0.5 for its red, so red moves a
    // fifth of the way, and the equal channels stay. Clamped copies of the border would weigh the pixel itself more.
    const RGBA left{0, 0.5, 0.25, 0.7};
    const RGBA right{1, 0.5, 0.25, 0.3};
    // One pair side by side and one above the other, so that the row and the column direction are
    // both tried. Red on the left becomes (0 + 0.25 * 1) / (1 + 0.25) = 0.2, and on the right 1 /
    // 1.25 = 0.8.
    for (const auto& [width, height] : {std::pair{2, 1}, {1, 2}}) {
        RGBAImage image{width, height};
        image.Pixels()[0] = left;
        image.Pixels()[1] = right;
        const RGBAImage result = Filtered(image, {1, 1});
        EXPECT_THAT(result.At(0, 0), testing::Pointwise(testing::DoubleEq(), RGBA{0.2, 0.5, 0.25, 0.7})) << width;
        EXPECT_THAT(result.At(width - 1, height - 1),
                    testing::Pointwise(testing::DoubleEq(), RGBA{0.8, 0.5, 0.25, 0.3}))
            << width;
    }
}

// Only the pixel itself is in the window, and its weight cancels out exactly, so the comparison
// can ask for equality.
TEST(Kernel, ARadiusOfZeroChangesNothing) {
    const RGBAImage image = Noise(9, 3, {}, 5);
    EXPECT_TRUE(Filtered(image, {0, 0.1}) == image);
}

TEST(Halved, IsThePowerOfOneHalf) {
    // Up to 900 the power is still an ordinary double and not a denormal, so the relative error
    // means something.
    for (double x = 0; x < 900; x += 0.0371) ASSERT_NEAR(Halved(x) / std::exp2(-x), 1, 1.5e-15) << x;
    EXPECT_EQ(Halved(0), 1);
    EXPECT_EQ(Halved(1), 0.5);
    EXPECT_EQ(Halved(1e300), 0);
    EXPECT_EQ(Halved(kInfinity), 0);
    EXPECT_TRUE(std::isnan(Halved(kNaN)));
}

TEST(SplitRows, GivesEveryRowToOneRange) {
    // Ten rows in four ranges are 3, 3, 2 and 2: the longer ones come first. With more ranges than
    // rows the number of ranges stays, and the last ones are empty.
    EXPECT_THAT(SplitRows(10, 4), ElementsAre(RowRange{0, 3}, RowRange{3, 6}, RowRange{6, 8}, RowRange{8, 10}));
    EXPECT_THAT(SplitRows(2, 3), ElementsAre(RowRange{0, 1}, RowRange{1, 2}, RowRange{2, 2}));
}

}  // namespace
}  // namespace satchel::noisefilter
