/*
 * Drives the noise filter's panel as a user would and compares the pixels on its canvas, the
 * images it sends to the viewer and the progress it reports. A render is imitated by calls to
 * Guide, which hands over normals and positions for an eye, and Filter, which returns the filtered
 * picture and leaves a capture for the panel. The preview shows one capture, filtered left of a
 * split and unfiltered right of it. An edit or another choice filters a capture again, and the
 * result must equal what the render returned.
 */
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

// Where the preview starts within the panel, and its width at the panel's initial size.
constexpr int kLeft = 10;
constexpr int kTop = 170;
constexpr int kAreaWidth = 330;
constexpr RGB8 kSplitLine = 0x808080;
constexpr const char* kImageChoice = "CustomPopupControl";

// Packs a pixel as the canvas holds it, red in the highest byte: 0.4 becomes 102, which is 0x66.
RGB8 Displayed(const Pixel& pixel) {
    const auto level = [&](int c) { return static_cast<RGB8>(std::lround(255 * std::clamp(pixel[c], 0.0F, 1.0F))); };
    return level(0) << 16 | level(1) << 8 | level(2);
}

/// Shows in red and green which of its pixels one is looking at.
Picture Coordinates(int width, int height) {
    // Dividing by 255 makes the packed colour equal the coordinates, as long as neither exceeds
    // 255.
    return Paint(width, height, [](int x, int y) { return Pixel{float(x) / 255, float(y) / 255, 0, 1}; });
}

// The colour that Coordinates paints at that place, so an expected colour names a pixel of the
// source.
constexpr RGB8 PixelAt(int x, int y) { return x << 16 | y << 8; }

/// What the render puts out from now on is in that colour space.
void RenderIn(const char* colorSpace) {
    RenderBuffers().groups = {{{BufferList::kFinalRender, BufferListFuncs::kRenderOutput, colorSpace}}};
}

class NoisePanel : public testing::Test, protected NoiseHost {
protected:
    static RGB8 Seen(int x, int y) { return OpenedPanel().canvas.At(kLeft + x, kTop + y); }

    // Each call presses the button again. If nothing was sent, at() throws and the test fails
    // there.
    static ViewedImage Sent() {
        OpenedPanel().Control("Send to Image Viewer").Press();
        return TakeViewedImages().at(0);
    }

    /// The filtered part of the preview, short of the markers on the split, and the image that the viewer gets.
    static void ExpectShownAndSent(const Picture& expected) {
        // The slider starts in the middle, so the split is at 329 / 2 = 164 and its markers begin
        // three columns before it. The picture has to be as wide as the area, or its columns would
        // not line up with those compared.
        constexpr int kMarkersStart = (kAreaWidth - 1) / 2 - 3;
        for (int y = 0; y < expected.height; ++y) {
            for (int x = 0; x < kMarkersStart; ++x)
                ASSERT_EQ(Seen(x, y), Displayed(expected.At(x, y))) << x << ' ' << y;
        }
        EXPECT_TRUE(Sent().picture == expected);
    }

    const Picture noisy = NoisyGrey(12, 8);
    /// Dark and light, so that a mean in sRGB is not one in linear light.
    const Picture edge = WithNoise(Halves(kAreaWidth, 6, Grey(0.1F), Grey(0.8F)), 0.2F);
};

