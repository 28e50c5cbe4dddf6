/*
 * Tests how a sky behaves towards its host: what it stores, which updates and messages it sends,
 * how it takes refusals and withheld services, and what its panel does to its stars. Tests act
 * through the panel and its sheet, then read the result from the cells, the host's groups or the
 * saved bytes. Update requests and limbo messages gather until a Take call fetches and clears
 * them, so several tests drop the earlier ones first. Answers for dialogs and location pickers
 * have to be queued before the button that opens them is pressed.
 */
#include "host/color_space.h"
#include "host/messages.h"
#include "host/topics.h"
#include "standin/core/commands.h"
#include "standin/core/topics.h"
#include "standin/ui/display.h"
#include "standin/ui/location_picker.h"
#include "standin/ui/messages.h"
#include "standin/ui/prompts.h"
#include "tests/physicalsky/sky_fixture.h"

namespace standin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The enabled column shows this for a star that is on and an empty cell for one that is off.
constexpr const char* kCheckMark = "\x03(i:MIMG_CHECKMARK)";

// The search goes by the server's name and not by an instance, so with several skies alive the
// caller has to know whose group is found. The group must exist, as the result is used unchecked.
std::vector<std::string> StarGroups() {
    std::vector<std::string> names;
    for (const EnvGroup* group : FindGroup({kSky})->groups) names.push_back(group->name);
    return names;
}

/// The sky's messages on its limbo topic and its update requests, in the order in which the host had them.
class HostCalls {
public:
    // The ring keeps this address and hands it back to Heard, and the destructor detaches by the
    // same address. That is why the object must be neither copied nor moved while it listens.
    explicit HostCalls(void* sky) : sky_{sky} { attachComRing(kLimboTopic, this, Heard); }
    HostCalls(const HostCalls&) = delete;
    HostCalls& operator=(const HostCalls&) = delete;
    ~HostCalls() { detachComRing(kLimboTopic, this); }

    // Requests made after the last message are still with the host, so they are fetched before the
    // list is handed over and emptied.
    std::vector<std::string> Take() {
        TakeUpdates();
        return std::exchange(calls_, {});
    }

private:
    // Requests carry no position relative to messages, so those waiting are recorded before the
    // message that has just come. When a star is added, the two requests made between codes 1 and
    // 2 are fetched on the arrival of 2 and so land between them.
    static std::int32_t Heard(void* self, void* /*port*/, std::int32_t code, void* data) {
        auto& calls = *static_cast<HostCalls*>(self);
        calls.TakeUpdates();
        calls.calls_.push_back((data == calls.sky_ ? "limbo " : "limbo of another ") + std::to_string(code));
        return 0;
    }
    // This empties the host's list, so a test that uses HostCalls cannot also find the same
    // requests through TakeUpdateRequests.
    void TakeUpdates() {
        for (const UpdateRequest& request : TakeUpdateRequests()) {
            calls_.push_back(request.instance == sky_ ? request.serverClass : "another");
        }
    }

    // Only compared with other addresses, never followed.
    void* sky_;
    std::vector<std::string> calls_;
};

using SkyServer = SkyFixture;

TEST_F(SkyServer, StoresANewSkyInItsFormat) {
    EXPECT_EQ(sky.Save().outline,
              "ROOT ArHosekSunSky {VRSN Version (i2) ALBD SurfaceAlbedo {} TURB Turbidity {} SCAT Scattering {} "
              "TINT Tint {} MAXL MaxLuminance {} STAR Star {ENAB Enabled (i1) NAME Name ('Sol') ITEM Item (u0) "
              "AZIM Azimuth {} ELEV Elevation {} TEMP Temperature {} INTE Intensity {} SIZE Size {}}}");
    EXPECT_EQ(sky.Describe(), "[ArHosekSunSky]describe");

    std::vector<std::string> channels;
    // The order is that of the group, which differs from that of the saved blocks, and the
    // parameter saved as Scattering has the channel name Wavelength.
    for (const VParm* parameter : FindGroup({kSky})->parameters) channels.push_back(parameter->channel);
    EXPECT_THAT(channels, ElementsAre("Turbidity", "Tint", "Surface Albedo", "Wavelength", "Max Luminance"));
}

