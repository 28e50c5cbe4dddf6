/*
 * Drives a noise-reducing image filter through a simulated host and checks the pictures, progress
 * logs and saved settings that come back. A test sets values with `Use`, stores normals and
 * positions with `Guide`, and then compares what `Filter` answers. Faults are armed with `After`
 * before the call they are to hit. A reset drops the guides and ends a cancelled state, while
 * recreating the service also restores the default settings. The last tests run one common
 * sequence on hosts that lack a service or refuse an allocation, and expect the same picture each
 * time.
 */
#include "host/progress.h"
#include "host/rasters.h"
#include "standin/core/servers.h"
#include "standin/core/services.h"
#include "standin/core/stored_data.h"
#include "standin/render/buffer_list.h"
#include "standin/render/color_spaces.h"
#include "standin/render/images.h"
#include "standin/scene/scene.h"
#include "standin/ui/progress.h"
#include "tests/noisefilter/noise_host.h"

namespace standin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Pixels of `b` are read by the index of `a`, so `b` needs at least as many. With no pixels the
// division is 0 by 0, and the NaN fails an `EXPECT_LT`.
double Error(const Picture& a, const Picture& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        for (int c = 0; c < 4; ++c) sum += std::pow(a.pixels[i][c] - b.pixels[i][c], 2);
    }
    return std::sqrt(sum / static_cast<double>(3 * a.pixels.size()));
}

class NoiseService : public testing::Test, protected NoiseHost {
protected:
    /// How much of a faint edge is left, from 0 to 1.
    double EdgeLeft() const {
        // The step of 0.05 is half the default pixel tolerance of 0.1, so colour alone does not
        // protect it: an edge that survives was marked by a guide. A remaining step of 0.02 gives
        // 0.4, the tests' limit for a blurred edge.
        const Picture result = filter.Filter(Halves(16, 8, Grey(0.5F), Grey(0.55F)));
        return (result.At(8, 4)[0] - result.At(7, 4)[0]) / 0.05;
    }

    const Picture noisy = NoisyGrey(12, 8);
    const Picture flat = Halves(16, 8, {0, 0, 1, 1}, {0, 0, 1, 1});
    const Picture crease = Halves(16, 8, {0, 0, 1, 1}, {1, 0, 0, 1});
};

TEST_F(NoiseService, BringsANoisyImageCloserToItsOriginal) {
    const Picture clean = Halves(40, 20, {0.2F, 0.3F, 0.4F, 0.5F}, {0.9F, 0.8F, 0.1F, 1});
    EXPECT_LT(Error(filter.Filter(WithNoise(clean)), clean), Error(WithNoise(clean), clean) / 3);
}

TEST_F(NoiseService, KeepsAnEdgeThatOnlyTheNormalsOfThatEyeMark) {
    Use({.normalSwitch = 1});
    EXPECT_LT(EdgeLeft(), 0.4) << "no guide is stored";
    // Replaced by the next call for the same eye. If these flat normals stayed in force, the edge
    // would be blurred.
    filter.Guide(flat, flat, StereoEye::Left);
    filter.Guide(crease, flat, StereoEye::Left);
    EXPECT_NEAR(EdgeLeft(), 1, 1e-4);
    Use({.normalSwitch = 2});
    EXPECT_LT(EdgeLeft(), 0.4) << "only 1 is on";

    Use({.normalSwitch = 1});
    filter.SettingsFuncs().setEye(StereoEye::Right);
    EXPECT_LT(EdgeLeft(), 0.4) << "the other eye";
    filter.Guide({0, 0}, {0, 0}, StereoEye::Right);
    EXPECT_LT(EdgeLeft(), 0.4) << "an empty guide";
    // Goes back to the eye whose guide kept the edge, so that its loss can be laid to the reset.
    filter.SettingsFuncs().setEye(StereoEye::Left);
    filter.Funcs().resetService();
    EXPECT_LT(EdgeLeft(), 0.4) << "after a reset";
}

TEST_F(NoiseService, MeasuresDepthFromWhereTheCameraIsAtTheRenderTime) {
    // At time 0 the camera is 1 away from both (0, 0, 1) and (1, 0, 0). At time 1 the distances
    // are 6 and about 5.1, which marks the edge.
    AddItem(ItemType::Camera, "Camera").position = Track::Keyed({{0, {0, 0, 0}}, {1, {0, 0, -5}}});
    Use({.geometricSwitch = 1});
    filter.Guide(flat, crease);
    EXPECT_LT(EdgeLeft(), 0.4) << "both halves are equally far from the origin";
    filter.SettingsFuncs().setTime(1);
    EXPECT_NEAR(EdgeLeft(), 1, 1e-4);
}

