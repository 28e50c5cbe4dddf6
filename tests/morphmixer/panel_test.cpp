#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#ifndef _WIN32
#include <csignal>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "host/messages.h"
#include "standin/core/commands.h"
#include "standin/core/platform.h"
#include "standin/core/servers.h"
#include "standin/core/topics.h"
#include "standin/ui/file_request.h"
#include "standin/ui/forms.h"
#include "standin/ui/messages.h"
#include "standin/ui/panels.h"
#include "support/text.h"
#include "tests/morphmixer/mixer_fixture.h"

namespace standin {
namespace {

using testing::Contains;
using testing::StartsWith;
using testing::UnorderedElementsAre;

constexpr const char* kSlider = "HSlideControl";
constexpr const char* kKey = satchel::Icon<"MIMG_ADDKEY">;
constexpr const char* kEnvelope = "\x03(j:1)\x03(i:MIMG_ENVELOPE)";

// The values are positions in the popup's list, with the headings counted. "Options" is 0 and the
// file heading 1, so SaveGrouping is 2; the next heading takes 6, so Normal is 7.
enum Option { SaveGrouping = 2, LoadGrouping, SaveMix, LoadMix, Normal = 7, AllAsOne, ActiveOnly, SliderRange = 11 };

constexpr const char* kCannotSave = "Can not Open requested file for for Writing / Aborting Save";

// The tree's label for a morph, as against a group, which the tree knows by its bare name. The
// icon takes 17 bytes of the label, so 238 bytes of a name are left in a field that keeps 255.
std::string Morph(const std::string& shortName) { return "\x03(i:MIMG_BULLET1)" + shortName; }

/// As many bytes as asked for, none of them a grouping's.
Bytes Filler(std::size_t length) {
    // Neighbouring bytes differ, so a shifted or partly overwritten copy does not compare equal. A
    // length of 28 gives the alphabet followed by "ab".
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>('a' + i % 26);
    return bytes;
}

// Counts the entries directly in the folder, subfolders included, so a draft left behind by a save
// raises the number. The empty braces become the end iterator.
std::ptrdiff_t FilesIn(const std::string& folder) {
    return std::distance(std::filesystem::directory_iterator{PathFromHost(folder)}, {});
}

#ifndef _WIN32
/// Takes from this thread, while it lives, the rights that let a superuser past the modes and owners of files, so that
/// a test run as root meets the refusals that any other user meets.
class WithoutRightsOverFiles {
public:
    // Clears the rights from the effective set alone. They stay in the permitted set, and that is
    // what lets the destructor raise them again.
    WithoutRightsOverFiles() {
        EXPECT_EQ(syscall(SYS_capget, &header_, saved_), 0);
        __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
        std::ranges::copy(saved_, reduced);
        for (const int right : {CAP_CHOWN, CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            // The rights are spread over 32-bit words: CAP_TO_INDEX picks the word and CAP_TO_MASK
            // the bit in it. CAP_FOWNER, number 3, is bit 3 of word 0.
            reduced[CAP_TO_INDEX(right)].effective &= ~CAP_TO_MASK(right);
        }
        EXPECT_EQ(syscall(SYS_capset, &header_, reduced), 0);
    }
    WithoutRightsOverFiles(const WithoutRightsOverFiles&) = delete;
    WithoutRightsOverFiles& operator=(const WithoutRightsOverFiles&) = delete;
    // Has to run on the thread that ran the constructor, because the rights belong to a thread and
    // not to the process.
    ~WithoutRightsOverFiles() { EXPECT_EQ(syscall(SYS_capset, &header_, saved_), 0); }

private:
    // Process 0 stands for the calling thread. The header is not const, since the system calls
    // take it by a pointer through which the kernel may write.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3]{};
};

/// While it lives, no write reaches a file past this many bytes from its start, as the system's file size limit has
/// it. Like a full disk or a quota, it stops a file from growing; unlike them, it also refuses to rewrite what a longer
/// file holds past that point.
class FileSizeLimit {
public:
    // A write that the limit refuses would otherwise end the process.
    explicit FileSizeLimit(rlim_t bytes) : signal_{std::signal(SIGXFSZ, SIG_IGN)} {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
        // Only the soft limit moves. A lowered hard limit could not be raised again without
        // special rights, and a soft limit above the hard one is refused, hence the minimum.
        // RLIM_INFINITY therefore comes out as the hard limit. Unlike the rights above, this limit
        // holds for the whole process.
        const rlimit limit{std::min(bytes, saved_.rlim_max), saved_.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        // The limit goes before the signal's old handling returns, so that no write in between can
        // meet both the limit and a signal that ends the process.
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &saved_), 0);
        std::signal(SIGXFSZ, signal_);
    }

private:
    void (*signal_)(int);
    rlimit saved_{};
};

/// A folder that no one without the rights over files may write to while this lives.
class LockedFolder {
public:
    explicit LockedFolder(std::filesystem::path folder) : folder_{std::move(folder)} {
        using enum std::filesystem::perms;
        // Without write permission on the folder, no entry can be created, renamed or removed in
        // it. Files already there can still be written to as far as their own modes allow, and the
        // in-place tests depend on that.
        std::filesystem::permissions(folder_, owner_write | group_write | others_write,
                                     std::filesystem::perm_options::remove);
    }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;
    ~LockedFolder() {
        // The owner's bit is enough for the test to make and remove files here again.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    }

private:
    std::filesystem::path folder_;
};
#endif

// A mixer whose panel is open from construction on. The panel and the tree are references, so the
// const methods can work the controls of a const OpenMixer too.
struct OpenMixer : Mixer {
    OpenMixer(std::string name, const Names& maps) : Mixer{std::move(name), maps} {}