TEST_F(SkyServer, ThreeStarsSurviveSaveLoadAndCopy) {
    AddItem(ItemType::Light, "Key").rotation = {1, 0.5, 0};
    panel.Set(kTurbidity, 6);
    panel.Set(kItem, 1);
    panel.Press(kAddStar);
    panel.Set(kTemperature, 3000);
    panel.Press(kAddStar);
    sheet.Click(2, kEnabledColumn);
    sheet.Click(1, kNameColumn);
    const Vec color = Look(kUp);
    const Bytes saved = sky.Save().bytes;

    Environment loaded{kSky};
    Environment copied{kSky};
    // Drops what creating the skies asked for, so that the check below sees only loading and
    // copying. Loading asks for an update; copying does not, not even from itself.
    TakeUpdateRequests();
    loaded.Load(saved);
    copied.CopyFrom(sky);
    copied.CopyFrom(copied);
    EXPECT_THAT(TakeUpdateRequests(), ElementsAre(UpdateRequest{"EnvironmentHandler", loaded.Get()}));
    // With the source gone, the checks below also show that neither the loaded nor the copied sky
    // still leans on it.
    sky.Destroy();

    EXPECT_THAT(StarGroups(), ElementsAre("Sol", "New Star", "New Star (2)")) << "of the loaded sky";
    // The source had New Star selected, but neither sky takes that over: loading ends on the first
    // star, copying on the last.
    EXPECT_STREQ(SelectedStar(loaded.Form()), "Sol");
    EXPECT_STREQ(SelectedStar(copied.Form()), "New Star (2)");
    for (Environment* other : {&loaded, &copied}) {
        EXPECT_EQ(other->Radiance(kUp), Vec{}) << "before the first new time";
        other->NewTime(0);
        EXPECT_EQ(other->Radiance(kUp), color);
        EXPECT_EQ(other->Save().bytes, saved);
    }
}

TEST_F(SkyServer, LoadsPastUnknownBlocksAndCutsLongNames) {
    const SaveChannel channel;
    const HostSaveState& out = channel.State();
    SaveHostBlock(out, FourCC("ROOT"), [&] {
        SaveHostBlock(out, FourCC("WHAT"), [] {});
        // An empty block still makes a star, with the default name New Star. The next one has an
        // empty ITEM and an unknown block before its name, and neither may keep the name from
        // being read.
        SaveHostBlock(out, FourCC("STAR"), [] {});
        SaveHostBlock(out, FourCC("STAR"), [&] {
            SaveHostBlock(out, FourCC("ITEM"), [] {});
            SaveHostBlock(out, FourCC("WHAT"), [] {});
            SaveHostBlock(out, FourCC("NAME"), [&] { out.writeString(out.self, std::string(200, 'x').c_str()); });
        });
    });
    sky.Load(channel.Result().bytes);
    EXPECT_THAT(sheet.Cells(kNameColumn), ElementsAre("New Star", std::string(79, 'x')));
}

TEST_F(SkyServer, WithoutStarsLeavesColorsAloneAndHasNothingToEdit) {
    // Empty data is no error, yet it replaces the star that a new sky starts with, so none is
    // left. Unlike a star that is switched off, which gives black, this leaves the color as it
    // was.
    EXPECT_EQ(sky.Load({}), nullptr);
    EXPECT_THAT(StarGroups(), IsEmpty());
    EXPECT_EQ(Look(kUp, {1, 2, 3}), (Vec{1, 2, 3}));
    EXPECT_EQ(SelectedStar(panel), nullptr);

    // The picker would accept, so only the lack of a star can keep the button from having an
    // effect.
    OnNextLocationPicker([](LocationRecord&) { return true; });
    for (const FormID button : {kRemoveStar, kRenameStar, kPickLocation}) panel.Press(button);
    panel.Set(kItem, 1);
    EXPECT_EQ(panel.Integer(kItem), 0);

    Environment copy{kSky};
    copy.CopyFrom(sky);
    EXPECT_EQ(SelectedStar(copy.Form()), nullptr);
}

