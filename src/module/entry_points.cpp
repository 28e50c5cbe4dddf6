/*
 * Registers the module's servers with the host at start-up and removes the numbered ones at
 * shut-down. One table, `kStartup`, drives both directions: registration walks it from top to
 * bottom and runs the plain steps where they stand between the servers, while removal goes by the
 * number in each row. The two exported functions at the end are the way in, and they share
 * `ModuleStartFlag`, so that a shut-down does something only after a start-up. What the plain
 * steps set up is not undone through the table but by calls in `SatchelShutdown`.
 */
#include <variant>

#include "audiochannel/audiochannel.h"
#include "contentmanager/contentmanager.h"
#include "host/material_update.h"
#include "host/morph_mixer_functions.h"
#include "host/spatial_query.h"
#include "instancer/instancer.h"
#include "matupdate/matupdate.h"
#include "module/reset_config.h"
#include "morphmixer/morphmixer.h"
#include "nodalmotion/nodalmotion.h"
#include "noisefilter/noisefilter.h"
#include "physicalsky/physicalsky.h"
#include "raycast/raycast.h"
#include "spatialquery/spatialquery.h"
#include "spindletree/spindletree.h"
#include "support/callback.h"
#include "support/text.h"
#include "tonemap/tonemap.h"

namespace satchel {
namespace {

struct Server {
    // Class and name together identify a server when it is removed. Neither is enough alone: the
    // two `ResetConfig` rows differ only in class, and the two spatial query services only in
    // name.
    const char* serverClass;
    const char* name;
    // May be null, as in the `MatUpdFunctions` row, and is handed to the host as it is.
    const char* userName;
    ServerActivateFunc activate;
    int removal;  ///< Its place in the order of shut-down, from 1, or `kStays`.
};

/// Shut-down leaves the server registered.
constexpr int kStays = 0;

using Step = void (*)();

// The key is joined at compile time, so `UserName<"Tonemap">` looks up "[SERVER_USERNAME]Tonemap".
// The result must stay a constant expression, because `kStartup` is `constexpr`.
template <FixedText Name>
constexpr const char* UserName = Localised<Join(FixedText{"[SERVER_USERNAME]"}, Name), "satchel">;

/// What start-up does, in the order that the host sees.
// clang-format off
constexpr std::variant<Server, Step> kStartup[] = {
    contentmanager::ConManStartup,
    Server{CommandSequence::kClass, spindletree::kServerName, UserName<"SpindleTree">,
           Callback<spindletree::SpindleTreeActivate>, 1},
    Server{ChannelHandler::kClass, audiochannel::kServerName, UserName<"QZ_AudioChannel">,
           Callback<audiochannel::AudioChannelActivate>, 2},
    Server{ChannelHandler::kInterfaceClass, audiochannel::kServerName, UserName<"QZ_AudioChannel">,
           Callback<audiochannel::AudioChannelInterfaceActivate>, 3},
    Server{DisplacementHandler::kClass, morphmixer::kServerName, UserName<"QZ_MorphMixer">,
           Callback<morphmixer::MorphMixerActivate>, 5},
    Server{DisplacementHandler::kInterfaceClass, morphmixer::kServerName, UserName<"QZ_MorphMixer">,
           Callback<morphmixer::MorphMixerInterfaceActivate>, 6},
    noisefilter::RegisterNoiseFilterService,
    Server{GlobalServiceRecord::kClass, MorphMixerFunctions::kName, MorphMixerFunctions::kName,
           Callback<morphmixer::MorphMixerFunctionsActivate>, kStays},
    Server{GlobalServiceRecord::kClass, MatUpdFunctions::kName, nullptr,
           Callback<matupdate::MatUpdGFActivate>, 7},
    Server{GlobalServiceRecord::kClass, QZSpatialQueryFuncs::kName, QZSpatialQueryFuncs::kName,
           Callback<spatialquery::SpatialQueryServiceActivate>, 8},
    Server{GlobalServiceRecord::kClass, QZSpatialQueryFuncs::kFirstName, QZSpatialQueryFuncs::kFirstName,
           Callback<spatialquery::SpatialQueryServiceActivate>, 9},
    Server{MasterHandler::kClass, spatialquery::kMasterName, spatialquery::kMasterName,
           Callback<spatialquery::SpqMasterActivate>, kStays},
    Server{InstancerHandler::kClass, instancer::kServerName, UserName<"InstanceGenerator">,
           Callback<instancer::InstancerActivate>, 10},
    Server{InstancerHandler::kInterfaceClass, instancer::kServerName, UserName<"InstanceGenerator">,
           Callback<instancer::InstancerInterfaceActivate>, 11},
    Server{NodeHandler::kClass, raycast::kServerName, UserName<"RayCastG">,
           Callback<raycast::RayCastNodeActivate>, 4},
    Server{NodeHandler::kInterfaceClass, raycast::kServerName, UserName<"RayCastG">,
           Callback<raycast::RayCastNodeInterfaceActivate>, kStays},
    ColorPickerStartup,
    raycast::AddServerTags,
    Server{ItemMotionHandler::kClass, nodalmotion::kServerName, UserName<"NodalMotion">,
           Callback<nodalmotion::NodalMotionActivate>, 12},
    Server{ItemMotionHandler::kInterfaceClass, nodalmotion::kServerName, UserName<"NodalMotion">,
           Callback<nodalmotion::NodalMotionInterfaceActivate>, 13},
    Server{EnvironmentHandler::kClass, physicalsky::kServerName, UserName<"Physical Sky (Hosek-Wilkie)">,
           Callback<physicalsky::PhysicalSkyActivate>, 14},
    Server{EnvironmentHandler::kInterfaceClass, physicalsky::kServerName, UserName<"Physical Sky (Hosek-Wilkie)">,
           Callback<physicalsky::PhysicalSkyInterfaceActivate>, 15},
    Server{PixelFilterHandler::kClass, tonemap::kServerName, UserName<"Tonemap">,
           Callback<tonemap::TonemapActivate>, 16},
    Server{PixelFilterHandler::kInterfaceClass, tonemap::kServerName, UserName<"Tonemap">,
           Callback<tonemap::TonemapInterfaceActivate>, 17},
    Server{StageGeneric::kClass, "ResetConfig", UserName<"Reset Config">,
           Callback<ResetConfigActivate>, kStays},
    Server{CommandSequence::kClass, "ResetConfig", UserName<"Reset Config">,
           Callback<ResetConfigCommandActivate>, kStays},
};
// clang-format on

constexpr int kLastRemoval = 17;

// One record made from empty braces, which describes no server. The servers themselves belong in
// `kStartup`.
constexpr ServerRecord kServerRecords[] = {{}};

// 1 from the start of `SatchelStartup` until `SatchelShutdown`, otherwise 0. It is a plain `int`
// without a lock, so the two functions must not run at the same time.
int ModuleStartFlag = 0;

void RegisterServers() {
    for (const auto& row : kStartup) {
        // `get_if` gives null for a row that holds a `Step`, which is how the two kinds of row are
        // told apart.
        if (const Server* server = std::get_if<Server>(&row)) {
            HostAddBuiltIn(server->serverClass, server->name, server->userName, server->activate);
        } else {
            std::get<Step>(row)();
        }
    }
    HostAddBuiltInFromServerRecords(kServerRecords);
}

// Makes one pass over the table for each place, so the order of removal need not be that of
// registration. The `raycast::kServerName` row with place 4, for example, stands below the
// instancer's rows with 10 and 11 but is removed before them. A place above `kLastRemoval` is
// never reached, so that constant has to grow with the highest number in the table.
void RemoveServers() {
    // Counting starts at 1, so rows with `kStays`, which is 0, never match.
    for (int place = 1; place <= kLastRemoval; ++place) {
        for (const auto& row : kStartup) {
            const Server* server = std::get_if<Server>(&row);
            if (server && server->removal == place) HostRemServer(server->serverClass, server->name);
        }
    }
}

}  // namespace

extern "C" SATCHEL_EXPORT void SatchelStartup() {
    if (ModuleStartFlag != 0) return;
    // Set before anything is registered, so a call that arrives during registration returns at
    // once.
    ModuleStartFlag = 1;
    RegisterServers();
}

extern "C" SATCHEL_EXPORT void SatchelShutdown() {
    if (ModuleStartFlag == 0) return;
    // Cleared so that a later `SatchelStartup` registers everything again.
    ModuleStartFlag = 0;
    RemoveServers();
    // Steps in the table carry no removal number, so their counterparts are called by name here,
    // after the numbered servers are gone.
    ColorPickerShutdown();
    contentmanager::ConManShutdown();
    noisefilter::RemoveNoiseFilterService();
}

}  // namespace satchel