TEST_F(NoisePanel, LaysItselfOutAndAsksForARender) {
    HostPanel& panel = filter.OpenPanel();
    EXPECT_EQ(panel.title, "[SERVER_USERNAME]NoiseReduction");
    // At a width of 400 the margins of 10 leave 380. Two columns of 185 with a gap of 10 fill
    // that, which puts the second one at 205.
    panel.Resize(400, 0);
    std::vector<std::array<int, 3>> boxes;
    std::vector<std::string> types;
    for (const PanelControl* control : panel.controls) {
        boxes.push_back({control->box.x, control->box.y, control->box.width});
        types.push_back(control->type);
    }
    const std::vector<std::array<int, 3>> expected{{10, 10, 185},   {205, 10, 185}, {205, 47, 185},  {205, 72, 185},
                                                   {10, 47, 185},   {10, 72, 185},  {270, 110, 120}, {10, 135, 380},
                                                   {140, 110, 120}, {10, 110, 120}, {10, 37, 380},   {10, 100, 380}};
    EXPECT_EQ(boxes, expected);
    EXPECT_THAT(types, ElementsAre("NumControl", "FloatControl", "FloatControl", "FloatControl", "BoolControl",
                                   "BoolControl", "ButtonControl", "HSlideControl", "PopupControl", kImageChoice,
                                   "BorderControl", "BorderControl"));
    EXPECT_THAT(panel.Control("PopupControl").Choices(), ElementsAre("25%", "50%", "100%", "200%", "400%"));
    const ControlDescription& slider = panel.Control("HSlideControl").description;
    EXPECT_EQ(std::pair(slider.minimum, slider.maximum), std::pair(0, 1024));

    // Centred under a black box of 380 by 213: 43 characters of 6 pixels.
    ASSERT_EQ(panel.canvas.Texts().size(), 1U);
    const Canvas::Text& hint = panel.canvas.Texts()[0];
    EXPECT_EQ(hint.text, "Perform a Render to Preview Noise Reduction");
    EXPECT_EQ(std::pair(hint.x, hint.y), std::pair(200 - 129, 170 + 106));
    // With nothing captured the area is black for 213 rows, 0 to 212, and the next row no longer
    // belongs to it.
    EXPECT_EQ(Seen(379, 212), 0U);
    EXPECT_NE(Seen(379, 213), 0U);

    // Without a capture there is nothing to zoom, drag or send, so none of this may redraw the
    // panel or reach the viewer.
    const int redraws = panel.redraws;
    panel.Control("PopupControl").Choose("200%");
    panel.MouseDown(0, 0);
    panel.MouseMove(50, 50);
    EXPECT_EQ(panel.redraws, redraws);
    panel.Control("Send to Image Viewer").Press();
    EXPECT_THAT(TakeViewedImages(), IsEmpty());
}

TEST_F(NoisePanel, ShowsAndEditsTheSettings) {
    HostPanel& panel = filter.OpenPanel();
    // Counted among the controls of this type: 0 is the pixel tolerance, 1 the geometric one and 2
    // the one for normals. Each of the last two is enabled by its own switch.
    PanelControl& geometric = panel.Control("FloatControl", 1);
    PanelControl& normal = panel.Control("FloatControl", 2);
    EXPECT_FALSE(geometric.IsEnabled() || normal.IsEnabled());
    panel.Control("Filter Size").Set(5);
    panel.Control("Tolerance").Set(0.5);
    panel.Control("GeometrySwitch").Press();
    geometric.Set(0.25);
    EXPECT_FALSE(normal.IsEnabled());
    panel.Control("NormalSwitch").Press();
    normal.Set(0.75);
    // The saved order is the radius, the three tolerances and then the two switches.
    EXPECT_THAT(filter.Save().outline, testing::ContainsRegex("i5.*d0.5.*d0.25.*d0.75.*i1.*i1"));

    // Opening an open panel returns the same one with its controls refreshed. The edited 0.25 is
    // gone, because Use sets every field.
    Use({.radius = 9, .normalSwitch = 1});
    EXPECT_EQ(&filter.OpenPanel(), &panel);
    EXPECT_EQ(panel.Control("Filter Size").integer, 9);
    EXPECT_EQ(geometric.number, 0.05);
    EXPECT_TRUE(!geometric.IsEnabled() && normal.IsEnabled());

    // A reset closes the panel but keeps it for the next opening, while recreating the service
    // releases it.
    filter.Funcs().resetService();
    EXPECT_FALSE(panel.isOpen);
    EXPECT_EQ(&filter.OpenPanel(), &panel);
    filter.Funcs().recreateService();
    EXPECT_TRUE(panel.IsReleased());
}