TEST_F(SkyServer, AsksForAnUpdateWhenAParameterOrALinkedLightChanges) {
    for (VParm* parameter : {&panel.Parameter(kTint), &panel.Parameter(kSize)}) {
        // Adding an envelope, removing it and editing the value are expected to ask for one update
        // together, both for a parameter of the whole sky and for one of a star.
        parameter->Send(VParmEvent::EnvelopeAdded);
        parameter->Send(VParmEvent::EnvelopeRemoved);
        parameter->Edit(2);
        EXPECT_THAT(TakeUpdateRequests(), ElementsAre(update));
    }

    const QZItemID fill = AddItem(ItemType::Light, "Fill").id;
    const QZItemID key = AddItem(ItemType::Light, "Key").id;
    panel.Set(kItem, 2);
    EXPECT_THAT(TakeUpdateRequests(), ElementsAre(update));
    // A command counts when the linked light is among the selected items, and once however many
    // are selected. Scaling never counts, since it does not change where the sun stands.
    const std::tuple<std::vector<QZItemID>, const char*, std::size_t> cases[] = {{{fill, key}, "Rotation 1 2 3", 1},
                                                                                 {{key}, "AddPosition 1 2 3", 1},
                                                                                 {{key}, "Scale 1 2 3", 0},
                                                                                 {{fill}, "Position 1 2 3", 0},
                                                                                 {{}, "Position 1 2 3", 0}};
    for (const auto& [selection, command, updates] : cases) {
        SelectItems(selection);
        RunCommand(command);
        // The event alone asks for nothing: the three cases that expect no request receive it too.
        SendMasterEvent(MasterEventItemTransform, key);
        EXPECT_EQ(TakeUpdateRequests(), std::vector(updates, update)) << command;
    }
}

TEST_F(SkyServer, EverySkyUsesTheLightThatCameFirstAtTheFirstAsking) {
    const QZItemID first = AddItem(ItemType::Light, "First").id;
    AddItem(ItemType::Light, "Second");
    // The first asking settles the answer for all skies. A sky made after the light is gone still
    // names it, and the second light does not take its place.
    EXPECT_THAT(sky.UsedItems(), ElementsAre(first));
    RemoveItem(first);
    EXPECT_THAT(Environment{kSky}.UsedItems(), ElementsAre(first));
}

TEST_F(SkyServer, BuildsItsPanelAtTheNextActivationWhenTheHostRefusedIt) {
    const Environment other{kSky};
    AllocationFault().After(0);
    EXPECT_EQ(other.Interface()->panel, nullptr);
    // Cancel returns true when the fault was still waiting, so false proves that the panel was
    // really refused.
    EXPECT_FALSE(AllocationFault().Cancel());
    EXPECT_EQ(other.Form().Label(kAddStar), "[ArHosekSunSky]Add Star");
}

TEST(SkyRefusals, EveryRefusalOfTheHostLeavesAWholeSky) {
    const TestHost host;
    AddItem(ItemType::Light, "Key");
    // Each round lets one more allocation succeed before the refusal, so the refusal moves through
    // the whole sequence step by step. The loop ends in the first round that finishes without
    // reaching it, when Cancel returns true.
    for (int successes = 0;; ++successes) {
        TopicRecorder limbo{kLimboTopic};
        AllocationFault().After(successes);
        // Creation itself may be refused, and so may the copy and the panel, hence the tests at
        // each level. The sky ends with this block, so the messages counted below include those of
        // its destruction.
        if (Environment sky{kSky}; sky) {
            sky.Load(sky.Save().bytes);
            if (Environment copy{kSky}; copy) copy.CopyFrom(sky);
            if (const auto record = sky.Interface(); record && record->panel) {
                FormPanel& panel = *record->panel;
                const FormSheet sheet{panel, kSheet};
                panel.Press(kAddStar);
                panel.Press(kAddStar);
                sheet.Drag(0, 2);
                panel.Press(kRemoveStar);
                panel.Set(kItem, 1);
                OnNextDialog([](FormPanel& dialog) {
                    dialog.Set(0x8001, "Vega");
                    return true;
                });
                panel.Press(kRenameStar);
                // If the dialog was refused, its answer is still queued and would be taken by a
                // dialog of the next round.
                DropAnswers();
                std::vector<std::string> groups;
                for (const EnvGroup* group : FindGroup({kSky})->groups) groups.push_back(group->name);
                // Sheet and groups have to agree whether or not a step was refused; which names
                // they hold is left open.
                EXPECT_EQ(sheet.Cells(kNameColumn), groups) << "after " << successes;
            }
            sky.NewTime(0);
            sky.Radiance(kUp);
        }
        const auto messages = limbo.Take();
        for (std::size_t i = 0; i < messages.size(); ++i) {
            // Codes must run 1, 2, 1, 2, so index 0 expects 1 and index 1 expects 2. With the even
            // count checked below, no change is left open after a refusal.
            EXPECT_EQ(messages[i].code, static_cast<std::int32_t>(i % 2 + 1)) << successes;
        }
        EXPECT_EQ(messages.size() % 2, 0U);
        if (AllocationFault().Cancel()) break;
    }
}

