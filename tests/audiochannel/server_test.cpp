/*
 * Drives the audio channel modifier as a user and a scene would: through its panel, through
 * saving, loading and copying, and by asking it for values at given times. With a usable sound,
 * the result is the incoming value plus the offset plus the scale times the sound's level, counted
 * from the start time; without one, only the offset is added. Tests that need a real sound file
 * derive from AudioChannelWithSound and are skipped where the host cannot read any.
 */
#include <filesystem>

#include "host/file_request.h"
#include "host/messages.h"
#include "standin/core/files.h"
#include "standin/core/stored_data.h"
#include "standin/drivers/channel_modifier.h"
#include "standin/scene/audio.h"
#include "standin/ui/forms.h"
#include "standin/ui/messages.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

using testing::ElementsAre;

constexpr const char* kServer = "QZ_AudioChannel";
// The tests find the panel's controls by these numbers, so they must equal the ones the panel
// gives out. Counting on from 0x8001 makes kStrength 0x8004; 0x8005 is left out, and kStart is
// 0x8007.
enum : FormID { kOffset = 0x8001, kScale, kName, kStrength, kValid = 0x8006, kStart };

class AudioChannel : public HostTest {
protected:
    TemporaryFolder folder;
    ChannelModifier audio{kServer};
    // Refers into audio, so it has to be declared after it. The folder comes first so that it
    // outlives the modifier that reads files from it.
    FormPanel& panel = audio.Form();
};

class AudioChannelWithSound : public AudioChannel {
protected:
    void SetUp() override {
        if (!CanReadSound()) GTEST_SKIP() << "This host reads no sound files";
    }

    /// One second of stereo whose mix is a level of 0.25, on which rides a tone of 0.125 at 4 kHz.
    std::string WriteTone(const std::string& file) const {
        std::vector<std::int16_t> samples;
        // Each pass adds two stereo frames. They mix to 12288 and 4096 of 32768, that is 0.375 and
        // 0.125, which swing around 0.25 with every frame. 4000 passes make 8000 frames, one
        // second at this rate.
        for (int i = 0; i < 4000; ++i) samples.insert(samples.end(), {16384, 8192, 16384, -8192});
        EXPECT_TRUE(WriteSound(folder / file, 8000, samples, 2));
        return folder / file;
    }
};

TEST_F(AudioChannelWithSound, FollowsWavAndFlacFilesSmoothedAndUnsmoothed) {
    for (const char* file : {"tone.wav", "tone.flac"}) {
        SCOPED_TRACE(file);
        panel.Set(kName, WriteTone(file));
        panel.Set(kOffset, 10);
        panel.Set(kScale, 8);
        panel.Set(kStart, 2);
        panel.Set(kStrength, 100);
        // Smoothing averages the tone away and leaves the level of 0.25: 100 + 10 + 8 * 0.25 =
        // 112.
        EXPECT_NEAR(audio.Apply(2.5, 100), 112, 1e-3);
        panel.Set(kStrength, 0);
        // Time 2.5 is half a second into the sound, at frame 4000. Even frames hold 0.375, so 8 *
        // 0.375 adds 3; the odd frame after it holds 0.125 and adds 1.
        EXPECT_NEAR(audio.Apply(2.5, 100), 113, 1e-3);
        EXPECT_NEAR(audio.Apply(2.5 + 1.0 / 8000, 100), 111, 1e-3);
        // Before the start at 2 and from the end at 3 the sound counts as silent.
        EXPECT_EQ(audio.Apply(1.9, 100), 110);
        EXPECT_EQ(audio.Apply(3, 100), 110);
    }
}