TEST_F(NoiseService, GivesEachGuideItsOwnTolerance) {
    AddItem(ItemType::Camera, "Camera");
    // Both guides differ across the edge: the normals are perpendicular, and the points are 1 and
    // 2 from the origin. Testing a guide against the other one's tolerance would therefore keep
    // the edge.
    filter.Guide(crease, Halves(16, 8, {0, 0, 1, 1}, {0, 0, 2, 1}));
    Use({.geometricTolerance = 100, .geometricSwitch = 1});
    EXPECT_LT(EdgeLeft(), 0.4);
    Use({.normalTolerance = 100, .normalSwitch = 1});
    EXPECT_LT(EdgeLeft(), 0.4);
}

TEST_F(NoiseService, GivesTheSameResultWithAnyThreadsAndWithNone) {
    const Picture expected = filter.Filter(noisy);
    // The picture has 8 rows, so 20 asks for more threads than rows. The comparison is exact:
    // splitting the work may not change a single bit.
    for (const int threads : {1, 3, 20}) {
        Options().threads = threads;
        EXPECT_TRUE(filter.Filter(noisy) == expected) << threads;
    }
    Options().threads = 2;
    for (int starts = 0; starts < 3; ++starts) {
        // With 0 the first thread start fails and with 1 the second, yet the picture still has to
        // be completed.
        ThreadStartFault().After(starts);
        EXPECT_TRUE(filter.Filter(noisy) == expected) << starts;
    }
}

TEST_F(NoiseService, TakesAnyRadius) {
    // Negating the lowest int would overflow, as it has no positive counterpart.
    Use({.radius = std::numeric_limits<int>::min()});
    EXPECT_TRUE(filter.Filter(noisy) == noisy);
    // Adding this radius to a coordinate above 0 would overflow. Under a tolerance of 1e6 a
    // difference of 1 hardly counts, so each pixel becomes the mean of six zeros and six ones,
    // 0.5.
    Use({.radius = std::numeric_limits<int>::max(), .pixelTolerance = 1e6});
    const Picture mean = filter.Filter(Halves(6, 2, Grey(0), Grey(1)));
    EXPECT_LT(Error(mean, Halves(6, 2, Grey(0.5F), Grey(0.5F))), 1e-6);
    EXPECT_TRUE(filter.Filter({0, 0}).pixels.empty());
}

TEST_F(NoiseService, ReportsProgressOnePollBehind) {
    filter.Filter(noisy);
    EXPECT_THAT(TakeRenderProgress(), ElementsAre("begin Reducing Noise : Final_Render", "0.0", "1.0", "end"))
        << "no poll saw a row finished";
    EXPECT_THAT(TakeMonitorProgress(), ElementsAre("Reducing Noise Final_Render of 8", "closed"));

    // Now polls see rows finish: 2 of 8 rows read 0.2500 and 4 read 0.5000. The closing 1.0 covers
    // the rest.
    PaceThreads(2);
    filter.SettingsFuncs().setEye(StereoEye::Left);
    filter.Filter(noisy);
    EXPECT_THAT(TakeRenderProgress(), ElementsAre("begin Reducing Noise : Final_Render_L", "0.0", "0.0000", "0.2500",
                                                  "0.5000", "1.0", "end"));
    EXPECT_THAT(TakeMonitorProgress(), ElementsAre("Reducing Noise Final_Render_L of 8", "closed"));
}

TEST_F(NoiseService, ACancelOrAStoppedWorkerLeavesImagesAloneUntilAReset) {
    PaceThreads(2);
    // An sRGB output makes the filter work in linear light, so a stopped run must give back the
    // exact sRGB values and not a converted copy.
    RenderBuffers().groups.push_back({{"Beauty", BufferListFuncs::kRenderOutput, "sRGB"}});
    for (Fault* stop : {&RenderCancel(), &ThreadAbortFault()}) {
        stop->After(2);
        EXPECT_TRUE(filter.Filter(noisy) == noisy);
        EXPECT_EQ(TakeRenderProgress().back(), "end");
        // The stop outlasts the call it hit: the next image is passed over without progress, and
        // the panel does not list it.
        EXPECT_TRUE(filter.Filter(noisy, "Later") == noisy);
        EXPECT_THAT(TakeRenderProgress(), IsEmpty());
        EXPECT_THAT(filter.OpenPanel().Control("CustomPopupControl").Choices(), ElementsAre("Final_Render"));

        filter.Funcs().resetService();
        EXPECT_FALSE(filter.Filter(noisy) == noisy);
        filter.Funcs().resetService();
    }
}