TEST_F(NoisePanel, SplitsThePreviewIntoFilteredAndUnfiltered) {
    const Picture before = NoisyGrey(kAreaWidth, 20);
    const Picture after = filter.Filter(before);
    HostPanel& panel = filter.OpenPanel();
    // The slider's 1024 steps cover the columns 0 to 329: 512 * 329 / 1024 is 164.5, cut to 164.
    for (const auto& [slider, split] : {std::pair{512, 164}, {0, 0}, {1024, 329}}) {
        panel.Control("HSlideControl").Set(slider);
        // Row 10 lies between the two markers, so only the split line interrupts the picture.
        for (int x = 0; x < kAreaWidth; ++x) {
            ASSERT_EQ(Seen(x, 10), x == split ? kSplitLine : Displayed((x < split ? after : before).At(x, 10))) << x;
        }
    }

    panel.Control("HSlideControl").Set(512);
    // The markers mirror each other in the 20 rows: the upper one points down from row 1 to its
    // tip in row 4, the lower one up from row 18 to row 15. Each is white inside a black outline
    // and seven columns wide at its base.
    for (const auto& [tip, base] : {std::pair{4, 1}, {15, 18}}) {
        EXPECT_THAT((std::array{Seen(164, tip), Seen(161, base), Seen(162, base), Seen(166, base), Seen(167, base)}),
                    ElementsAre(0, 0, 0xFFFFFF, 0xFFFFFF, 0));
    }
    // The markers stop short of the area's first column and at its last.
    panel.Control("HSlideControl").Set(0);
    // At the left end only the right half of a marker is drawn, and column 0 keeps the colour of
    // the split line.
    EXPECT_THAT((std::array{Seen(0, 4), Seen(0, 3), Seen(1, 3), Seen(1, 2), Seen(2, 2), Seen(0, 16), Seen(1, 16)}),
                ElementsAre(kSplitLine, kSplitLine, 0, 0xFFFFFF, 0, kSplitLine, 0));
    panel.Control("HSlideControl").Set(1024);
    EXPECT_THAT((std::array{Seen(329, 4), Seen(328, 3), Seen(329, 3), Seen(327, 2), Seen(328, 2), Seen(329, 2)}),
                ElementsAre(0, 0, 0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF));
}

TEST_F(NoisePanel, CentresZoomsAndPans) {
    // A radius of 0 makes both sides of the split equal, so the coordinates can be read anywhere
    // in the area.
    Use({.radius = 0});
    filter.Filter(Coordinates(200, 100));
    HostPanel& panel = filter.OpenPanel();
    // The area is 330 by 165.
    EXPECT_EQ(Seen(65 + 7, 32 + 9), PixelAt(7, 9));
    EXPECT_EQ(Seen(64, 50), Packed(PanelColor::Backdrop));

    panel.Control("PopupControl").Choose("400%");
    EXPECT_EQ(Seen(165, 82), PixelAt(100, 50)) << "the middle stays";

    // Moving by 40 and -16 at four times the size shifts the view by 10 pixels to the left and 4
    // down, from (100, 50) to (90, 54).
    panel.MouseDown(100, 200);
    panel.MouseMove(140, 184);
    EXPECT_EQ(Seen(165, 82), PixelAt(90, 54));
    // Enlarged, the image is 800 wide, so the view can shift by 800 - 330 = 470 at most. The last
    // column then shows (470 + 329) / 4, cut to 199.
    panel.MouseMove(-2000, 2000);
    EXPECT_EQ(Seen(kAreaWidth - 1, 0), PixelAt(199, 0)) << "as far as the image goes";
    panel.MouseUp(100, 200);
    // One row above the area, so the move that follows must change nothing.
    panel.MouseDown(100, kTop - 1);
    panel.MouseMove(140, 184);
    EXPECT_EQ(Seen(kAreaWidth - 1, 0), PixelAt(199, 0)) << "a drag starts inside the area";

    // Starts on the last pixel of the area and leaves the area while the button is down, and the
    // move still counts. The view then begins at 420 / 4 = 105 and 20 / 4 = 5.
    panel.MouseDown(kLeft + kAreaWidth - 1, kTop + 164);
    panel.MouseMove(kLeft + kAreaWidth + 49, kTop + 144);
    EXPECT_EQ(Seen(0, 0), PixelAt(105, 5)) << "from 470, 0 to 420, 20";
    panel.MouseUp(0, 0);
    const int redraws = panel.redraws;
    panel.MouseMove(kLeft + kAreaWidth - 1, kTop + 164);
    EXPECT_EQ(panel.redraws, redraws) << "a drag ends wherever the button comes up";

    panel.Control("PopupControl").Choose("25%");
    // At a quarter the image is 50 by 25 and starts at 140, 70. One pixel on the screen stands for
    // four, so 3, 2 shows 12, 8.
    EXPECT_EQ(Seen(140 + 3, 70 + 2), PixelAt(12, 8));
}