    // The panel is found by its title, which carries the object's name, so mixers that are open
    // together are given objects of different names.
    HostPanel& Open() {
        OpenOptions();
        return OpenedPanel("Morph Mixer for " + item.name);
    }
    // One other EditControl comes before those of the rows: the value of row 0 is control 1.
    PanelControl& Value(int row) const { return panel.Control("EditControl", row + 1); }
    void Choose(Option option) const { panel.Control("CustomPopupControl").Set(option); }
    void Choose(Option option, const std::string& file) const {
        // The answer must be waiting before the option is set, because setting it runs the whole
        // action, file request included.
        OnNextFileRequest(file);
        Choose(option);
    }
#ifndef _WIN32
    /// Saves the grouping as a user with no rights beyond the modes and owners of files, whose writes reach no further
    /// into a file than `limit` bytes.
    void SaveAsAnyUser(const std::string& file, rlim_t limit = RLIM_INFINITY) const {
        // Both restrictions last until the choice has returned and end in reverse order. What the
        // test itself reads or writes afterwards has its full rights again.
        const WithoutRightsOverFiles user;
        const FileSizeLimit sizes{limit};
        Choose(SaveGrouping, file);
    }
#endif
    /// Saves the grouping where the user may not write to the file's folder.
    void SaveIntoLockedFolder(const std::string& file) const {
#ifdef _WIN32
        // Here a folder's attributes keep no one out, but the mixer makes its files through the host alone.
        LockedFolderFault().After(0);
        // The fault is armed for the first attempt and cancelled afterwards, so that it cannot
        // strike a later save.
        Choose(SaveGrouping, file);
        LockedFolderFault().Cancel();
#else
        // The mode alone would not stop a superuser, so the rights are dropped as well. They are
        // back by the time the folder is unlocked.
        const LockedFolder locked{PathFromHost(file).parent_path()};
        SaveAsAnyUser(file);
#endif
    }
    // The answer is queued first, since the dialog opens and is answered while the button is being
    // pressed. Returning true accepts the form. The name is captured by value, because the answer
    // is kept by the host beyond this statement.
    void PressAndName(const char* button, const std::string& name) const {
        OnNextDialog([name](FormPanel& form) {
            form.Set(0x8001, name);
            return true;
        });
        panel.Control(button).Press();
    }

    // Declaration order matters: Open needs the finished base with its item, and the tree is
    // looked up in the panel that Open returned.
    HostPanel& panel = Open();
    PanelControl& tree = panel.Control("TreeControl");
};

class MixerPanel : public HostTest {
protected:
    // With Face selected, row 0 is Face.Smile and row 1 is Face.Frown in every test that selects
    // nothing else first.
    MixerPanel() { mixer.tree.SelectNode("Face"); }

    // Looks the envelope up afresh at each call, and is null once the envelope has been removed.
    Envelope* Face(const char* channel) const { return mixer.Channel("Face", channel); }