TEST_F(NoiseService, FiltersInLinearLightWhenTheLastOutputBufferIsNot) {
    constexpr std::uint32_t kOutput = BufferListFuncs::kRenderOutput;
    // Neither the entry without a name nor `Depth`, which lacks the output flag, decides the
    // colour space, so the sRGB of `Beauty` applies.
    RenderBuffers().groups.push_back(
        {{"Beauty", kOutput, "sRGB"}, {nullptr, kOutput, "Linear"}, {"Depth", 0, "Linear"}});
    Use({.radius = 100000, .pixelTolerance = 1e6});
    // Light of 0.2 and 1 averages to 0.6, about 0.798 in sRGB. Averaging the sRGB values
    // themselves would give about 0.742.
    const Picture result = filter.Filter(Halves(2, 1, Grey(LinearToSRGB(0.2F)), Grey(1)));
    EXPECT_NEAR(result.At(0, 0)[0], LinearToSRGB(0.6F), 1e-5);
}

TEST_F(NoiseService, FiltersImagesOfFloatsAndNoOthers) {
    for (const PixelType type : {PixelType::Grey, PixelType::RGB}) {
        Image& image = MakeImage(noisy, type);
        const Picture expected = filter.Filter(image.picture);
        filter.Funcs().filterImage("Buffer", &image);
        EXPECT_TRUE(image.picture == expected);
    }

    // The host reports any access to these pixels.
    Image& bytes = MakeImage(noisy, PixelType{1});
    filter.Funcs().filterImage("Buffer", &bytes);
    filter.Funcs().filterRegion("Buffer", &bytes, 0, 0, 3, 3);
    Use({.normalSwitch = 1});
    filter.Guide(crease, flat);
    // The byte image must not displace the normals just stored, or the edge would be lost.
    filter.SettingsFuncs().storeBuffer("Normals", &bytes);
    EXPECT_NEAR(EdgeLeft(), 1, 1e-4);
}

TEST_F(NoiseService, FiltersARegionAsAnImageOfItsOwn) {
    constexpr int kMost = std::numeric_limits<int>::max();
    // Corners are inclusive, so columns 2 to 9 are 8 wide. Bounds are cut to the 12 by 8 picture,
    // which leaves rows 5 to 7 of the third case; taking its width or height before the cut would
    // overflow.
    const struct {
        int x0, y0, x1, y1;
        PixelBox changed;
    } cases[] = {{2, 1, 9, 5, {2, 1, 8, 5}},
                 {4, 4, 4, 4, {}},
                 {-kMost, 5, 3, kMost, {0, 5, 4, 3}},
                 {9, 5, 2, 1, {}},
                 {12, 0, 20, 7, {}}};
    for (const auto& region : cases) {
        const PixelBox box = region.changed;
        const Picture inner =
            filter.Filter(Paint(box.width, box.height, [&](int x, int y) { return noisy.At(box.x + x, box.y + y); }));
        const Picture expected = Paint(noisy.width, noisy.height, [&](int x, int y) {
            return IsInside(box, x, y) ? inner.At(x - box.x, y - box.y) : noisy.At(x, y);
        });
        Image& image = MakeImage(noisy);
        filter.Funcs().filterRegion("Region", &image, region.x0, region.y0, region.x1, region.y1);
        EXPECT_TRUE(image.picture == expected) << region.x0;
    }
}

TEST_F(NoiseService, StoresItsSettingsAndKeepsThemUntilItIsRecreated) {
    const SavedData defaults = filter.Save();
    EXPECT_EQ(defaults.outline,
              "IDHD NoiseFilter {IDFS Filtersize (i3) IDPX PixelTolerance (d0.1) IDGM GeometricTolerance (d0.05) "
              "IDNM NormalTolerance (d0.02) SDGM GeometricToleranceSwitch (i0) SDNM NormalToleranceSwitch (i0)}");
    // Six different values in the order of the saved blocks would reveal two swapped settings.
    Use({-7, 1, 2, 3, 4, 5});
    const SavedData changed = filter.Save();
    EXPECT_THAT(changed.outline, testing::ContainsRegex("i-7.*d1.*d2.*d3.*i4.*i5"));

    filter.Load({});
    filter.Funcs().resetService();
    EXPECT_EQ(filter.Save().bytes, changed.bytes);
    filter.Funcs().recreateService();
    EXPECT_EQ(filter.Save().bytes, defaults.bytes);
}