TEST(SkyServices, NeedsColorSpacesEnvelopesAndParametersOnly) {
    for (const std::string service : {ColorSpaceFuncs::kName, EnvelopeFuncs::kName, VParmFuncs::kName}) {
        const TestHost host{{.withheld = {service}}};
        const Environment sky{kSky};
        // Only missing color spaces are reported by the activation. Without envelopes or
        // parameters it gets past that point, but no sky can be created.
        EXPECT_EQ(sky.Activation() == ActivateResult::MissingService, service == ColorSpaceFuncs::kName);
        EXPECT_FALSE(sky) << service;
    }
    // All of these are withheld at once, and the sky must still give light; its buttons do nothing
    // harmful and its list of items is empty.
    const TestHost host{{.withheld = {InstanceUpdate::kName, ItemInfo::kName, InfoMessages::kName, InterfaceInfo::kName,
                                      CommunicationRing::kName, LocationPicker::kName}}};
    Environment sky{kSky};
    for (const FormID button : {kAbout, kAddStar, kPickLocation}) sky.Form().Press(button);
    RunCommand("Rotation 1 2 3");
    EXPECT_THAT(sky.Form().Choices(kItem), IsEmpty());
    EXPECT_THAT(sky.UsedItems(), IsEmpty());
    sky.NewTime(0);
    EXPECT_GT(sky.Radiance(kUp).z, 0);
}

TEST(SkyServices, HasNoPanelWithoutTheFormService) {
    const TestHost host{{.withheld = {FormFuncs::kName}}};
    const Environment sky{kSky};
    EXPECT_EQ(sky.Interface()->panel, nullptr);
}

// Adds scripted answers for the rename dialog and the location picker to the fixture, and a
// recorder for the limbo topic. The fixture's sky exists before these members, so the recorder
// hears nothing of its creation.
class SkyPanel : public SkyFixture {
protected:
    // Queues the answer and then presses the button. The answer first checks that the dialog
    // offers the selected star's present name, so a star must be selected; with confirm false the
    // text is entered but the dialog is cancelled.
    void Rename(const std::string& name, bool confirm = true) {
        OnNextDialog([=, this](FormPanel& dialog) {
            EXPECT_EQ(dialog.kind, FormKind::Dialog);
            EXPECT_EQ(dialog.Title(), "[ArHosekSunSky]Rename Star");
            EXPECT_THAT(dialog.VisibleControls(), ElementsAre(0x8001));
            EXPECT_EQ(dialog.elements.at(0x8001).controlClass, "string");
            EXPECT_EQ(dialog.Label(0x8001), "[ArHosekSunSky]Rename Star");
            EXPECT_EQ(dialog.Text(0x8001), SelectedStar(panel));
            dialog.Set(0x8001, name);
            return confirm;
        });
        panel.Press(kRenameStar);
    }

    // Keeps the record that the sky offered and puts the new location in its place. That happens
    // even when accept is false, so a cancelled picker still leaves a changed record behind.
    void Pick(LocationRecord location, bool accept = true) {
        OnNextLocationPicker([=, this](LocationRecord& record) {
            offered = std::exchange(record, location);
            return accept;
        });
        panel.Press(kPickLocation);
    }

    LocationRecord offered{};
    TopicRecorder limbo{kLimboTopic};
    const std::vector<TopicRecorder::Message> inAndOut{{1, sky.Get()}, {2, sky.Get()}};
};

