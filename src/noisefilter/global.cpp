/*
 * Publishes the noise filter to other plug-ins as a host Global made of function tables, and owns
 * the one service behind them. Most table entries go through `OnService`, which forwards to
 * whatever service exists at the moment of the call, so the constant tables stay usable while the
 * service is replaced or removed. An exported function beside them reports the render camera's
 * limited region.
 */
#include <memory>
#include <new>

#include "module/shared_host_globals.h"
#include "noisefilter/noisefilter.h"
#include "noisefilter/service.h"
#include "support/callback.h"

namespace satchel::noisefilter {
namespace {

std::unique_ptr<NoiseFilterService> service;

/// A slot of the tables. A caller may have kept its table beyond shut-down.
template <auto Member, class... Arguments>
void OnService(Arguments... arguments) {
    // The pointer is read at each call, so a table handed out before `RecreateService` reaches the
    // new service afterwards. Without a service the call does nothing.
    if (service) ((*service).*Member)(arguments...);
}

/// When this throws, the old service stays.
void RecreateService() { service = std::make_unique<NoiseFilterService>(HostGetGlobal()); }

constexpr QZNoisefilterSettingsFuncs kSettingsFuncs{
    .setTime = Callback<OnService<&NoiseFilterService::SetTime, double>>,
    .storeBuffer = Callback<OnService<&NoiseFilterService::StoreBuffer, const char*, HostImage*>>,
    .setEye = Callback<OnService<&NoiseFilterService::SetEye, StereoEye>>,
    .loadSettings = Callback<OnService<&NoiseFilterService::LoadSettings, const HostLoadState*>>,
    .saveSettings = Callback<OnService<&NoiseFilterService::SaveSettings, const HostSaveState*>>};

// `settings` and `recreateService` bypass `OnService`, so they work even while there is no
// service.
constexpr QZNoisefilterFuncs kFuncs{
    .settings = [] { return &kSettingsFuncs; },
    .openPanel = Callback<OnService<&NoiseFilterService::OpenPanel>>,
    .filterImage = Callback<OnService<&NoiseFilterService::FilterImage, const char*, HostImage*>>,
    .filterRegion = Callback<OnService<&NoiseFilterService::FilterRegion, const char*, HostImage*, int, int, int, int>>,
    .resetService = Callback<OnService<&NoiseFilterService::Reset>>,
    .preparePreview = Callback<OnService<&NoiseFilterService::PreparePreview>>,
    .recreateService = Callback<RecreateService>};

ActivateResult NoiseFilterActivate(std::int32_t version, HostGlobalFunc, GlobalServiceRecord* record) {
    if (version != GlobalServiceRecord::kVersion) return ActivateResult::WrongVersion;
    // Decided anew at each activation. The answer is `Ready` either way, so a missing service
    // shows only as a null table.
    record->table = service ? &kFuncs : nullptr;
    return ActivateResult::Ready;
}

}  // namespace

void RegisterNoiseFilterService() {
    HostAddBuiltIn(GlobalServiceRecord::kClass, QZNoisefilterFuncs::kName, QZNoisefilterFuncs::kName,
                   Callback<NoiseFilterActivate>);
    // Comes before the service is made, because the noise filter's code, its panel for one, reads
    // these shared globals.
    AcquireSharedHostGlobals(HostGetGlobal());
    try {
        // Only a failed allocation is absorbed here; other exceptions go on to the caller.
        RecreateService();
    } catch (const std::bad_alloc&) {
        service.reset();
    }
}

void RemoveNoiseFilterService() {
    // The server goes first, so no activation can hand out the table once the service is gone.
    HostRemServer(GlobalServiceRecord::kClass, QZNoisefilterFuncs::kName);
    service.reset();
}

// Hands out the region's elements in the order 0, 2, 1, 3: an array of {10, 20, 30, 40} gives a =
// 10, b = 30, c = 20 and d = 40. On false the arguments keep their values.
extern "C" SATCHEL_EXPORT bool get_limited_region(int& a, int& b, int& c, int& d) {
    const auto* const cameras = Lookup<CameraInfo>(HostFindGlobal);
    const auto* const scene = Lookup<SceneInfo>(HostFindGlobal);
    if (!cameras || !scene || (cameras->flags(scene->renderCamera(0)) & CameraInfo::kLimitedRegion) == 0) return false;
    a = scene->limitedRegion[0];
    b = scene->limitedRegion[2];
    c = scene->limitedRegion[1];
    d = scene->limitedRegion[3];
    return true;
}

}  // namespace satchel::noisefilter