TEST_F(NoiseService, ReadsTheSettingsItFindsInsideItsBlockInAnyOrder) {
    // The 9 and the first `SDGM` stand outside `IDHD` and are ignored, as is the unknown `WHAT`
    // within it. `IDPX` holds an int where a double is expected, so 0.1 stays.
    filter.Load(Stored(
        Block("IDFS", 9), Block("SDGM", 1),
        Block("IDHD", Block("WHAT", 5), Block("SDNM", 1), Block("IDGM", 0.5), Block("IDFS", 4), Block("IDPX", 1))));
    EXPECT_EQ(filter.Save().outline,
              "IDHD NoiseFilter {IDFS Filtersize (i4) IDPX PixelTolerance (d0.1) IDGM GeometricTolerance (d0.5) "
              "IDNM NormalTolerance (d0.02) SDGM GeometricToleranceSwitch (i0) SDNM NormalToleranceSwitch (i1)}")
        << "a block outside the settings, and a tolerance that is too short, change nothing";
}

TEST_F(NoiseService, TellsTheLimitedRegion) {
    const auto limitedRegion = host.Export<bool(int&, int&, int&, int&)>("get_limited_region");
    Item& camera = AddItem(ItemType::Camera, "Camera");
    std::ranges::copy(std::array{10, 20, 30, 40}, Scene().limitedRegion);
    int out[4]{};
    // A refusal also has to leave the four outputs untouched, which the zeros show.
    EXPECT_FALSE(limitedRegion(out[0], out[1], out[2], out[3]));
    EXPECT_THAT(out, testing::Each(0));
    camera.limitedRegion = true;
    EXPECT_TRUE(limitedRegion(out[0], out[1], out[2], out[3]));
    EXPECT_THAT(out, ElementsAre(10, 30, 20, 40));
    Options().withheld = {CameraInfo::kName};
    EXPECT_FALSE(limitedRegion(out[0], out[1], out[2], out[3]));
}

TEST_F(NoiseService, ServesOneVersionAndDoesNothingAfterShutDown) {
    GlobalServiceRecord record{};
    EXPECT_EQ(Activate("Global", "QZNoisefilter", 2, &record), ActivateResult::WrongVersion);
    // Opened before the stop to show that shutting down releases it. The reference is read
    // afterwards, so the host must keep the object.
    const HostPanel& panel = filter.OpenPanel();
    host.StopModule();
    EXPECT_EQ(TakeRegistrationLog().back(), "remove Global QZNoisefilter");
    EXPECT_TRUE(panel.IsReleased());
    EXPECT_TRUE(filter.Filter(noisy) == noisy);
}

/// All that the host's image filter and its user do. Answers the filtered image.
Picture RenderAndPreview(const NoiseHost& noise) {
    const Picture noisy = NoisyGrey(8, 8);
    // All positions are equal, so this guide marks no edge, and a host that cannot tell the
    // camera's place can still give the same picture.
    noise.Use({.geometricSwitch = 1});
    noise.filter.Guide(noisy, Halves(8, 8, Grey(1), Grey(1)));
    Picture result = noise.filter.Filter(noisy);
    noise.filter.Funcs().filterRegion("Region", &MakeImage(noisy), 1, 1, 4, 4);
    noise.filter.Funcs().preparePreview();
    noise.filter.Funcs().openPanel();
    for (HostPanel* panel : Panels()) {
        panel->Control("CustomPopupControl").Set(1);
        panel->Control("Filter Size").Set(1);
        panel->Control("PopupControl").Choose("200%");
        panel->Control("Send to Image Viewer").Press();
    }
    return result;
}

TEST(NoiseHosts, FilterAlikeWhateverTheyLack) {
    const Picture expected = RenderAndPreview({});
    for (const HostKind kind : {HostKind::Modelling, HostKind::RenderNode, HostKind::Catalogue}) {
        EXPECT_TRUE(RenderAndPreview({{.kind = kind}}) == expected);
    }
    for (const char* service : {SceneInfo::kName, ItemInfo::kName, ColorSpaceFuncs::kName, BufferListFuncs::kName,
                                MonitorFuncs::kName, RenderProgress::kName, RasterServices::kName, PanelServices::kName,
                                ImageUtility::kName, ImageViewer::kName}) {
        EXPECT_TRUE(RenderAndPreview({{.withheld = {service}}}) == expected) << service;
    }
}

TEST(NoiseHosts, MayRefuseAnyAllocation) {
    const NoiseHost noise;
    const Picture expected = RenderAndPreview(noise);
    int successes = 0;
    do {
        noise.filter.Funcs().recreateService();
        // Lets a growing number of allocations through and refuses the next. The loop ends once
        // `Cancel` finds the fault still waiting, which means the run needed no more than it was
        // granted. A failure prints one more than that number, as `successes` is already raised.
        AllocationFault().After(successes++);
        EXPECT_TRUE(RenderAndPreview(noise) == expected) << successes;
    } while (!AllocationFault().Cancel());
    // Guards against a loop that ends early because the fault was hardly reached.
    EXPECT_GT(successes, 20);
}

}  // namespace
}  // namespace standin