TEST_F(SkyPanel, ShowsItsControlsInOrderAndKeepsThemWithinLimits) {
    const std::tuple<FormID, std::string, std::string> controls[] = {
        {kAbout, "vButton", "[ArHosekSunSky]About"},
        {kAlbedo, "color-env", "[ArHosekSunSky]Surface Albedo"},
        {kTurbidity, "float-env", "[ArHosekSunSky]Turbidity"},
        {kScattering, "color-env", "[ArHosekSunSky]Scattering"},
        {kTint, "color-env", "[ArHosekSunSky]Tint"},
        {kMaxLuminance, "float-env", "[ArHosekSunSky]Max Luminance"},
        {kAddStar, "vButton", "[ArHosekSunSky]Add Star"},
        {kRemoveStar, "vButton", "[ArHosekSunSky]Remove Star"},
        {kRenameStar, "vButton", "[ArHosekSunSky]Rename Star"},
        {kSheet, "sheet", ""},
        {kItem, "iPopChoice", "[ArHosekSunSky]Item"},
        {kPickLocation, "vButton", "[ArHosekSunSky]Pick Location"},
        {kAzimuth, "angle-env", "[ArHosekSunSky]Azimuth"},
        {kElevation, "angle-env", "[ArHosekSunSky]Elevation"},
        {kTemperature, "float-env", "[ArHosekSunSky]Temperature"},
        {kIntensity, "float-env", "[ArHosekSunSky]Intensity"},
        {kSize, "float-env", "[ArHosekSunSky]Size"}};
    std::vector<std::tuple<FormID, std::string, std::string>> shown;
    for (const FormID id : panel.VisibleControls()) {
        shown.emplace_back(id, panel.elements.at(id).controlClass, panel.Label(id));
    }
    EXPECT_THAT(shown, testing::ElementsAreArray(controls));

    // A limit of -99 or 99 means that the number came through unchanged. Turbidity, in contrast,
    // turns -99 into 1 and 99 into 10.
    const std::tuple<FormID, double, double> limits[] = {
        {kTurbidity, 1, 10},   {kMaxLuminance, 1, 99}, {kAzimuth, -99, 99}, {kElevation, -90 * kDegree, 90 * kDegree},
        {kTemperature, 0, 99}, {kIntensity, -99, 99},  {kSize, 0, 99}};
    for (const auto& [control, low, high] : limits) {
        panel.Set(control, -99);
        EXPECT_DOUBLE_EQ(panel.Parameter(control).At(0).x, low) << panel.Label(control);
        panel.Set(control, 99);
        EXPECT_DOUBLE_EQ(panel.Parameter(control).At(0).x, high) << panel.Label(control);
    }
    panel.Press(kAbout);
    EXPECT_THAT(TakeMessages(), ElementsAre(testing::ContainsRegex("^About / .*Hosek.* / ")));
}

TEST_F(SkyPanel, LastsUntilTheHostOrTheSkyDestroysIt) {
    EXPECT_EQ(&sky.Form(), &panel);
    EXPECT_THAT(TakeUpdateRequests(), ElementsAre(update));
    // Once the host has closed the panel, the sky must not hand it out again but build a new one,
    // which then goes with the sky.
    panel.Close();
    const FormPanel& second = sky.Form();
    EXPECT_FALSE(second.IsReleased());
    sky.Destroy();
    EXPECT_TRUE(second.IsReleased());
}

TEST_F(SkyPanel, AddsStarsAndRemovesAllButTheLast) {
    panel.Press(kAddStar);
    EXPECT_THAT(TakeUpdateRequests(), ElementsAre(UpdateRequest{"EnvironmentInterface", sky.Get()}, update));
    EXPECT_EQ(limbo.Take(), inAndOut);
    panel.Press(kAddStar);
    panel.Press(kAddStar);
    EXPECT_STREQ(SelectedStar(panel), "New Star (3)");

    // Row 2 is New Star (2). Its removal leaves a gap in the numbers, and the selection goes to
    // the first star and not to a neighbor.
    sheet.Click(2, kNameColumn);
    limbo.Take();
    panel.Press(kRemoveStar);
    EXPECT_EQ(limbo.Take(), inAndOut);
    EXPECT_STREQ(SelectedStar(panel), "Sol");
    EXPECT_THAT(StarGroups(), ElementsAre("Sol", "New Star", "New Star (3)"));

    // Three presses meet three stars, so the third one finds the last star and must leave it.
    for (int i = 0; i < 3; ++i) panel.Press(kRemoveStar);
    EXPECT_THAT(sheet.Cells(kNameColumn), ElementsAre("New Star (3)"));
}

