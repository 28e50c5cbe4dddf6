/*
 * Compares the servers that the module registers with one table of expected rows. The table gives
 * class, name, user name, version and required services, and the tests use it to predict the
 * start-up log, the refusal of neighbouring versions and the refusal when a service is withheld.
 * Shutting down follows an order of its own and is checked against a separate list. Activation
 * goes through a helper that builds a blank record to suit the class of the server.
 */
#include <algorithm>

#include "standin/core/servers.h"
#include "standin/core/services.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

using testing::ElementsAreArray;

// Marks a server that accepts whatever version it is asked for. Its neighbours -1 and 1 are
// therefore expected to succeed in the version test.
constexpr std::int32_t kAnyVersion = 0;

struct Row {
    const char* serverClass;
    const char* name;
    // Empty where the server registers no user name at all, which differs from registering one
    // equal to its name.
    std::optional<std::string> userName;
    std::int32_t version;
    std::vector<std::string> required{};
};

// ConMan with the context contentmanager becomes (k:"[SERVER_USERNAME]ConMan" c:contentmanager)
// behind the control character. The hex escape ends at the bracket; a hex digit in that place
// would be drawn into it.
std::string Key(const std::string& name, const std::string& context = "satchel") {
    return "\x04(k:\"[SERVER_USERNAME]" + name + "\" c:" + context + ")";
}

// The order is that of registration. The start-up test compares the log with it line by line and
// the servers by index, so a new row has to go exactly where the module registers it.
const std::vector<Row> kRows = {
    {"StageGeneric", "ConMan", Key("ConMan", "contentmanager"), 6},
    {"CommandSequence", "SpindleTree", Key("SpindleTree"), 3},
    {"ChannelHandler", "QZ_AudioChannel", Key("QZ_AudioChannel"), 4, {"Info Messages", "Instance Update"}},
    {"ChannelInterface", "QZ_AudioChannel", Key("QZ_AudioChannel"), 4, {"Instance Update", "File Request 2"}},
    {"DisplacementHandler",
     "QZ_MorphMixer",
     Key("QZ_MorphMixer"),
     5,
     {"Scene Objects 8", "Animation Envelopes 3", "Channel Info 2", "QZ Item Info 8", "QZVParmFuncs 3"}},
    {"DisplacementInterface", "QZ_MorphMixer", Key("QZ_MorphMixer"), 4, {"QZXPanel 2"}},
    {"Global", "QZNoisefilter", "QZNoisefilter", 1},
    {"Global", "QZMorphMixerFunctions", "QZMorphMixerFunctions", 1},
    {"Global", "MatUpdGF", std::nullopt, kAnyVersion, {"QZ Image List 8", "Texture Functions 5"}},
    {"Global", "QZSpatialQueryService 2", "QZSpatialQueryService 2", 1},
    {"Global", "QZSpatialQueryService", "QZSpatialQueryService", 1},
    {"MasterHandler", ".spqmaster", ".spqmaster", 4},
    {"InstancerHandler",
     "InstanceGenerator",
     Key("InstanceGenerator"),
     1,
     {"QZVParmFuncs 3", "QZ Item Info 8", "QZ Object Info 13", "Instance Update"}},
    {"InstancerInterface", "InstanceGenerator", Key("InstanceGenerator"), 4, {"QZXPanel 2"}},
    {"NodeHandler", "RayCastG", Key("RayCastG"), 4, {"NodeInputFuncs 5", "NodeOutputFuncs 4", "NodeFuncs 2"}},
    {"NodeInterface", "RayCastG", Key("RayCastG"), 4},
    {"ItemMotionHandler", "NodalMotion", Key("NodalMotion"), 5, {"Instance Update"}},
    {"ItemMotionInterface", "NodalMotion", Key("NodalMotion"), 4},
    {"EnvironmentHandler", "ArHosekSunSky", Key("Physical Sky (Hosek-Wilkie)"), 5, {"QZColorSpace"}},
    {"EnvironmentInterface", "ArHosekSunSky", Key("Physical Sky (Hosek-Wilkie)"), 4},
    {"PixelFilterHandler", "Tonemap", Key("Tonemap"), 9},
    {"PixelFilterInterface", "Tonemap", Key("Tonemap"), 4},
    {"StageGeneric", "ResetConfig", Key("Reset Config"), 6},
    {"CommandSequence", "ResetConfig", Key("Reset Config"), 3},
};