TEST_F(AudioChannelWithSound, SurvivesSaveLoadAndCopyAndTheMoveOfItsContentDirectory) {
    ASSERT_TRUE(FileCreateDir((folder / "old").c_str()));
    SetContentDirectory(folder / "old");
    panel.Set(kName, WriteTone("old/tone.wav"));
    panel.Set(kOffset, 10);
    panel.Set(kScale, 8);
    panel.Set(kStart, 2);
    // The name is stored relative to the content directory. The strength is left out while it has
    // its default of 100 and is appended only once it differs, as the second outline shows.
    EXPECT_EQ(audio.Save().outline, "f10 f8 f0 f2 i1 i0 'tone.wav'");
    panel.Set(kStrength, -1);
    const SavedData saved = audio.Save();
    EXPECT_EQ(saved.outline, "f10 f8 f0 f2 i1 i0 'tone.wav' f-1");

    std::filesystem::rename(folder / "old", folder / "new");
    // Has to come before the load, since the saved data holds only the relative name and is
    // resolved against the directory set at that time.
    SetContentDirectory(folder / "new");
    ChannelModifier loaded{kServer};
    ChannelModifier copied{kServer};
    loaded.Load(saved.bytes);
    copied.CopyFrom(audio);
    // Copying onto itself must not lose the sound. The source is then destroyed, so neither of the
    // others may lean on it.
    copied.CopyFrom(copied);
    audio.Destroy();
    // A strength of -1 means no smoothing, hence 10 + 8 * 0.375 = 13.
    for (const ChannelModifier* other : {&loaded, &copied}) EXPECT_NEAR(other->Apply(2.5), 13, 1e-3);
    EXPECT_EQ(loaded.Describe(), ' ' + folder / "new/tone.wav" + " Scale: 8.00 Start 2.000");
    EXPECT_EQ(loaded.Save().bytes, saved.bytes);
}

TEST_F(AudioChannelWithSound, LoadsWhatTheDataHoldsAndKeepsNothingOfTheSoundBefore) {
    SetContentDirectory(folder / "");
    ASSERT_TRUE(FileCreateDir((folder / "Sounds").c_str()));
    WriteTone("Sounds/caf\xC3\xA9.wav");

    // Stores a strength of 0, which the next load lacks. That load must fall back to the default
    // and not keep the 0: smoothed gives 4 * 0.25 = 1, unsmoothed would give 1.5.
    audio.Load(Stored(0.0F, 1.0F, 0.0F, 0.0F, 1, 0, "other.wav", 0.0F));
    // The name is in Latin-1 and its folder does not exist, yet the file is found under Sounds by
    // its UTF-8 name. The 1.5 and the 7 have no effect on the value but must come back unchanged
    // in the save.
    audio.Load(Stored(0.0F, 4.0F, 1.5F, 0.0F, 1, 7, "gone/caf\xE9.wav"));
    EXPECT_NEAR(audio.Apply(0.5), 1, 1e-3) << "found among the sounds, and smoothed by default";
    EXPECT_EQ(audio.Save().outline, "f0 f4 f1.5 f0 i1 i7 'Sounds/caf\xC3\xA9.wav'");

    // With 0 in the fifth place the name after it is not read, and the name from the load before
    // must go as well.
    audio.Load(Stored(3.0F, 4.0F, 0.0F, 0.0F, 0, 0, "Sounds/caf\xC3\xA9.wav"));
    EXPECT_EQ(audio.Apply(0.5), 3) << "the marker says that nothing follows";
    EXPECT_EQ(panel.Text(kName), "");
}