TEST_F(SkyPanel, AnnouncesEachChangeOfItsStarsAroundTheUpdatesItAsksFor) {
    HostCalls calls{sky.Get()};
    panel.Press(kAddStar);
    EXPECT_THAT(calls.Take(), ElementsAre("limbo 1", "EnvironmentInterface", "EnvironmentHandler", "limbo 2"));
    panel.Press(kRemoveStar);
    EXPECT_THAT(calls.Take(), ElementsAre("limbo 1", "EnvironmentHandler", "limbo 2"));
    panel.Press(kRemoveStar);
    EXPECT_THAT(calls.Take(), IsEmpty()) << "with the last star";
    panel.Press(kAddStar);
    calls.Take();
    sheet.Drag(1, 0);
    EXPECT_THAT(calls.Take(), ElementsAre("limbo 1", "EnvironmentHandler", "limbo 2"));
    sheet.Click(1, kEnabledColumn);
    sheet.Click(1, kNameColumn);
    Rename("Vega");
    // Switching, selecting and renaming ask for one update each and send no limbo messages, as the
    // list of stars keeps its members and their order.
    EXPECT_THAT(calls.Take(), ElementsAre("EnvironmentHandler", "EnvironmentHandler", "EnvironmentHandler"));
    sky.NewTime(0);
    EXPECT_THAT(calls.Take(), ElementsAre("limbo 1", "limbo 2"));
}

TEST_F(SkyPanel, RenamesAStarAndItsGroup) {
    Rename("Vega", false);
    Rename("");
    Rename(std::string(80, 'x'));
    EXPECT_THAT(TakeUpdateRequests(), IsEmpty());
    // A star's own present name counts as taken, so renaming Sol to Sol gives Sol (2). The
    // cancelled, the empty and the 80-character name before it changed nothing.
    Rename("Sol");
    EXPECT_THAT(sheet.Cells(kNameColumn), ElementsAre("Sol (2)"));
    EXPECT_THAT(TakeUpdateRequests(), ElementsAre(update));
    Rename(std::string(79, 'x'));
    EXPECT_THAT(StarGroups(), ElementsAre(std::string(79, 'x')));
}

TEST_F(SkyPanel, ANumberDisplacesTheWholeCharacterThatItReaches) {
    // 74 + 2 + 3 = 79 bytes, the longest name allowed. The number needs 4, and a cut at byte 75
    // would split the two-byte character, so all of it goes and 78 bytes remain. The literal is in
    // two parts because the letters abc would otherwise be read as more hexadecimal digits.
    const std::string name = std::string(74, 'x') +
                             "\xC3\xA9"
                             "abc";
    Rename(name);
    Rename(name);
    EXPECT_THAT(sheet.Cells(kNameColumn), ElementsAre(std::string(74, 'x') + " (2)"));
}

TEST_F(SkyPanel, ALongNameGivesUpItsEndForTheNumberThatKeepsItApart) {
    const std::string longest(79, 'x');
    const std::string shortened(75, 'x');
    panel.Press(kAddStar);
    panel.Press(kAddStar);
    // The star renamed first keeps the full name, so going upwards the numbers grow towards row 0.
    // Each shortened name is 75 + 4 = 79 characters long.
    for (const int row : {2, 1, 0}) {
        sheet.Click(row, kNameColumn);
        Rename(longest);
    }
    const auto names = ElementsAre(shortened + " (3)", shortened + " (2)", longest);
    EXPECT_THAT(sheet.Cells(kNameColumn), names);
    EXPECT_THAT(StarGroups(), names);

    // Row 0 is still selected. The first call gives it the bare name; the second finds that taken
    // by itself and number 2 by row 1, which leaves 3.
    Rename(shortened);
    Rename(shortened);
    EXPECT_EQ(sheet.Cells(kNameColumn).front(), shortened + " (3)") << "a number that fits keeps the whole name";
}