TEST_F(NoisePanel, ConvertsAndLimitsWhatItShows) {
    // The viewer's space halves a value. The other function returns 0, so a preview that used it
    // would turn out black.
    DefineColorSpace(ColorSpaceFuncs::kViewer, {[](float value) { return value / 2; }, [](float) { return 0.0F; }});
    Use({.radius = 0});
    const float infinity = std::numeric_limits<float>::infinity();
    filter.Filter(Halves(kAreaWidth, 500, {0.4F, -1, 9, 1}, {infinity, infinity - infinity, -infinity, 1}));
    filter.OpenPanel();
    // The conversion comes before the limits: 0.4 becomes 0.2 and shows as 0x33, while 9 becomes
    // 4.5 and is cut to full blue. Limited first, the 9 would end up at half.
    EXPECT_EQ(Seen(0, 239), 0x3300FFU);
    // Positive infinity shows as full, NaN and negative infinity as nothing.
    EXPECT_EQ(Seen(300, 239), 0xFF0000U);
    EXPECT_EQ(Seen(0, 241), Packed(PanelColor::Background)) << "a tall image stops short of the bottom";
}

TEST_F(NoisePanel, OrdersTheCapturesAndShowsTheFinalRender) {
    using Names = std::vector<std::string>;
    // In these cases Final_Render or Final_Render_R leads the list, or else the capture that came
    // first, and the others follow by name. The preview shows the final render that arrived last,
    // whatever its place in the list, and without one the first entry.
    const struct {
        Names arrival, order;
        int shown;
    } cases[] = {{{"World_Position", "Final_Render_R", "Final_Render_L", "Normals"},
                  {"Final_Render_R", "Final_Render_L", "Normals", "World_Position"},
                  1},
                 {{"Normals", "Final_Render", "Alpha"}, {"Final_Render", "Alpha", "Normals"}, 0},
                 {{"Final_Render_R"}, {"Final_Render_R"}, 0},
                 {{"Normals_R", "Final_Render_R"}, {"Final_Render_R", "Normals_R"}, 0},
                 {{"Shadow", "Normals", "Alpha"}, {"Shadow", "Alpha", "Normals"}, 0},
                 {{"Final_Render_R", "Alpha_R", "Final_Render_L", "Alpha_L"},
                  {"Final_Render_R", "Alpha_L", "Alpha_R", "Final_Render_L"},
                  3},
                 {{"Final_Render_L", "Final_Render_R"}, {"Final_Render_R", "Final_Render_L"}, 0}};
    for (const auto& [arrival, order, shown] : cases) {
        filter.Funcs().resetService();
        for (const std::string& name : arrival) {
            // Only the capture that should be shown is white, so a white pixel identifies it.
            const Pixel marker = Grey(name == order[shown] ? 1 : 0);
            filter.Filter(Halves(kAreaWidth, 2, marker, marker), name.c_str());
        }
        const PanelControl& choice = filter.OpenPanel().Control(kImageChoice);
        EXPECT_EQ(choice.Choices(), order);
        EXPECT_EQ(choice.integer, shown);
        EXPECT_EQ(Seen(300, 1), 0xFFFFFFU) << order[shown];
        EXPECT_EQ(Seen(5, 1), 0xFFFFFFU) << "filtered, the same capture";
    }
}

TEST_F(NoisePanel, NamesTheShownCaptureWhenItOpensAgain) {
    filter.Filter(noisy);
    filter.Filter(Halves(12, 8, Grey(1), Grey(1)), "Shadow");
    HostPanel& panel = filter.OpenPanel();
    panel.Control(kImageChoice).Choose("Shadow");
    panel.Close();
    // Opened by the host's own call this time. The choice has to survive the closing, in the popup
    // as well as in what is sent.
    filter.Funcs().openPanel();
    EXPECT_EQ(panel.Control(kImageChoice).integer, 1);
    EXPECT_THAT(Sent().title, testing::HasSubstr(" Shadow NRF "));
}

