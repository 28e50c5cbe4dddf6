/*
 * Tests the Tonemap pixel filter as a host would use it: creating, evaluating, saving, loading,
 * copying, editing and destroying an instance. Most checks send a grey of luminance 4 through it,
 * which a white point of 4 turns into 1 and a white point of 1 leaves at 4.
 */
#include "standin/drivers/pixel_filter.h"
#include "standin/scene/envelopes.h"
#include "standin/scene/parameters.h"
#include "standin/ui/forms.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr FormID kMaxLuminance = 0x8001;

VParm& WhitePoint(const PixelFilter& filter) { return filter.Form().Parameter(kMaxLuminance); }

/// What becomes of a grey of luminance 4.
float FilteredGrey(PixelFilter& filter, double time) {
    // The white point is taken at this time, so it has to come before the pixel.
    filter.NewTime(time);
    return filter.Apply({4, 4, 4, 1})[1];
}

class Tonemap : public HostTest {
protected:
    PixelFilter filter{"Tonemap"};
};

TEST_F(Tonemap, LeavesPixelsAloneBeforeTheFirstNewTimeAndAlphaAlways) {
    // Without a NewTime there is no white point to apply, so the pixel passes unchanged.
    EXPECT_THAT(filter.Apply({3, 2, 1, 0.25F}), testing::Pointwise(testing::FloatNear(1e-3F), Pixel{3, 2, 1, 0.25F}));
    EXPECT_STREQ(filter.Slots().buffers(filter.Get())[0], "Final_Render");
    EXPECT_EQ(filter.Slots().buffers(filter.Get())[1], nullptr);
    EXPECT_STREQ(filter.Callbacks().describe(filter.Get()), "\x04(k:\"[Tonemap]describe\" c:tonemap)");
}

TEST_F(Tonemap, FollowsAnAnimatedWhitePoint) {
    // From 1 at time 0 to 7 at time 2, the white point is 4 at time 1.
    ParameterIn(FindGroup({"Tonemap"}), "MaxLuminance").Animate(Track::Keyed({{0, {1, 1, 1}}, {2, {7, 7, 7}}}));
    EXPECT_NEAR(FilteredGrey(filter, 0), 4, 5e-3);
    EXPECT_NEAR(FilteredGrey(filter, 1), 1, 5e-3);
}

TEST_F(Tonemap, SurvivesSaveLoadAndCopy) {
    WhitePoint(filter).Animate(Track::Keyed({{0, {1, 1, 1}}, {1, {4, 4, 4}}}));
    const SavedData saved = filter.Save();
    EXPECT_EQ(saved.outline, "ROOT Tonemap {VRSN Version (i2) MAXV MaxLuminance {}}");

    PixelFilter loaded{"Tonemap"};
    PixelFilter copied{"Tonemap"};
    loaded.Load(saved.bytes);
    copied.CopyFrom(filter);
    // The source goes before the others are used, so neither may still lean on its envelope.
    filter.Destroy();
    for (PixelFilter* other : {&loaded, &copied}) {
        EXPECT_NEAR(FilteredGrey(*other, 1), 1, 5e-3);
        EXPECT_EQ(other->Save().bytes, saved.bytes);
    }
}

// Tries every length from nothing to one byte short. Load reports no error, and the setting of 4
// must stay.
TEST_F(Tonemap, KeepsItsSettingWhenTheDataIsCutShort) {
    const Bytes whole = filter.Save().bytes;
    WhitePoint(filter).Edit(4);
    for (auto end = whole.begin(); end != whole.end(); ++end) {
        EXPECT_EQ(filter.Load({whole.begin(), end}), nullptr);
        EXPECT_EQ(WhitePoint(filter).At(0).x, 4);
    }
}

TEST_F(Tonemap, AsksForAnUpdateWhenItsSettingIsEdited) {
    const UpdateRequest update{"PixelFilterHandler", filter.Get()};
    FormPanel& panel = filter.Form();
    EXPECT_EQ(panel.Label(kMaxLuminance), "[Tonemap]Max Luminance");

    WhitePoint(filter).Send(VParmEvent::EnvelopeAdded);
    WhitePoint(filter).Send(VParmEvent::EnvelopeRemoved);
    // Adding or removing an envelope asks for no update; only the edit below does.
    EXPECT_THAT(TakeUpdateRequests(), IsEmpty());

    panel.Set(kMaxLuminance, 4);
    EXPECT_THAT(TakeUpdateRequests(), ElementsAre(update, update)) << "from the parameter and from the panel";
    EXPECT_NEAR(FilteredGrey(filter, 0), 1, 5e-3);
}

TEST_F(Tonemap, HasOnePanelUntilTheHostOrTheInstanceDestroysIt) {
    FormPanel* const first = filter.Interface()->panel;
    EXPECT_EQ(filter.Interface()->panel, first);
    // After this the first panel is not touched again, and the next request has to make a new one.
    first->Close();

    FormPanel* const second = filter.Interface()->panel;
    EXPECT_FALSE(second->IsReleased());
    filter.Destroy();
    EXPECT_TRUE(second->IsReleased());
}

TEST(TonemapServices, CreateNeedsEnvelopesAndParametersOnly) {
    for (const char* service : {EnvelopeFuncs::kName, VParmFuncs::kName}) {
        const TestHost host{{.withheld = {service}}};
        const PixelFilter filter{"Tonemap"};
        // Activation succeeds even so; it is the instance that cannot be created.
        EXPECT_EQ(filter.Activation(), ActivateResult::Ready);
        EXPECT_FALSE(filter) << service;
    }
    // Without these two the filter still works: it has no panel, and the edit at the end must go
    // through with no update service to tell.
    const TestHost host{{.withheld = {InstanceUpdate::kName, FormFuncs::kName}}};
    const PixelFilter filter{"Tonemap"};
    EXPECT_EQ(filter.Interface()->panel, nullptr);
    ParameterIn(FindGroup({"Tonemap"}), "MaxLuminance").Edit(2);
}

}  // namespace
}  // namespace standin