TEST_F(SkyPanel, TheSheetEnablesSelectsAndReorders) {
    EXPECT_THAT(sheet.Columns(),
                ElementsAre(testing::FieldsAre(testing::StrEq(kCheckMark), 13),
                            testing::FieldsAre(testing::StrEq("\x04(k:\"Name\" c:ArHosekSunSky)"), 87)));
    panel.Press(kAddStar);
    panel.Press(kAddStar);
    TakeUpdateRequests();
    limbo.Take();

    // Four gestures that the sheet has to ignore, among them a click on row 7 when there are only
    // three.
    sheet.Click(0, kEnabledColumn, {1, 2});
    sheet.Click(0, kEnabledColumn, {2, 1});
    sheet.Click(7, kEnabledColumn);
    sheet.Drag(0, 1, 2);
    EXPECT_THAT(TakeUpdateRequests(), IsEmpty());

    sheet.Click(1, kEnabledColumn);
    sheet.Click(0, kNameColumn);
    // A target past the end means the last row, so Sol goes from row 0 to row 2 and New Star moves
    // up into the selected row.
    sheet.Drag(0, 9);
    EXPECT_THAT(TakeUpdateRequests(), ElementsAre(update, update, update));
    EXPECT_EQ(limbo.Take(), inAndOut);
    EXPECT_THAT(sheet.Cells(kEnabledColumn), ElementsAre("", kCheckMark, kCheckMark));
    EXPECT_STREQ(SelectedStar(panel), "New Star") << "the selection keeps its row";
    sheet.Drag(2, 1);
    EXPECT_THAT(sheet.Cells(kNameColumn), ElementsAre("New Star", "Sol", "New Star (2)"));
}

TEST_F(SkyPanel, ItsListsAndItsMessageReadInTheUsersLanguage) {
    // The panel has been built by now, so its texts must be looked up when they are shown.
    Options().translations = {
        {{"(none)", kSky}, "(keins)"}, {{"Name", kSky}, "Bezeichnung"}, {{"About", kSky}, "Info"}};
    AddItem(ItemType::Light, "Key");
    EXPECT_THAT(panel.Choices(kItem), ElementsAre("(keins)", "Key"));
    EXPECT_EQ(Shown(sheet.Columns().at(kNameColumn).title), "Bezeichnung");
    panel.Press(kAbout);
    EXPECT_THAT(TakeMessages(), ElementsAre(testing::StartsWith("Info / ")));
}

TEST_F(SkyPanel, ALinkedLightDisablesThePlacingControls) {
    const auto expectChoice = [&](int choice) {
        EXPECT_EQ(panel.Integer(kItem), choice);
        for (const FormID id : {kPickLocation, kAzimuth, kElevation}) EXPECT_EQ(panel.IsEnabled(id), choice == 0);
        EXPECT_TRUE(panel.IsEnabled(kSize));
    };
    const QZItemID fill = AddItem(ItemType::Light, "Fill").id;
    AddItem(ItemType::Light, "Key");
    EXPECT_THAT(panel.Choices(kItem), ElementsAre("(none)", "Fill", "Key"));
    // Entry 0 is none and the two lights are 1 and 2, so 3 and -1 fall back to 0. The last pair
    // leaves the star linked to Fill for the removal below.
    for (const auto& [entered, shown] : {std::pair{2, 2}, {3, 0}, {-1, 0}, {1, 1}}) {
        panel.Set(kItem, entered);
        expectChoice(shown);
    }
    RemoveItem(fill);
    // The link outlives its light: with none at 0 and Key at 1, the choice moves to 2, past the
    // lights that are left, and the placing controls stay disabled.
    expectChoice(2);
}

TEST_F(SkyPanel, PicksTheSunOfAPlaceAndRemembersThePlace) {
    Pick({.month = 6, .day = 1}, false);
    EXPECT_THAT(offered, testing::FieldsAre(0, 0, 0, 2019, 1, 1, 0, 0, 0));
    // The cancelled picker did not move the sun, but its record was kept, so month 6 is offered
    // now. Month 13 is no date, so this accepted record leaves the sun alone too.
    Pick({.month = 13, .day = 1});
    EXPECT_EQ(offered.month, 6);
    ExpectSunAt(0, 45);

    Pick({28.61F, 77.21F, 5.5F, 2024, 3, 10, 9, 0, 0});
    EXPECT_THAT(TakeUpdateRequests(), IsEmpty());
    ExpectSunAt(113.69, 29.74);
    // Refraction lifts the sun there by 1.7 minutes of arc.
    const std::pair<FormID, double> placed[] = {{kAzimuth, 180 + 113.69}, {kElevation, 29.74 + 0.028}};
    for (const auto& [control, degrees] : placed) {
        const Vec angle = panel.Parameter(control).At(0);
        EXPECT_NEAR(angle.x, degrees * kDegree, 0.1 * kDegree) << panel.Label(control);
        EXPECT_EQ(angle.y, angle.x);
        EXPECT_EQ(angle.z, angle.x);
    }
}

}  // namespace
}  // namespace standin