TEST_F(NoisePanel, FiltersAChosenCaptureWithTheGuidesOfItsEye) {
    Use({.normalSwitch = 1});
    // The right eye gets empty normals and the left eye uniform ones, so a capture filtered with
    // the wrong guides is easy to tell.
    filter.Guide(Halves(12, 8, {}, {}), noisy, StereoEye::Right);
    filter.Filter(noisy);
    filter.Guide(Halves(12, 8, {0, 1}, {0, 1}), noisy, StereoEye::Left);
    const Picture left = filter.Filter(noisy);

    PanelControl& choice = filter.OpenPanel().Control(kImageChoice);
    choice.Choose("Final_Render_R");
    EXPECT_TRUE(Sent().picture == noisy) << "pixels without normals stay";
    choice.Choose("Final_Render_L");
    EXPECT_TRUE(Sent().picture == left);

    // Makes the other eye the current one before the edit, which still has to use the guides of
    // the capture shown. The new tolerance cannot change the result, since equal normals have no
    // angle between them.
    filter.SettingsFuncs().setEye(StereoEye::Right);
    OpenedPanel().Control("FloatControl", 2).Set(0.5);
    EXPECT_TRUE(Sent().picture == left) << "also after an edit";
}

TEST_F(NoisePanel, FiltersAChosenCaptureWhereTheLastRunShowedItsProgress) {
    filter.Filter(noisy);
    filter.Filter(noisy, "Shadow");
    HostPanel& panel = filter.OpenPanel();
    // Empties both records, so that what follows comes from the choice alone. The pace is lowered
    // only after the renders, to make the filter report in between.
    TakeRenderProgress();
    TakeMonitorProgress();
    PaceThreads(2);

    PanelControl& choice = panel.Control(kImageChoice);
    choice.Choose("Shadow");
    // Two of eight rows are 0.25. The last run was a render, so the steps go to the render's
    // progress, and the monitor is merely opened and closed.
    EXPECT_THAT(TakeRenderProgress(),
                ElementsAre("begin Reducing Noise : Shadow", "0.0", "0.0000", "0.2500", "0.5000", "1.0", "end"))
        << "as the render did";
    EXPECT_THAT(TakeMonitorProgress(), ElementsAre("Reducing Noise Shadow of 8", "closed"));

    // The edit is now the last run, so the next choice reports its steps to the monitor instead.
    panel.Control("Tolerance").Set(0.2);
    TakeRenderProgress();
    TakeMonitorProgress();
    choice.Choose("Final_Render");
    EXPECT_THAT(TakeRenderProgress(), ElementsAre("begin Reducing Noise : Final_Render", "0.0", "1.0", "end"));
    EXPECT_THAT(TakeMonitorProgress(),
                ElementsAre("Reducing Noise Final_Render of 8", "+2 0", "+2 25", "+2 50", "closed"))
        << "as the edit did";
}

TEST_F(NoisePanel, KeepsShowingTheLastPreviewWhenTheUserCancelsAChoice) {
    const Picture before = NoisyGrey(kAreaWidth, 8);
    const Picture after = filter.Filter(before);
    filter.Filter(Halves(kAreaWidth, 8, Grey(1), Grey(1)), "Shadow");
    HostPanel& panel = filter.OpenPanel();
    PaceThreads(3);
    // The new capture is white, so any part of it that reached the preview would show up in the
    // checks below.
    RenderCancel().After(1);
    const int redraws = panel.redraws;
    panel.Control(kImageChoice).Choose("Shadow");
    EXPECT_EQ(panel.redraws, redraws);
    panel.Redraw();
    EXPECT_EQ(Seen(5, 5), Displayed(after.At(5, 5)));
    EXPECT_EQ(Seen(300, 5), Displayed(before.At(300, 5)));
}

TEST_F(NoisePanel, FiltersAgainWhenASettingChangesUnlessTheUserCancels) {
    const Picture before = NoisyGrey(kAreaWidth, 8);
    const Picture after = filter.Filter(before);
    HostPanel& panel = filter.OpenPanel();
    TakeMonitorProgress();
    // 3 is the value already set, so nothing is filtered and no progress appears.
    panel.Control("Filter Size").Set(3);
    EXPECT_THAT(TakeMonitorProgress(), IsEmpty());

    PaceThreads(3);
    MonitorCancel().After(1);
    const int redraws = panel.redraws;
    panel.Control("Filter Size").Set(1);
    // Cancelled at the second report: three of eight rows are 37.5 percent, shown as 37.
    EXPECT_THAT(TakeMonitorProgress(), ElementsAre("Reducing Noise Final_Render of 8", "+3 0", "+3 37", "closed"));
    EXPECT_EQ(panel.redraws, redraws);
    panel.Redraw();
    EXPECT_EQ(Seen(5, 5), Displayed(after.At(5, 5)));

    // This run is not cancelled, and a radius of 0 leaves the left side as noisy as the source.
    panel.Control("Filter Size").Set(0);
    EXPECT_EQ(Seen(5, 5), Displayed(before.At(5, 5)));
}