TEST_F(AudioChannelWithSound, GivesOnlyTheOffsetForAFileThatCannotBeUsed) {
    const std::string tone = WriteTone("tone.wav");
    WriteBytes(folder / "text.wav", {'n', 'o'});
    // The header of an 8-bit Sun audio file of unstated length, and then a hole of 2^31 samples.
    WriteBytes(folder / "huge.au",
               {'.', 's', 'n', 'd', 0, 0, 0, 24, 255, 255, 255, 255, 0, 0, 0, 2, 0, 0, 31, 64, 0, 0, 0, 1});
    std::filesystem::resize_file(folder / "huge.au", 24 + (std::uintmax_t{1} << 31));
    std::filesystem::resize_file(WriteTone("cut.flac"), 120);

    for (const char* file : {"missing.wav", "text.wav", "huge.au", "cut.flac", ""}) {
        // A good sound is loaded before each bad one, so that the failure has something to clear.
        // The offset is set in between, while its control is still enabled.
        panel.Set(kName, tone);
        panel.Set(kOffset, 10);
        panel.Set(kName, folder / file);
        EXPECT_EQ(audio.Apply(0.5, 1), 11) << file;
        EXPECT_FALSE(panel.IsEnabled(kOffset)) << file;
    }

    // Makes the very next allocation fail. The same name entered again must not be taken for no
    // change, or the user could not retry.
    AllocationFault().After(0);
    panel.Set(kName, tone);
    EXPECT_EQ(panel.Integer(kValid), 0);
    panel.Set(kName, tone);
    EXPECT_EQ(panel.Integer(kValid), 1) << "entering the name again tries again";
}

TEST_F(AudioChannel, KeepsAPathOf1023CharactersAndCutsItsDescription) {
    EXPECT_EQ(audio.Describe(), "  Scale: 1.00 Start 0.000");
    panel.Set(kName, std::string(2000, 'x'));
    ChannelModifier loaded{kServer};
    loaded.Load(audio.Save().bytes);
    EXPECT_EQ(loaded.Form().Text(kName), std::string(1023, 'x'));
    // The description has the same limit of 1023 characters. The leading space takes one, which
    // leaves 1022 for the name and none for scale and start.
    EXPECT_EQ(loaded.Describe(), ' ' + std::string(1022, 'x'));
}

TEST_F(AudioChannel, CutsALongNameBeforeACharacterThatDoesNotFitAndKeepsItThroughTheScene) {
    const std::string e = "\xC3\xA9";
    // 4 + 2 + 1 + 1015 + 2 bytes make 1024, one more than fits. Cutting at 1023 would keep half of
    // the last character, so both its bytes go and 1022 remain.
    const std::string name = "/caf" + e + ' ' + std::string(1015, 'x') + e;
    ASSERT_EQ(name.size(), 1024);
    panel.Set(kName, name);
    const std::string kept = name.substr(0, 1022);
    EXPECT_EQ(panel.Text(kName), kept);

    const SavedData saved = audio.Save();
    ChannelModifier loaded{kServer};
    loaded.Load(saved.bytes);
    EXPECT_EQ(loaded.Form().Text(kName), kept);
    EXPECT_EQ(loaded.Save().bytes, saved.bytes);
}

TEST_F(AudioChannel, CutsTheLocatedPathOfAStoredNameBeforeACharacterThatDoesNotFit) {
#ifdef _WIN32
    GTEST_SKIP() << "Here a file's path may not be as long as the name's field";
#endif
    // A content folder so deep that its sound's path runs past the name's field in the middle of an "é".
    std::string content = folder / "content";
    // Adds folders until the path is exactly 892 bytes long. Taking 100 only while more than 150
    // are left keeps the last folder from having an empty name. The path must start out shorter
    // than 892, as the difference is unsigned.
    for (std::size_t left; (left = 892 - content.size()) > 0;) {
        content += '/' + std::string(left > 150 ? 100 : left - 1, 'd');
    }
    std::string file;
    for (int i = 0; i < 100; ++i) file += "\xC3\xA9";
    ASSERT_TRUE(std::filesystem::create_directories(content + "/Sounds"));
    ASSERT_TRUE(WriteBytes(content + "/Sounds/" + file + ".wav", {'n', 'o'}));
    SetContentDirectory(content);

    audio.Load(Stored(0.0F, 1.0F, 0.0F, 0.0F, 1, 0, ("Sounds/" + file + ".wav").c_str()));
    // 892 bytes and "/Sounds/" make 900, which leaves 123 for the name. Its characters take two
    // bytes each, so 122 are kept.
    EXPECT_EQ(panel.Text(kName), content + "/Sounds/" + file.substr(0, 122));
    EXPECT_EQ(audio.Save().outline, "f0 f1 f0 f0 i1 i0 'Sounds/" + file.substr(0, 122) + "'");
}