/// Activates a server with a record that is large enough for every class.
std::optional<ActivateResult> ActivateBlank(const Row& row, std::int32_t version) {
    InstanceCallbacks instance{};
    ItemCallbacks item{};
    RenderCallbacks render{};
    // Entries that are not filled in below stay null, which is what interfaces and commands
    // receive. The callback structures live on this stack frame, so nothing that a handler puts
    // into them can be used after the return.
    const void* record[16]{};
    const std::string_view serverClass = row.serverClass;
    if (serverClass == "Global") {
        // A global service finds the requested name at the start of its record and returns its
        // table behind it.
        record[0] = row.name;
    } else if (serverClass.ends_with("Handler")) {
        record[0] = &instance;
        record[1] = &item;
        record[2] = &render;
    }
    return Activate(serverClass, row.name, version, record);
}

TEST(Registration, StartUpRegistersEveryServerInItsPlace) {
    std::vector<std::string> expected;
    for (const Row& row : kRows) {
        expected.push_back(std::string{"add "} + row.serverClass + ' ' + row.name);
        // The colour picker and the two tags are logged between this server and the next one, so
        // they are slotted in here and have no row.
        if (expected.back() == "add NodeInterface RayCastG") {
            expected.insert(expected.end(), {"start colour picker", "tag NodeHandler RayCastG Mesh 0x80000",
                                             "tag NodeHandler RayCastG RayTrace 0x70000"});
        }
    }
    expected.emplace_back("add records");

    const TestHost host;
    // Ends the test on a mismatch, since comparing user names by index would mean little if the
    // servers themselves differed.
    ASSERT_THAT(TakeRegistrationLog(), ElementsAreArray(expected));
    for (std::size_t i = 0; i < kRows.size(); ++i) EXPECT_EQ(Servers()[i].userName, kRows[i].userName);
}

TEST(Registration, ShutDownRemovesMostServersInItsOwnOrder) {
    TestHost host;
    // Drops the start-up entries, so that the log holds the removals alone.
    TakeRegistrationLog();
    host.StopModule();
    // 18 of the 24 rows are removed. ConMan, QZMorphMixerFunctions, .spqmaster, the RayCastG
    // interface and both ResetConfig servers do not appear.
    EXPECT_THAT(
        TakeRegistrationLog(),
        ElementsAreArray({"remove CommandSequence SpindleTree", "remove ChannelHandler QZ_AudioChannel",
                          "remove ChannelInterface QZ_AudioChannel", "remove NodeHandler RayCastG",
                          "remove DisplacementHandler QZ_MorphMixer", "remove DisplacementInterface QZ_MorphMixer",
                          "remove Global MatUpdGF", "remove Global QZSpatialQueryService 2",
                          "remove Global QZSpatialQueryService", "remove InstancerHandler InstanceGenerator",
                          "remove InstancerInterface InstanceGenerator", "remove ItemMotionHandler NodalMotion",
                          "remove ItemMotionInterface NodalMotion", "remove EnvironmentHandler ArHosekSunSky",
                          "remove EnvironmentInterface ArHosekSunSky", "remove PixelFilterHandler Tonemap",
                          "remove PixelFilterInterface Tonemap", "stop colour picker", "remove Global QZNoisefilter"}));
}

TEST(Activation, RefusesEveryOtherVersion) {
    const TestHost host;
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string{row.serverClass} + ' ' + row.name);
        // The Tonemap handler serves 9, for instance, so 8 and 10 must both be refused.
        const auto expected = row.version == kAnyVersion ? ActivateResult::Ready : ActivateResult::WrongVersion;
        EXPECT_EQ(ActivateBlank(row, row.version - 1), expected);
        EXPECT_EQ(ActivateBlank(row, row.version + 1), expected);
    }
}

// Commands run when they are activated, and interfaces need an instance: the robustness tests take those.
TEST(Activation, RefusesExactlyWhenARequiredServiceIsMissing) {
    for (const std::string& service : ServiceNames()) {
        const TestHost host{{.withheld = {service}}};
        for (const Row& row : kRows) {
            const bool required = std::ranges::count(row.required, service) != 0;
            const std::string_view serverClass = row.serverClass;
            // Where the service is required, an interface or command can be tried as well, because
            // it is refused before it runs. DisplacementInterface is thus activated in the round
            // without QZXPanel 2 and skipped in the others.
            if (!required && serverClass != "Global" && !serverClass.ends_with("Handler")) continue;
            EXPECT_EQ(ActivateBlank(row, row.version),
                      required ? ActivateResult::MissingService : ActivateResult::Ready)
                << serverClass << ' ' << row.name << " without " << service;
        }
    }
}

}  // namespace
}  // namespace standin