TEST_F(NoisePanel, FiltersEachCaptureAgainInTheColourSpaceOfItsRender) {
    RenderIn("sRGB");
    // Gives the result that the final render must have once its radius is set to 4 in the panel.
    Use({.radius = 4, .pixelTolerance = 0.3});
    const Picture wider = filter.Filter(edge, "Wider");
    Use({.pixelTolerance = 0.3});
    const Picture rendered = filter.Filter(edge);
    Picture translucent = edge;
    // The filter has to carry the alpha along when the panel runs it again.
    for (Pixel& pixel : translucent.pixels) pixel[3] = 0.25F;
    const Picture alpha = filter.Filter(translucent, "Alpha");
    RenderIn("Linear");
    const Picture linear = filter.Filter(edge, "Later");
    // If both spaces gave the same pixels, the checks below could not tell which one the panel
    // used.
    ASSERT_FALSE(linear == rendered);

    HostPanel& panel = filter.OpenPanel();
    ExpectShownAndSent(rendered);
    // The current render space is Linear by now, but this capture was made in sRGB and must be
    // filtered there again.
    panel.Control("Filter Size").Set(4);
    ExpectShownAndSent(wider);
    panel.Control("Filter Size").Set(3);
    ExpectShownAndSent(rendered);
    PanelControl& choice = panel.Control(kImageChoice);
    choice.Choose("Alpha");
    ExpectShownAndSent(alpha);
    choice.Choose("Later");
    ExpectShownAndSent(linear);
    choice.Choose("Final_Render");
    ExpectShownAndSent(rendered);

    panel.Close();
    filter.OpenPanel();
    ExpectShownAndSent(rendered);
}

TEST_F(NoisePanel, FiltersEachEyeAgainAsItsRenderDid) {
    RenderIn("sRGB");
    Use({.normalSwitch = 1});
    // In each group of seven columns the first three have another normal than the rest. The left
    // eye's normals are all alike, so the two eyes have different guides.
    const Picture normals = Paint(kAreaWidth, 6, [](int x, int) { return Pixel{0, x % 7 < 3 ? 1.0F : 0.0F, 1, 1}; });
    filter.Guide(normals, edge, StereoEye::Right);
    const Picture right = filter.Filter(edge);
    const Picture shadowRight = filter.Filter(edge, "Shadow");
    filter.Guide(Halves(kAreaWidth, 6, {0, 0, 1}, {0, 0, 1}), edge, StereoEye::Left);
    const Picture left = filter.Filter(edge);

    HostPanel& panel = filter.OpenPanel();
    ExpectShownAndSent(left);
    panel.Control(kImageChoice).Choose("Final_Render_R");
    ExpectShownAndSent(right);
    // Going to another tolerance and back makes the panel filter the capture itself instead of
    // keeping what it had.
    panel.Control("FloatControl", 2).Set(0.5);
    panel.Control("FloatControl", 2).Set(0.02);
    ExpectShownAndSent(right);
    panel.Close();
    filter.OpenPanel();
    ExpectShownAndSent(right);

    // Without a final render the preview filters the first capture itself, whichever eye came last.
    filter.Funcs().resetService();
    // The first capture belongs to the right eye and a later one to the left, so guides taken from
    // the last eye would be the wrong ones.
    filter.Guide(normals, edge, StereoEye::Right);
    filter.Filter(edge, "Shadow");
    filter.Guide(Halves(kAreaWidth, 6, {0, 0, 1}, {0, 0, 1}), edge, StereoEye::Left);
    filter.Filter(edge, "Alpha");
    filter.OpenPanel();
    ExpectShownAndSent(shadowRight);
}

