/*
 * Tests the light that a sky gives for a direction, by changing its panel and comparing colors.
 * Look starts a new time and then asks for the color, so a change counts from the next Look, while
 * a bare sky.Radiance still answers from the last time. DirectionAt takes a bearing and an
 * elevation in radians. Reference values come from formulas or from the sky model called directly,
 * and the last test checks that model alone.
 */
#include <cfloat>

#include "physicalsky/spectrum.h"
#include "standin/core/threads.h"
#include "standin/core/topics.h"
#include "standin/render/color_spaces.h"
#include "standin/render/sky_model.h"
#include "tests/physicalsky/sky_fixture.h"

namespace standin {
namespace {

using SkyEvaluation = SkyFixture;

constexpr Vec kBackdrop{0.1, 0.2, 0.3};

double Blueness(Vec rgb) { return rgb.z / rgb.x; }

TEST_F(SkyEvaluation, TheSunIsWhereItsAnglesOrItsLightPutIt) {
    ExpectSunAt(0, 45);
    panel.Set(kAzimuth, -100 * kDegree);
    panel.Parameter(kElevation).Animate(Track::Keyed({{0, {0.1, 0, 0}}, {2, {0.9, 0, 0}}}));
    // The sun stands opposite the azimuth: -100 + 180 = 80. Time 1 is halfway between the keys,
    // which gives (0.1 + 0.9) / 2 = 0.5 radians.
    ExpectSunAt(80, 0.5 / kDegree, 1);

    Item& light = AddItem(ItemType::Light, "Key");
    light.rotation = {30 * kDegree, 20 * kDegree, 1};
    panel.Set(kItem, 1);
    // The sun lies where the light comes from, so a heading of 30 degrees gives 30 + 180 = 210.
    // Neither the bank nor, below, the scaling may move it.
    ExpectSunAt(210, 20);
    light.scaling = {3, 0.5, 2};
    ExpectSunAt(210, 20);
}

TEST_F(SkyEvaluation, IsBlueAtNoonPalerInHazeAndRedAtSunset) {
    const double clear = Blueness(Look(DirectionAt(3, 1)));
    EXPECT_GT(clear, 2);
    panel.Set(kTurbidity, 9);
    EXPECT_LT(Blueness(Look(DirectionAt(3, 1))), 0.8 * clear);
    panel.Set(kTurbidity, 3);
    panel.Set(kElevation, kDegree);
    EXPECT_LT(Blueness(Look(DirectionAt(0.1, kDegree))), 0.4);
}

TEST_F(SkyEvaluation, ReplacesTheBackdropAboveTheHorizonAndFadesIntoItBelow) {
    const Vec horizon = Look({1, 0, 0}, kBackdrop);
    EXPECT_EQ(horizon, Look({1, 0, 0}));

    // The horizon's color fades with the cosine of the angle below it: at 1.5 degrees about 0.496
    // of it is left, and the rest is backdrop.
    const double blend = std::pow(std::cos(1.5 * kDegree), 2048);
    EXPECT_THAT(Look(DirectionAt(90 * kDegree, -1.5 * kDegree), kBackdrop),
                IsNear(horizon * blend + kBackdrop * (1 - blend)));
    // At 7.2 degrees the formula would still leave about 9e-8 of the horizon, but the backdrop has
    // to come back unchanged, as it does for a direction that is not a number.
    for (const Vec direction : {DirectionAt(0, -7.2 * kDegree), Vec{0, -1, 0}, Vec{NAN, NAN, NAN}}) {
        EXPECT_EQ(Look(direction, kBackdrop), kBackdrop);
    }

    sheet.Click(0, kEnabledColumn);
    EXPECT_EQ(Look(kUp, kBackdrop), Vec{});
}

TEST_F(SkyEvaluation, StarsAddUpAndOnlyIntensityScalesTheSky) {
    const Vec one = Look(kUp);
    panel.Press(kAddStar);
    EXPECT_EQ(sky.Radiance(kUp), one) << "a star adds nothing before its first new time";
    // The first star keeps its intensity of 5, so the second adds 10 / 5 = 2 times its light and
    // the sum is 3. Size concerns only the disc, and the zenith is 45 degrees away from that.
    panel.Set(kIntensity, 10);
    for (const double size : {5.0, 50.0, 0.0}) {
        panel.Set(kSize, size);
        EXPECT_THAT(Look(kUp), IsNear(one * 3)) << size;
    }
}

TEST_F(SkyEvaluation, TheDiscShowsWithAHundredthOfItsRadiance) {
    panel.Set(kScattering, Vec{});
    const double disc = Luminance(Look(DirectionAt(0, 45 * kDegree)));

    // Without scattering every band is evaluated at 700 nm.
    auto* const state = arhosekskymodelstate_alienworld_alloc_init(45 * kDegree, 5, 5778, 3, 0.376);
    double sun = 0;
    double air = 0;
    // Theta is measured from the zenith and gamma from the sun, so 45 degrees and 0 meet the
    // disc's center. Disc and air come back apart, as only the disc is divided by 100.
    arhosekskymodel_solar_radiance_sunsky(state, 45 * kDegree, 0, 700, &sun, &air);
    arhosekskymodelstate_free(state);
    EXPECT_NEAR(disc / (sun / 100 + air), 0.92, 0.005) << "the luminance of a white tint";
}

TEST_F(SkyEvaluation, TintsThenCompressesThenConverts) {
    const Vec plain = Look(kUp);
    panel.Set(kTint, Vec{8, 8, 8});
    panel.Parameter(kMaxLuminance).Edit(0.25);
    EXPECT_THAT(Look(kUp), IsNear(plain * 8));

    // A color as bright as the maximum comes out with luminance 1 and its hue unchanged. Set holds
    // the maximum at 1 or more, so the tinted zenith must be at least that bright here.
    panel.Set(kMaxLuminance, Luminance(plain) * 8);
    const Vec white = plain * (1 / Luminance(plain));
    EXPECT_THAT(Look(kUp), IsNear(white));

    DefineColorSpace(kSceneColorSpace, kSRGBSpace);
    EXPECT_NEAR(Look(kUp).x, LinearToSRGB(static_cast<float>(white.x)), 1e-5);
}

TEST_F(SkyEvaluation, RebuildsItsStatesOnlyWhenTheyDependOnWhatChanged) {
    TopicRecorder limbo{kLimboTopic};
    sky.NewTime(0);
    EXPECT_EQ(TakeSkyStateCount(), 30);
    EXPECT_EQ(limbo.Take(), (std::vector<TopicRecorder::Message>{{1, sky.Get()}, {2, sky.Get()}}));

    // The edits add up, so their order counts: an elevation of -2 is held at 0 and rebuilds, then
    // -3 is held at 0 as well and finds nothing changed. Turbidity 11 counts as 10 in the same
    // way.
    const struct {
        FormID control;
        double value;
        int states;
    } edits[] = {{kIntensity, 2, 0},   {kTint, 0.5, 0},        {kMaxLuminance, 9, 0},    {kAzimuth, 1, 30},
                 {kElevation, -2, 30}, {kElevation, -3, 0},    {kTemperature, 3000, 30}, {kSize, 1, 30},
                 {kAlbedo, 0.1, 30},   {kScattering, 0.5, 30}, {kTurbidity, 10, 30},     {kTurbidity, 11, 0}};
    for (const auto& [control, value, states] : edits) {
        panel.Parameter(control).Edit(value);
        sky.NewTime(1);
        EXPECT_EQ(TakeSkyStateCount(), states) << panel.Label(control);
    }
}

TEST_F(SkyEvaluation, ReportsARefusedStateAndTriesAgainAtTheNextTime) {
    // Twelve allocations succeed, so the refusal comes before all 30 states can exist. The slot is
    // called directly to see the error it returns, and the sky must stay black until a new time
    // succeeds.
    AllocationFault().After(12);
    EXPECT_NE(sky.RenderSlots().newTime(sky.Get(), 0, 0), nullptr);
    EXPECT_EQ(sky.Radiance(kUp), Vec{});
    EXPECT_GT(Look(kUp).z, 0);
}

TEST_F(SkyEvaluation, KeepsNaNOutOfThePicture) {
    for (const FormID id :
         {kAlbedo, kTurbidity, kScattering, kMaxLuminance, kAzimuth, kElevation, kTemperature, kSize}) {
        // Earlier parameters stay NaN, so each pass adds one more. A single bad channel makes the
        // length not finite.
        panel.Parameter(id).Edit(NAN);
        EXPECT_TRUE(std::isfinite(Length(Look(kUp)))) << panel.Label(id);
    }
}

TEST_F(SkyEvaluation, ADamagedIntensityOrTintFromAStoredSceneGivesNoLight) {
    panel.Press(kAddStar);
    panel.Set(kAzimuth, 2);
    panel.Set(kElevation, 0.3);
    const auto colors = [](Environment& environment) {
        environment.NewTime(0);
        std::vector<Vec> seen;
        for (const double bearing : {0.0, 1.0, 2.0, 3.0, 4.5}) {
            for (const double elevation : {-kDegree, 0.0, 0.3, 45 * kDegree, 1.5}) {
                seen.push_back(environment.Radiance(DirectionAt(bearing, elevation), kBackdrop));
            }
        }
        return seen;
    };
    const auto loaded = [&] {
        Environment copy{kSky};
        copy.Load(sky.Save().bytes);
        return colors(copy);
    };
    sheet.Click(1, kEnabledColumn);
    const std::vector<Vec> withoutTheStar = colors(sky);
    sheet.Click(1, kEnabledColumn);
    ASSERT_NE(colors(sky), withoutTheStar);

    // DBL_MAX and -1e300 are finite but lie outside the range of float. In each case the damaged
    // star drops out and the first one keeps its light.
    for (const double damaged : {double{NAN}, double{INFINITY}, -double{INFINITY}, DBL_MAX, -1e300}) {
        panel.Parameter(kIntensity).Edit(damaged);
        EXPECT_EQ(loaded(), withoutTheStar) << damaged;
    }
    // With a sound intensity again, black can come from the tint alone. The last color is that at
    // elevation 1.5, above the horizon, where no backdrop mixes in.
    panel.Set(kIntensity, 5);
    for (const Vec damaged : {Vec{INFINITY, 0.5, 0.7}, Vec{0.3, -INFINITY, 0.7}, Vec{1, 1, NAN}}) {
        panel.Parameter(kTint).Edit(damaged);
        EXPECT_EQ(loaded().back(), Vec{}) << "black, whatever the channel";
    }
}

TEST_F(SkyEvaluation, GivesEveryThreadTheSameColor) {
    const Vec expected = Look(kUp);
    std::vector<Vec> seen(64);
    ParallelFor(64, [&](int i) { seen[i] = sky.Radiance(kUp); });
    EXPECT_THAT(seen, testing::Each(expected));
}

struct ModelArguments {
    double elevation = 0.8, intensity = 1, temperature = 5778, turbidity = 3, albedo = 0.3;
};

/// The radiance of the disc and of the sky.
std::pair<double, double> Model(ModelArguments a, double theta, double gamma, double wavelength) {
    auto* const state =
        arhosekskymodelstate_alienworld_alloc_init(a.elevation, a.intensity, a.temperature, a.turbidity, a.albedo);
    std::pair<double, double> radiance;
    arhosekskymodel_solar_radiance_sunsky(state, theta, gamma, wavelength, &radiance.first, &radiance.second);
    arhosekskymodelstate_free(state);
    return radiance;
}

TEST_F(SkyEvaluation, AsksTheModelForEachBandWithItsOwnAlbedoAndWavelength) {
    using namespace satchel::physicalsky;
    const SkySpectrum ground = SpectrumFromRGB({0.9F, 0.1F, 0.3F});
    // The panel is not given a scattering, so these must be its defaults. A value s puts its band
    // at 700 - 300 s nm: 0.5 gives 550.
    const SkySpectrum scatter = SpectrumFromRGB({0.4F, 0.5F, 0.75F});
    panel.Set(kAlbedo, Vec{0.9, 0.1, 0.3});
    panel.Set(kTemperature, 4000);
    for (const double elevation : {0.6, -0.2}) {
        panel.Set(kElevation, elevation);
        for (const double height : {0.0, 0.4}) {
            // The angle to the sun uses the elevation as set, even -0.2, while the state below
            // gets it held at 0.
            const double gamma = std::acos(Dot(DirectionAt(1, height), DirectionAt(0, elevation)));
            SkySpectrum expected = SpectrumFromRGB({1, 1, 1});
            for (std::size_t i = 0; i < kBands; ++i) {
                const ModelArguments arguments{std::max(elevation, 0.0), 5, 4000, 3, ground[i]};
                expected[i] *=
                    static_cast<float>(Model(arguments, 90 * kDegree - height, gamma, 700 - 300 * scatter[i]).second);
            }
            const auto [red, green, blue] = XYZToLinearRGB(SpectrumToXYZ(expected));
            const Vec rgb{red, green, blue};
            EXPECT_THAT(Look(DirectionAt(1, height)), IsNear(rgb, 1e-5 * Length(rgb))) << elevation << ", " << height;
            if (height == 0) {
                EXPECT_THAT(Look(DirectionAt(1, -1e-5)), IsNear(rgb, 1e-5 * Length(rgb))) << "just below the horizon";
            }
        }
    }
}

TEST(StandInSkyModel, HasEarthlyRadiancesThatFollowItsArguments) {
    const TestHost host;
    // 0.77 is the sun's angle from the zenith at the default elevation: pi / 2 - 0.8.
    const auto zenith = [](ModelArguments a, double wavelength = 550) { return Model(a, 0, 0.77, wavelength).second; };
    EXPECT_NEAR(zenith({}), 0.04, 0.02);
    EXPECT_NEAR(Model({}, 0.77, 0, 550).first, 25000, 5000);
    EXPECT_DOUBLE_EQ(zenith({.intensity = 2}), 2 * zenith({}));
    EXPECT_GT(zenith({.albedo = 0.9}), 1.2 * zenith({}));
    EXPECT_LT(zenith({.temperature = 3000}, 400), 0.5 * zenith({}, 400));
    for (const double wavelength : {319.0, 721.0, double{NAN}}) EXPECT_EQ(zenith({}, wavelength), 0);

    for (const double wild : {0.0, -1.0, 1e300, double{INFINITY}, double{NAN}}) {
        // The second set keeps an intensity of 1, since a wild one could by itself bring the
        // result to zero and hide the other arguments.
        for (const ModelArguments& a : {ModelArguments{wild, wild, wild, wild, wild}, {wild, 1, wild, wild, wild}}) {
            const auto [sun, air] = Model(a, wild, wild, 720);
            EXPECT_TRUE(sun >= 0 && air >= 0 && std::isfinite(sun + air)) << wild;
        }
    }
}

}  // namespace
}  // namespace standin