TEST_F(AudioChannel, ShowsTheFileAboveTheSettingsThatWaitForASound) {
    const std::tuple<FormID, const char*, const char*, const char*, FormID> rows[] = {
        {kName, "Name", "sFileName", "string", 0x8008},           {kOffset, "Value Offset", "float", "float", 0x8009},
        {kScale, "Waveform Scale", "float", "float", 0x8009},     {kStart, "Start Time", "time", "time", 0x8009},
        {kStrength, "Filter Strength", "float", "float", 0x8009}, {kValid, "", "", "integer", 0},
    };
    for (const auto& [id, label, controlClass, dataType, group] : rows) {
        const FormElement& element = panel.elements.at(id);
        EXPECT_THAT(element, testing::AllOf(testing::Field(&FormElement::label, label),
                                            testing::Field(&FormElement::controlClass, controlClass),
                                            testing::Field(&FormElement::dataType, dataType),
                                            testing::Field(&FormElement::container, group)))
            << id;
    }
    EXPECT_TRUE(panel.IsEnabled(kName));
    for (const FormID id : {kOffset, kScale, kStart, kStrength}) EXPECT_FALSE(panel.IsEnabled(id)) << id;
    // One rule, tied to the hidden kValid, governs the whole group, so the four settings need no
    // rules of their own.
    EXPECT_THAT(panel.elements.at(0x8009).enableRules, ElementsAre(testing::FieldsAre(kValid, ElementsAre(0, 1))));
    EXPECT_EQ(panel.Integer(kValid), 0);
}

TEST_F(AudioChannel, HasOnePanelWhoseEditsAskForAnUpdate) {
    EXPECT_EQ(&audio.Form(), &panel);
    EXPECT_EQ(panel.Title(), "Audio Channel");
    EXPECT_THAT(panel.VisibleControls(), ElementsAre(kName, kOffset, kScale, kStart, kStrength));
    EXPECT_THAT(*panel.elements.at(kName).fileRequest,
                testing::FieldsAre(FileRequestKind::Load, "Load Audio", "Sounds"));
    EXPECT_EQ(panel.Number(kStrength), 100);

    panel.Set(kName, "tone.wav");
    EXPECT_THAT(TakeUpdateRequests(), ElementsAre(UpdateRequest{"ChannelHandler", audio.Get()}));
    panel.Close();
    // Asking for the form after closing it must show the name again, so the name has to live in
    // the instance and not in the panel.
    EXPECT_EQ(audio.Form().Text(kName), "tone.wav");
}

// Uses plain hosts and not the fixture, because the services have to be withheld before the
// modifier is created.
TEST(AudioChannelServices, MissingOnesRefuseTheActivations) {
    for (const char* service : {InfoMessages::kFirstName, InstanceUpdate::kName}) {
        const TestHost host{{.withheld = {service}}};
        EXPECT_EQ(ChannelModifier{kServer}.Activation(), ActivateResult::MissingService) << service;
    }
    const TestHost host;
    const ChannelModifier audio{kServer};
    for (const std::string service : {InstanceUpdate::kName, FileRequester::kName}) {
        // The modifier is already active here, so a service that goes missing now makes the
        // interface fail, with a message that names it. Without the form functions there still is
        // an interface, but no panel.
        Options().withheld = {service};
        EXPECT_FALSE(audio.Interface());
        EXPECT_THAT(TakeMessages(), ElementsAre("Can't get global / " + service));
    }
    Options().withheld = {FormFuncs::kName};
    EXPECT_EQ(audio.Interface()->panel, nullptr);
}

}  // namespace
}  // namespace standin