TEST_F(NoisePanel, FiltersACaptureAgainWithTheGuidesOfTheEyeItWasFilteredForWhateverItsName) {
    Use({.normalSwitch = 1});
    const Picture normals = Paint(kAreaWidth, 6, [](int x, int) { return Pixel{0, x % 7 < 3 ? 1.0F : 0.0F, 1, 1}; });
    filter.Guide(normals, edge, StereoEye::Right);
    // The capture is made for no particular eye, although its name ends like one of the right eye.
    // Picking the guides by name would bring in the striped normals above.
    filter.Guide(Halves(kAreaWidth, 6, {0, 0, 1}, {0, 0, 1}), edge, StereoEye::None);
    const Picture rendered = filter.Filter(edge, "Shadow_R");

    filter.OpenPanel();
    ExpectShownAndSent(rendered);
    filter.OpenPanel().Control("Filter Size").Set(2);
    filter.OpenPanel().Control("Filter Size").Set(3);
    ExpectShownAndSent(rendered);
}

TEST_F(NoisePanel, SendsWhatThePreviewShowsAfterACancel) {
    NameScene("Harbour", {});
    const Picture rendered = filter.Filter(edge);
    filter.Filter(edge, "Shadow");
    HostPanel& panel = filter.OpenPanel();
    PaceThreads(2);
    // The radius and the tolerance in the title are those of the picture shown. Settings whose run
    // was cancelled must not appear in it.
    const std::string title = "Harbour Final_Render NRF F:3 | T:0.1 | ";

    MonitorCancel().After(1);
    panel.Control("Filter Size").Set(1);
    EXPECT_EQ(Sent().title, title);
    ExpectShownAndSent(rendered);
    // Cancelling stops the run but does not undo the switch, which is why the title at the end of
    // this test has a tolerance for normals.
    MonitorCancel().After(1);
    panel.Control("NormalSwitch").Press();
    EXPECT_EQ(Sent().title, title);

    // The last run was an edit, so the choice too is cancelled through the monitor and not through
    // the render.
    MonitorCancel().After(1);
    PanelControl& choice = panel.Control(kImageChoice);
    choice.Choose("Shadow");
    EXPECT_EQ(Sent().title, title);
    ExpectShownAndSent(rendered);
    EXPECT_EQ(choice.integer, 0) << "the choice names what is shown";

    panel.Control("Filter Size").Set(2);
    EXPECT_EQ(Sent().title, "Harbour Final_Render NRF F:2 | T:0.1 | NT:0.02");
}

TEST_F(NoisePanel, FiltersTheFirstCaptureOnAnEditWhenItsPreviewWasCancelled) {
    // Filtered once with a radius of 1 to have the expected picture, then captured anew after a
    // reset with the default radius.
    const Picture shadow = NoisyGrey(kAreaWidth, 8);
    Use({.radius = 1});
    const Picture expected = filter.Filter(shadow, "Shadow");
    filter.Funcs().resetService();
    Use({});
    filter.Filter(shadow, "Shadow");
    PaceThreads(3);
    // Without a final render the panel filters the first capture as it opens, and that run is the
    // one cancelled here.
    RenderCancel().After(1);
    HostPanel& panel = filter.OpenPanel();
    panel.Control("Filter Size").Set(1);
    EXPECT_TRUE(Sent().picture == expected) << "the capture stays in the preview";
}

TEST_F(NoisePanel, SendsTheFilteredImageToTheViewerWithItsSettings) {
    NameScene("Harbour", {});
    const Picture filtered = filter.Filter(noisy);
    filter.Filter(Halves(12, 8, {}, {}), "Shadow");
    HostPanel& panel = filter.OpenPanel();
    const ViewedImage viewed = Sent();
    EXPECT_EQ(viewed.title, "Harbour Final_Render NRF F:3 | T:0.1 | ");
    EXPECT_TRUE(viewed.picture == filtered);

    // The third name takes the place of the scene's in the title. A guide's tolerance is listed
    // only while its switch is on, and 1/3 is written with six digits.
    NameScene("Harbour", {}, "shot_010");
    panel.Control("Tolerance").Set(1.0 / 3);
    panel.Control("GeometrySwitch").Press();
    panel.Control("NormalSwitch").Press();
    EXPECT_EQ(Sent().title, "shot_010 Final_Render NRF F:3 | T:0.333333 | DT:0.05 | NT:0.02");
}

}  // namespace
}  // namespace standin