    // A dot splits a name into group and short name: "Face.Smile" is channel Smile of group Face.
    // Blink has no dot, so it sits directly under the object and its channel is in "MorphGroup".
    OpenMixer mixer{"Box", {"Blink", "Face.Smile", "Face.Frown", "Arm.Up"}};
    HostPanel& panel = mixer.panel;
    PanelControl& tree = mixer.tree;
    TemporaryFolder folder;
};

TEST_F(MixerPanel, RowsFollowTheSelectionAndTheView) {
    EXPECT_THAT(tree.TreeRows(), ElementsAre("Box", "  Face", "    " + Morph("Smile"), "    " + Morph("Frown"), "  Arm",
                                             "    " + Morph("Up"), "  " + Morph("Blink")));
    EXPECT_THAT(panel.Texts(), ElementsAre("Face.Smile", "Face.Frown"));
    // Rows beyond the morphs in view exist as controls but are hidden, so they can be looked up
    // all the same.
    EXPECT_FALSE(panel.Control(kSlider, 2).IsVisible());
    EXPECT_TRUE(panel.Control("Delete Group").IsEnabled());

    // A selected morph brings up the rows of its group, but it is no group itself, so renaming is
    // off. The root can be renamed but not deleted.
    tree.SelectNode(Morph("Up"));
    EXPECT_THAT(panel.Texts(), ElementsAre("Arm.Up"));
    EXPECT_FALSE(panel.Control("Rename Group").IsEnabled());
    tree.SelectNode("");
    EXPECT_THAT(panel.Texts(), ElementsAre("Blink"));
    EXPECT_TRUE(panel.Control("Rename Group").IsEnabled());
    EXPECT_FALSE(panel.Control("Delete Group").IsEnabled());
    tree.SetExpanded("Arm", true);
    EXPECT_TRUE(tree.IsExpanded("Arm"));
    EXPECT_FALSE(tree.IsExpanded("Face"));

    // A second key is enough to make Frown active, even though its weight is 0 at both keys.
    Face("Frown")->SetKey(1, 0);
    mixer.Choose(AllAsOne);
    EXPECT_EQ(panel.Texts().size(), 4U);
    mixer.Choose(ActiveOnly);
    EXPECT_THAT(panel.Texts(), ElementsAre("Face.Frown"));
    const PanelControl& options = panel.Control("CustomPopupControl");
    // The popup falls back to its heading after each choice. Which view is on is shown by the
    // check mark in the list.
    EXPECT_EQ(options.integer, 0);
    EXPECT_THAT(options.Choices(),
                ElementsAre("Options", "  --File I/O--------------------------", "    Save Grouping Data",
                            "    Load Grouping Data", "    Save Blendform Mix", "    Load Blendform Mix",
                            "  --View Mode--------------------", "    Normal", "    Display all morphs as one group",
                            "\x03(i:MIMG_CHECKMARK) Display Active Morphs Only",
                            "  --Other-----------------------------", "    Set Slider Range"));
    // Choosing the checked view again goes back to Normal, not to the view that was on before it.
    // Only Blink of the selected root is left, where all as one would list four morphs.
    mixer.Choose(ActiveOnly);
    EXPECT_THAT(panel.Texts(), ElementsAre("Blink"));
}

TEST_F(MixerPanel, ScrollsResizesAndShortensNames) {
    Names maps = Numbered("m", 249);
    maps.emplace_back(60, 'w');
    const OpenMixer big{"Big", maps};
    PanelControl& scroll = big.panel.Control("VSlideControl");
    // There are 250 morphs and 11 rows fit at first, so the last position is 250 - 11 = 239. At a
    // height of 290 only 10 rows fit, which makes it 240 and hides slider 10.
    EXPECT_EQ(scroll.description.maximum, 239);
    big.panel.Resize(620, 290);
    EXPECT_EQ(scroll.description.maximum, 240);
    EXPECT_EQ(scroll.box, (PixelBox{601, 4, 15, 274}));
    EXPECT_EQ(big.panel.Control(kSlider, 9).box, (PixelBox{329, 256, 128, 19}));
    EXPECT_EQ(big.tree.box, (PixelBox{4, 0, 181, 180}));
    EXPECT_FALSE(big.panel.Control(kSlider, 10).IsVisible());

    scroll.Set(240);
    big.tree.SelectNode(Morph("m245"));
    EXPECT_EQ(scroll.integer, 240) << "a morph of the rows' group keeps them";
    EXPECT_EQ(big.panel.Texts().front(), "m240");
    // The last row shows map 240 + 9 = 249, the one named by sixty w's, cut down to the width of
    // its field.
    EXPECT_EQ(big.panel.Texts().back(), "wwwwwwwwwwwww ...");
    // Row 1 stands for map 240 + 1 while scrolled, so the key goes to m241, as weight 1 for 100
    // percent.
    big.panel.Control(kSlider, 1).Set(100);
    EXPECT_EQ(KeysOf(big.Channel("MorphGroup", "m241")), (Keys{{0, 1}}));
    big.panel.Resize(700, 300);
    EXPECT_EQ(scroll.integer, 0);
    EXPECT_EQ(big.panel.Control(kSlider, 1).integer, 0) << "the rows start again at m0";
    // This is the fixture's own panel, whose two rows leave nothing to scroll.
    EXPECT_FALSE(panel.Control("VSlideControl").IsVisible());
}

TEST_F(MixerPanel, SliderAndValueKeyTheWeightAndFollowTime) {
    // The time lies just off a frame. The key has to land on 2 exactly, or the comparison of key
    // times below fails.
    mixer.NewTime(2.0001);
    panel.Control(kSlider, 0).Set(50);
    EXPECT_EQ(mixer.Value(0).text, "50.00 %");
    EXPECT_EQ(KeysOf(Face("Smile")), (Keys{{0, 0}, {2, 0.5}}));

    // A typed value may pass the slider's maximum of 100: it is stored as 2.5. The texts after it
    // hold no usable number, "nan" included, and must leave that weight alone.
    mixer.Value(1).Set("250 %");
    for (const char* noNumber : {"", "much", "nan"}) mixer.Value(1).Set(noNumber);
    EXPECT_EQ(KeysOf(Face("Frown")), (Keys{{0, 0}, {2, 2.5}}));
    EXPECT_EQ(Snapshot{mixer.item.id}.data->Morphs[2].Weight, 2.5F);
    EXPECT_EQ(panel.Control(kKey, 1).integer, 1);

    // Halfway between the keys at 0 and 2 the weights are half as large: 0.5 gives 25 percent and
    // 2.5 gives 125. There is no key at this time, so the key button is off.
    mixer.NewTime(1);
    EXPECT_EQ(panel.Control(kSlider, 0).integer, 25);
    EXPECT_EQ(mixer.Value(1).text, "125.00 %");
    EXPECT_EQ(panel.Control(kKey, 1).integer, 0);
}

TEST_F(MixerPanel, KeyButtonActsOnOneMorphOrOnTheView) {
    Face("Smile")->SetKey(2, 1);
    mixer.NewTime(1);
    // A plain press keys only its own row, at the value the envelope has now: 0.5, halfway between
    // 0 and 1.
    panel.Control(kKey, 0).Press();
    EXPECT_EQ(KeysOf(Face("Smile")), (Keys{{0, 0}, {1, 0.5}, {2, 1}}));
    EXPECT_EQ(KeysOf(Face("Frown")), (Keys{{0, 0}}));

    // With Shift and Control the press keys every morph in view at 0, so Smile's 0.5 is replaced
    // and Frown gains a key. Arm is not in view and keeps its single key.
    panel.HoldKeys(kQualifierShift | kQualifierControl);
    panel.Control(kKey, 0).Press();
    EXPECT_EQ(KeysOf(Face("Smile")), (Keys{{0, 0}, {1, 0}, {2, 1}}));
    EXPECT_EQ(KeysOf(Face("Frown")), (Keys{{0, 0}, {1, 0}}));
    EXPECT_EQ(KeysOf(mixer.Channel("Arm", "Up")), (Keys{{0, 0}}));

    // Shift alone removes the keys at the current time from the whole view, so pressing row 1
    // clears row 0 as well.
    panel.HoldKeys(kQualifierShift);
    panel.Control(kKey, 1).Press();
    EXPECT_EQ(KeysOf(Face("Smile")), (Keys{{0, 0}, {2, 1}}));
    EXPECT_EQ(KeysOf(Face("Frown")), (Keys{{0, 0}}));
}

TEST_F(MixerPanel, ArrowsGoToTheNeighbouringKeys) {
    // Each key lies a billionth of a second short of its frame. Compared as raw times, the key of
    // frame 11 would count as earlier than the current time, and the left arrow would answer 11
    // where 10 is expected.
    for (const int frame : {10, 11, 40}) Face("Smile")->SetKey(frame / 30.0 - 1e-9, 1);
    mixer.NewTime(11 / 30.0);
    for (const int row : {0, 1}) {
        panel.Control(satchel::Icon<"MIMG_LEFTARROW">, row).Press();
        panel.Control(satchel::Icon<"MIMG_RIGHTARROW">, row).Press();
    }
    // Four presses give three commands: Frown has its only key at 0, so its right arrow has
    // nowhere to go.
    EXPECT_THAT(TakeCommands(), ElementsAre("GoToFrame 10.000000", "GoToFrame 40.000000", "GoToFrame 0.000000"));
}

TEST_F(MixerPanel, EnvelopeButtonOpensOrRemovesTheAnimation) {
    panel.Control(kSlider, 0).Set(50);
    panel.Control(kEnvelope, 0).Press();
    const Names commands = TakeCommands();
    ASSERT_THAT(commands,
                ElementsAre("GE_OpenWindow 1", testing::AllOf(StartsWith("GE_SetEnvID 0x"), testing::EndsWith(" 0"))));
    // The 12 characters skipped are the command's name and the blank after it. The hexadecimal
    // number that follows is the envelope's address, and reading it stops at the next blank.
    EXPECT_EQ(std::stoull(commands[1].substr(12), nullptr, 16), reinterpret_cast<std::uintptr_t>(Face("Smile")));

    // Shift turns the button into a removal: the envelope goes and the weight falls to 0. Setting
    // the slider to 0 then makes no envelope, but setting it to 25 has to move the point by 0.25
    // again.
    panel.HoldKeys(kQualifierShift);
    panel.Control(kEnvelope, 0).Press();
    EXPECT_EQ(panel.Control(kEnvelope, 0).integer, 0);
    EXPECT_THAT(mixer.PointAt(0), IsNear(Vec{}));
    panel.Control(kSlider, 0).Set(0);
    EXPECT_EQ(Face("Smile"), nullptr);
    panel.Control(kSlider, 0).Set(25);
    EXPECT_THAT(mixer.PointAt(0), IsNear(Vec{0.25, 0, 0}));
}

TEST_F(MixerPanel, EditsAndOnlyEditsAskForTheObjectToBeDeformedAgain) {
    const UpdateRequest update{"DisplacementHandler", mixer.Get()};
    const auto asked = [&] {
        const std::vector<UpdateRequest> requests = TakeUpdateRequests();
        // True if there were requests and each of them names this mixer. Without the first half,
        // no requests at all would pass, as 0 equals 0.
        return !requests.empty() && std::ranges::count(requests, update) == std::ssize(requests);
    };
    // Gives the arrows of row 1 somewhere to go. The requests made up to here are then thrown
    // away, so that the first look starts with none.
    Face("Frown")->SetKey(3, 1);
    TakeUpdateRequests();
    // These actions change what is shown, selected or grouped but no weight, so each must leave
    // the list of requests empty.
    const std::pair<std::string, std::function<void()>> looks[] = {
        {"Graph Editor", [&] { panel.Control("Graph Editor").Press(); }},
        {"envelope", [&] { panel.Control(kEnvelope, 1).Press(); }},
        {"arrows",
         [&] {
             panel.Control(satchel::Icon<"MIMG_LEFTARROW">, 1).Press();
             panel.Control(satchel::Icon<"MIMG_RIGHTARROW">, 1).Press();
         }},
        {"views",
         [&] {
             mixer.Choose(AllAsOne);
             // Back to Normal, or the edits further down would meet other morphs in rows 0 and 1.
             mixer.Choose(Normal);
         }},
        {"selection", [&] { tree.SelectNode(Morph("Frown")); }},
        {"drops", [&] {
             // Moving Frown to the front and then Smile puts both back in their first order, so
             // row 0 is Smile again for the edits.
             tree.MoveNode(Morph("Frown"), "Face", 0);
             tree.MoveNode(Morph("Smile"), "Face", 0);
         }}};
    for (const auto& [look, act] : looks) {
        act();
        EXPECT_THAT(TakeUpdateRequests(), IsEmpty()) << look;
    }
    // The order counts: the last edit removes Smile's envelope, which the part after this loop
    // needs, and lets go of Shift.
    const std::pair<std::string, std::function<void()>> edits[] = {
        {"slider", [&] { panel.Control(kSlider, 0).Set(50); }},
        {"value", [&] { mixer.Value(1).Set("30"); }},
        {"key", [&] { panel.Control(kKey, 0).Press(); }},
        {"reset", [&] { panel.Control("Reset Group").Press(); }},
        {"unanimated", [&] {
             panel.HoldKeys(kQualifierShift);
             panel.Control(kEnvelope, 0).Press();
             panel.HoldKeys(0);
         }}};
    for (const auto& [edit, act] : edits) {
        act();
        EXPECT_TRUE(asked()) << edit;
    }

    // Smile has no envelope now, and the host can make none.
    AllocationFault().After(0);
    panel.Control(kSlider, 0).Set(40);
    // Cancel tells whether the fault was still waiting. False proves that the slider did ask for
    // an envelope and was refused, so the weight of 0.4 below is held without one.
    EXPECT_FALSE(AllocationFault().Cancel()) << "the fault has struck";
    EXPECT_TRUE(asked());
    EXPECT_THAT(mixer.PointAt(0), IsNear(Vec{0.4, 0, 0}));
    AllocationFault().After(0);
    // The reset must reach a weight that has no envelope too, again while none can be made.
    panel.Control("Reset Group").Press();
    AllocationFault().Cancel();
    EXPECT_TRUE(asked());
    EXPECT_EQ(mixer.Value(0).text, "0.00 %");
    EXPECT_THAT(mixer.PointAt(0), IsNear(Vec{}));
}

TEST_F(MixerPanel, ResetGroupKeysTheViewAtZero) {
    Envelope* const up = mixer.Channel("Arm", "Up");
    up->SetKey(0, 1);
    Face("Smile")->SetKey(0, 1);
    mixer.NewTime(1);
    // Only the morphs in view are keyed, and at the current time: Smile keeps its key at 0 and
    // gains one at 1, while Up in Arm is left alone.
    panel.Control("Reset Group").Press();
    EXPECT_EQ(mixer.Value(0).text, "0.00 %");
    EXPECT_EQ(KeysOf(Face("Smile")), (Keys{{0, 1}, {1, 0}}));
    EXPECT_EQ(KeysOf(up), (Keys{{0, 1}}));

    // Now the view spans all groups but holds only active morphs. Up counts, as its one key is not
    // 0; Blink, with a single key of 0, does not and gets no new key.
    mixer.Choose(ActiveOnly);
    panel.Control("Reset Group").Press();
    EXPECT_EQ(KeysOf(up), (Keys{{0, 1}, {1, 0}}));
    EXPECT_EQ(KeysOf(mixer.Channel("MorphGroup", "Blink")), (Keys{{0, 0}}));
}

TEST_F(MixerPanel, GraphEditorGetsTheViewAndOnlyAHarmlessFilter) {
    // The command carries only the lower 32 bits of the group's address.
    const auto group = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(FindGroup({"Box", "Face"})));
    // A filter is sent only if the command stays within 255 bytes: 20 up to the opening quote, 234
    // of filter and the closing quote make exactly 255, so 235 is one too many. A quote or a line
    // break would break up the command's argument.
    const std::pair<std::string, bool> filters[] = {{"Sm*", true},    {std::string(234, 'a'), true},  {"", false},
                                                    {"a\" b", false}, {std::string(235, 'a'), false}, {"a\nb", false},
                                                    {"*.*", false}};
    for (const auto& [filter, sent] : filters) {
        panel.Control("Filter : ").Set(filter);
        panel.Control("Graph Editor").Press();
        Names expected{"GE_OpenWindow 1", "GE_ClearBin", "GE_SetGroup " + std::to_string(group)};
        if (sent) expected.push_back("GE_FilterSelection \"" + filter + '"');
        EXPECT_EQ(TakeCommands(), expected);
    }
    // Up has its channel in Arm, so naming Face's channel group does not cover it. Its envelope is
    // added by its ID as the fourth command.
    tree.MoveNode(Morph("Up"), "Face", 2);
    panel.Control("Graph Editor").Press();
    EXPECT_THAT(TakeCommands().at(3), testing::AllOf(StartsWith("GE_SetEnvID 0x"), testing::EndsWith(" 1")));
}

TEST_F(MixerPanel, SliderRangeReachesEveryRowTheSceneAndACopy) {
    // The first round confirms the form. The second enters another minimum but cancels, so the
    // range must stay as the first one set it.
    for (const bool confirm : {true, false}) {
        OnNextDialog([confirm](FormPanel& form) {
            form.Set(0x8002, confirm ? -50 : 0);
            form.Set(0x8003, 150.5);
            return confirm;
        });
        mixer.Choose(SliderRange);
        EXPECT_EQ(panel.Control(kSlider, 199).description.minimum, -50);
        // The sliders work in whole numbers and drop the half, while the scene data checked below
        // keeps 150.5. Row 199 is hidden, which shows that the range reaches more than the visible
        // rows.
        EXPECT_EQ(panel.Control(kSlider, 199).description.maximum, 150);
    }
    Mixer loaded{"Loaded", {}};
    Mixer copy{"Copy", {}};
    // The range goes through saved bytes into one mixer, and from that one by copying into
    // another.
    loaded.Load(mixer.Save().bytes);
    copy.CopyFrom(loaded);
    EXPECT_THAT(copy.Save().outline, StartsWith("'NEW' f-50 f150.5"));
}

TEST_F(MixerPanel, FormsThatCannotBeMadeCountAsUnchangedAnswers) {
    tree.SelectNode("Arm");
    const std::function<void()> asks[] = {[&] { panel.Control("New Group").Press(); },
                                          [&] { panel.Control("Rename Group").Press(); },
                                          [&] { mixer.Choose(SliderRange); }};
    for (const auto& act : asks) {
        AllocationFault().After(0);
        act();
        EXPECT_FALSE(AllocationFault().Cancel()) << "the form was refused";
    }
    // The refused form counts as accepted with its first answer, so New Group still adds a row
    // under Arm. Rename and the slider range, answered the same way, change nothing.
    EXPECT_THAT(tree.TreeRows(), ElementsAre("Box", "  Face", "    " + Morph("Smile"), "    " + Morph("Frown"), "  Arm",
                                             "    ", "    " + Morph("Up"), "  " + Morph("Blink")));
    EXPECT_EQ(panel.Control(kSlider, 0).description.minimum, -100);
    EXPECT_EQ(panel.Control(kSlider, 0).description.maximum, 100);
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(MixerPanel, GroupEditsKeepTheSelectionOnItsRecord) {
    tree.SelectNode(Morph("Smile"));
    mixer.PressAndName("New Group", "Lips");
    panel.Control("New Group").Press();
    tree.MoveNode(Morph("Frown"), "Lips", 0);
    // Neither of these two drops takes effect: Smile is still in Face and Up still in Arm in the
    // paths below.
    tree.MoveNode(Morph("Smile"), "", 1);
    tree.MoveNode(Morph("Up"), Morph("Smile"), 0);
    // Lips was made inside Face, so this drop would close a ring of parents, and the next would
    // make Face its own parent. Each is refused with its own message.
    tree.MoveNode("Face", "Lips", 0);
    tree.MoveNode("Face", "Face", 0);
    EXPECT_THAT(TakeMessages(), ElementsAre("Move Group Error! / Groups can not be moved under their own children!",
                                            "Move Group Error! / Groups can not be nested within themselves!"));
    EXPECT_THAT(panel.Texts(), ElementsAre("Face.Smile"));

    tree.SelectNode("Face");
    // Puts Arm ahead of Face while Face is selected. A selection kept by position would now rename
    // the wrong group.
    tree.MoveNode("Arm", "Box", 0);
    mixer.PressAndName("Rename Group", "Head");
    EXPECT_THAT(Snapshot{mixer.item.id}.Paths(),
                UnorderedElementsAre("Box/Blink", "Box/Head/Face.Smile", "Box/Head/Lips/Face.Frown", "Box/Arm/Arm.Up"));

    // Deleting a group hands its morphs to the parent and moves the selection there. Here that is
    // the object's own group, which cannot be deleted.
    panel.Control("Delete Group").Press();
    EXPECT_THAT(panel.Texts(), ElementsAre("Blink", "Face.Smile"));
    EXPECT_FALSE(panel.Control("Delete Group").IsEnabled());

    tree.SelectNode("Arm");
    mixer.ChangeIDs({});
    panel.Close();
    EXPECT_THAT(mixer.Open().Texts(), ElementsAre("Arm.Up")) << "though the rebuild made it the third group";
}

TEST_F(MixerPanel, EditedGroupsSurviveSceneDataAndTheGroupingFile) {
    // The ü takes two bytes, so "Mündung" has 8, and 247 more fill the 255 that the field keeps.
    // The rest of the 300 is cut off.
    mixer.PressAndName("New Group", "Mündung" + std::string(300, 'x'));
    const std::string name = "Mündung" + std::string(247, 'x');
    tree.MoveNode(Morph("Up"), name, 0);
    tree.MoveNode(name, "", 1);
    const Names paths = Snapshot{mixer.item.id}.Paths();
    const Bytes scene = mixer.Save().bytes;
    // The name given here lacks the ending that the file gets: it is loaded below with ".txt"
    // added.
    mixer.Choose(SaveGrouping, folder / "grüppe.b");

    mixer.ChangeIDs({});
    // Guards the test itself: if the rebuild had not undone the edits, loading the file would
    // prove nothing.
    ASSERT_NE(Snapshot{mixer.item.id}.Paths(), paths);
    mixer.Choose(LoadGrouping, folder / "grüppe.b.txt");
    EXPECT_EQ(Snapshot{mixer.item.id}.Paths(), paths);
    EXPECT_THAT(TakeFileRequests(), ElementsAre("Save: Save Morph Groups", "Load: Load Morph Groups"));

    // The first mixer goes before a second is put on the same object and loaded. Saving that one
    // must give the same bytes, so nothing is lost on the way in or out.
    mixer.Destroy();
    Mixer loaded{mixer.item};
    loaded.Load(scene);
    EXPECT_EQ(Snapshot{mixer.item.id}.Paths(), paths);
    EXPECT_EQ(loaded.Save().bytes, scene);
}

TEST_F(MixerPanel, AGroupingFileThatHoldsTheBytesOfTheFieldsFindsEveryMorphAndIsSavedAgainAsItWas) {
    using namespace long_names;
    OpenMixer named{kObject, {kMap, kGroupedMap}};
    // After the first line comes the count of groups, each with its name and its parent's index,
    // -1 for none. Then comes the count of morphs, each with short name, full name and group
    // index. Counting from 0, index 2 is Long and 1 is G.
    const auto grouping = [](const std::string& map) {
        return "100\n3\n" + kObjectField + "\n-1\nG\n0\nLong\n0\n2\n" + kMapShortName + '\n' + map + "\n2\n" +
               kGroupedShortName + '\n' + kGroupedMap + "\n1\n";
    };
    const std::string earlier = grouping(kMapField);
    const struct {
        std::string text;
        const char* what;
    } cases[] = {{earlier, "as a mixer saved it"}, {grouping(kMap), "with a whole name, as a peer may write it"}};
    for (const auto& [text, what] : cases) {
        // Undoes the grouping loaded in the round before, so that each text has to prove itself.
        named.ChangeIDs({});
        const std::string file = folder / "earlier.txt";
        WriteBytes(PathFromHost(file), Bytes(text.begin(), text.end()));
        named.Choose(LoadGrouping, file);
        EXPECT_THAT(TakeMessages(), IsEmpty()) << what;
        EXPECT_THAT(Snapshot{named.item.id}.Paths(),
                    ElementsAre(kObjectField + "/Long/" + kMapField, kObjectField + "/G/" + kGroupedMap))
            << what;

        named.Choose(SaveGrouping, folder / "again.txt");
        std::optional<Bytes> saved = ReadBytes(PathFromHost(folder / "again.txt"));
        ASSERT_TRUE(saved) << what;
        // Line ends may carry a carriage return, which the expected text leaves out.
        std::erase(*saved, '\r');
        EXPECT_EQ(*saved, Bytes(earlier.begin(), earlier.end())) << what;
    }
}

TEST_F(MixerPanel, AGroupNamedInThePanelKeepsTheBytesOfItsField) {
    const auto groupNames = [&] {
        const Snapshot snapshot{mixer.item.id};
        Names names;
        for (int i = 0; i < snapshot.data->GroupCount; ++i) names.emplace_back(snapshot.data->Groups[i].Name);
        return names;
    };
    const std::string e = "\xC3\xA9";
    // 254 letters and the first byte of the two-byte é fill the 255 bytes. The cut goes through
    // the character and does not drop it whole.
    mixer.PressAndName("New Group", std::string(254, 'n') + e + 'x');
    EXPECT_THAT(groupNames(), Contains(std::string(254, 'n') + "\xC3"));
    mixer.PressAndName("Rename Group", std::string(254, 'r') + e + 'x');
    EXPECT_THAT(groupNames(), Contains(std::string(254, 'r') + "\xC3"));
}

TEST_F(MixerPanel, AnimationFileHoldsTheView) {
    const OpenMixer other{"Other", {"Arm.Up", "Face.Smile"}};
    Face("Smile")->SetKey(0, 1);
    mixer.Channel("Arm", "Up")->SetKey(0, 2);
    // Clears both weights of the other mixer before loading, so the sum tells what the file
    // carried: 1 for Smile, 2 for Up, 3 for both.
    const auto transferred = [&] {
        for (const Envelope* envelope : {other.Channel("Face", "Smile"), other.Channel("Arm", "Up")}) {
            envelope->keys.at(0)->value = 0;
        }
        mixer.Choose(SaveMix, folder / "mix.txt");
        other.Choose(LoadMix, folder / "mix.txt");
        return other.Channel("Face", "Smile")->ValueAt(0) + other.Channel("Arm", "Up")->ValueAt(0);
    };
    EXPECT_EQ(transferred(), 1);
    // The object's own node takes in the groups below it, so both weights are carried.
    tree.SelectNode("Box");
    EXPECT_EQ(transferred(), 3);
    tree.SelectNode("Arm");
    // With only active morphs in view, the selected Arm no longer narrows the file: Smile in Face
    // is carried as well.
    mixer.Choose(ActiveOnly);
    EXPECT_EQ(transferred(), 3);
}

TEST_F(MixerPanel, FailedFileOperationsSaySoAndChangeNothing) {
    const std::string cannotOpen = "Can not Open requested file for for Reading / Aborting Load";
    const Bytes before = mixer.Save().bytes;
    for (const Option option : {SaveGrouping, LoadGrouping, SaveMix, LoadMix}) {
        // Without a file the request goes unanswered and the action ends silently. Only the second
        // choice, in a folder that does not exist, gives a message, so there are four and not
        // eight.
        mixer.Choose(option);
        mixer.Choose(option, folder / "missing/file.txt");
    }
    EXPECT_THAT(TakeMessages(), ElementsAre(kCannotSave, cannotOpen, kCannotSave, cannotOpen));

    // Announces two groups but ends after the first one's name and parent, so the load fails
    // partway and must change nothing.
    const Bytes cutShort{'9', '\n', '2', '\n', 'A', '\n', '-', '1', '\n'};
    const std::string file = folder / "old.txt";
    WriteBytes(PathFromHost(file), cutShort);
    mixer.Choose(LoadGrouping, file);
    FullDiskFault().After(0);
    mixer.Choose(SaveGrouping, file);
    EXPECT_THAT(TakeMessages(), ElementsAre("Error Reading File / Aborting Load", kCannotSave));
    // A save that fails on a full disk must leave the earlier file byte for byte.
    EXPECT_EQ(ReadBytes(PathFromHost(file)), cutShort);
    EXPECT_EQ(mixer.Save().bytes, before);

    mixer.Choose(SaveGrouping, file);
    EXPECT_NE(ReadBytes(PathFromHost(file)), cutShort);
    // The one entry is the saved file, so neither the failed save nor the good one left a draft
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{PathFromHost(folder / "")}, {}), 1);

    FullDiskFault().After(0);
    mixer.Choose(SaveMix, folder / "mix.txt");
    EXPECT_THAT(TakeMessages(), ElementsAre(kCannotSave));
}

TEST_F(MixerPanel, SavingOverAGroupingFileKeepsItsModeAndOwner) {
    namespace fs = std::filesystem;
    using enum fs::perms;
    const std::string file = folder / "groups.txt";
    const fs::path path = PathFromHost(file);
    for (const fs::perms mode : {owner_read | owner_write, owner_read | owner_write | others_read,
                                 owner_read | owner_write | group_read | group_write}) {
        WriteBytes(path, {'x'});
        fs::permissions(path, mode);
        // Read back instead of taken from the loop, since a platform may not hold every bit it was
        // asked to set.
        const fs::perms before = fs::status(path).permissions();
        mixer.Choose(SaveGrouping, file);
        EXPECT_EQ(fs::status(path).permissions(), before);
        EXPECT_NE(ReadBytes(path), Bytes{'x'});
    }
#ifndef _WIN32
    const Bytes saved = ReadBytes(path).value();
    const auto expectOwner = [&path] {
        struct stat status {};
        // Leaves the lambda if the call fails, so that no owner is read from a status that was not
        // filled in.
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, 4321U);
        EXPECT_EQ(status.st_gid, 4322U);
    };
    // Only a superuser can give a file to someone else.
    if (chown(path.c_str(), 4321, 4322) == 0) {
        mixer.Choose(SaveGrouping, file);
        expectOwner();

        // Any other user can write to it, but can give no draft to its owner, so it is written over in place.
        const fs::perms shared = owner_read | owner_write | group_read | group_write | others_read | others_write;
        fs::permissions(path, shared);
        // Twice the length of the new text, so a save that writes in place without cutting the
        // file would leave filler at its end.
        WriteBytes(path, Filler(saved.size() * 2));
        mixer.SaveAsAnyUser(file);
        expectOwner();
        EXPECT_EQ(fs::status(path).permissions(), shared);
        EXPECT_EQ(ReadBytes(path), saved);
    }
#endif
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(MixerPanel, NoOneWhomAGroupingFileKeepsOutReadsWhatIsSavedOverIt) {
#ifdef _WIN32
    GTEST_SKIP() << "Here a file's mode does not say who else may read it";
#endif
    namespace fs = std::filesystem;
    using enum fs::perms;
    const std::string file = folder / "groups.txt";
    const fs::path path = PathFromHost(file);
    const struct {
        fs::perms mode;
        bool readable;
    } cases[] = {{owner_read | owner_write, false},
                 {owner_read | owner_write | group_read, false},
                 {owner_read | owner_write | group_read | others_read, true}};
    for (const auto& [mode, readable] : cases) {
        WriteBytes(path, {'x'});
        fs::permissions(path, mode);
        mixer.Choose(SaveGrouping, file);
        const Bytes saved = ReadBytes(path).value();
        const std::string text{saved.begin(), saved.end()};
        // The saved text may be overheard, and then just once, only if others may read the file
        // being replaced. A save that shows it for a moment under a wider mode fails the first two
        // cases.
        EXPECT_EQ(std::ranges::count(Overheard(), text), readable ? 1 : 0) << static_cast<int>(mode);
    }
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(MixerPanel, GroupingFileIsWrittenOverInPlaceWhereItsFolderTakesNoNewFile) {
    const std::string elsewhere = folder / "elsewhere.txt";
    mixer.Choose(SaveGrouping, elsewhere);
    // Written where nothing stands in the way, this is the text expected from the saves below.
    const Bytes saved = ReadBytes(PathFromHost(elsewhere)).value();
    const std::string locked = folder / "locked";
    const std::string file = folder / "locked/groups.txt";
    std::filesystem::create_directory(PathFromHost(locked));
    // Shorter, so that the file must grow, and longer, so that it must be cut.
    for (const std::size_t length : {std::size_t{1}, saved.size() * 2}) {
        WriteBytes(PathFromHost(file), Filler(length));
        mixer.SaveIntoLockedFolder(file);
        EXPECT_THAT(TakeMessages(), IsEmpty());
        EXPECT_EQ(ReadBytes(PathFromHost(file)), saved) << length;
        EXPECT_EQ(FilesIn(locked), 1);
    }

    // There is no file here to write over and none can be made, so the save has to fail and leave
    // the folder as it was.
    mixer.SaveIntoLockedFolder(folder / "locked/new.txt");
    EXPECT_THAT(TakeMessages(), ElementsAre(kCannotSave));
    EXPECT_EQ(FilesIn(locked), 1);
}

TEST_F(MixerPanel, GroupingFileThatCannotBeWrittenOverInPlaceKeepsItsText) {
#ifdef _WIN32
    GTEST_SKIP() << "Here no limit on the size of a file can be set";
#else
    namespace fs = std::filesystem;
    using enum fs::perms;
    mixer.Choose(SaveGrouping, folder / "elsewhere.txt");
    const std::size_t saved = ReadBytes(PathFromHost(folder / "elsewhere.txt")).value().size();
    constexpr rlim_t kLimit = 8;
    // More than 16 bytes ensures that the second length below is still shorter than the new text,
    // so that save has to grow its file past the limit.
    ASSERT_GT(saved, kLimit * 2);

    fs::create_directory(PathFromHost(folder / "locked"));
    fs::create_directory(PathFromHost(folder / "open"));
    const struct {
        std::string file;
        /// Else in a folder that takes no new file.
        bool ofAnotherUser;
    } places[] = {{folder / "locked/groups.txt", false}, {folder / "open/groups.txt", true}};
    // The new text reaches past the end of the first and within the limit, past the end of the second and beyond it,
    // and only within the third.
    for (const std::size_t length : {kLimit / 2, kLimit * 2, saved * 2}) {
        for (const auto& [file, ofAnotherUser] : places) {
            const fs::path path = PathFromHost(file);
            const Bytes old = Filler(length);
            WriteBytes(path, old);
            // Optional, because only one of the two places needs its folder locked.
            std::optional<LockedFolder> locked;
            if (!ofAnotherUser) {
                locked.emplace(path.parent_path());
            } else if (chown(path.c_str(), 4321, 4322) == 0) {
                // Writable by all, but no draft can take its owner. Only a superuser can make such a file.
                fs::permissions(path, owner_read | owner_write | group_read | group_write | others_read | others_write);
            } else {
                // Without the right to give files away this place cannot be set up, so it is
                // passed over.
                continue;
            }
            mixer.SaveAsAnyUser(file, kLimit);
            locked.reset();
            EXPECT_THAT(TakeMessages(), ElementsAre(kCannotSave)) << file << ' ' << length;
            // The length counts as well as the text: of the 4 old bytes, a save could reach 8
            // before the limit stops it, and must not leave the file that long.
            EXPECT_EQ(ReadBytes(path), old) << file << ' ' << length;
            EXPECT_EQ(FilesIn(PathToHost(path.parent_path())), 1) << file << ' ' << length;
        }
    }
#endif
}

TEST_F(MixerPanel, FollowsAndAnnouncesTheWindowState) {
    TopicRecorder recorder{kWindowStateTopic};
    // The fixture has already opened the panel, so this only brings it to the front.
    mixer.Open();
    EXPECT_EQ(panel.Integer(PanelTag::ToFront), 1);
    SendTopic(kWindowStateTopic, 0);
    EXPECT_FALSE(panel.isOpen);
    SendTopic(kWindowStateTopic, 1);
    EXPECT_TRUE(panel.isOpen);
    // Closed by the user and not by the topic, so the next message to show windows must not bring
    // it back. Opening it by hand does, and gives the same panel.
    panel.Close();
    SendTopic(kWindowStateTopic, 1);
    EXPECT_FALSE(panel.isOpen) << "the user closed it";
    EXPECT_EQ(&mixer.Open(), &panel);
    mixer.Destroy();

    std::string announced;
    for (const auto& [code, data] : recorder.Take()) {
        // The sends above pass a code and name no window, so only what the mixer announces is
        // counted. The code picks the digit, 0 for closed and 1 for open.
        if (data && static_cast<const char*>(data) == std::string_view{"QZ8_MorphMixer"}) announced += "01"[code];
    }
    // Recording began after the first opening, so it starts with a 0: hidden, shown, closed by the
    // user, opened again, destroyed.
    EXPECT_EQ(announced, "01010");
}

TEST(MixerPanelServices, WorksWithWhatTheHostHas) {
    {
        const TestHost host{{.withheld = {PanelServices::kName}}};
        // With no panels to open, the mixer answers null, while a panel that fails while being
        // built gives an answer that is not null, as the end of this test checks.
        EXPECT_EQ(Mixer("Box", {"a"}).OpenOptions(), nullptr);
    }
    const TestHost host{{.withheld = {InfoMessages::kName, CommandInterface::kName, InstanceUpdate::kName,
                                      FileRequester::kName, SceneInfo::kName}}};
    for (const Names& maps : {Names{}, Names{"a"}}) {
        const OpenMixer mixer{maps.empty() ? "Plain" : "Box", maps};
        // Runs over every position, headings included, so that choosing an entry without an action
        // is tried too.
        for (int option = 0; option <= SliderRange; ++option) mixer.Choose(static_cast<Option>(option));
        // The loop went through the other views, so the buttons below start from the normal one.
        mixer.Choose(Normal);
        mixer.PressAndName("New Group", "G");
        for (PanelControl* control : mixer.panel.controls) {
            // Asked just before each press, since one button can turn others on or off.
            if (control->IsEnabled()) control->Press();
        }
        EXPECT_EQ(mixer.tree.TreeRows().size(), maps.empty() ? 0U : 3U);
    }

    // A plain Mixer, because OpenMixer would look for the panel that cannot be finished here.
    const Mixer mixer{"Refused", {"a"}};
    // Lets 20 allocations through, so the refusal comes while the panel is being built. What was
    // made by then must be gone again, with no panel left.
    AllocationFault().After(20);
    EXPECT_NE(mixer.OpenOptions(), nullptr);
    EXPECT_THAT(Panels(), IsEmpty());
}

}  // namespace
}  // namespace standin
