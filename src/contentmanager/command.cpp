/*
 * Registers the content manager as a host command and runs it. Startup also fills the shared
 * `services`, on which later runs rely. A run scans the scene into a context of its own, lets the
 * user adjust that context in the dialog and window, and then consolidates from it.
 */
#include "contentmanager/consolidate.h"
#include "contentmanager/contentmanager.h"
#include "contentmanager/context.h"
#include "contentmanager/dialogs.h"
#include "contentmanager/scan.h"
#include "contentmanager/services.h"
#include "contentmanager/texts.h"
#include "contentmanager/window.h"
#include "support/callback.h"

namespace satchel::contentmanager {
namespace {

int ConManStartCount = 0;

Services LookUpServices(HostGlobalFunc lookup) {
    const HostKind kind = LookupHostKind(lookup);
    Services found{};
    // In a host without a scene, `items` and `objects` stay null and `hasScene` stays false.
    if (HasScene(kind)) {
        found.items = Lookup<ItemInfo>(lookup);
        found.objects = Lookup<ObjectInfo>(lookup);
        found.hasScene = Lookup<SceneInfo>(lookup) != nullptr;
    }
    if (kind == HostKind::Stage) found.command = Lookup<CommandInterface>(lookup);
    found.images = Lookup<ImageList>(lookup);
    found.directory = Lookup<DirectoryInfo>(lookup);
    return found;
}

void RunContentManager() {
    ConManContext context;
    ScanScene(context);
    ContentWindow window{context};
    // Declining either the dialog or the window ends the run before ConsolidateContent is reached.
    if (!ContentOptionsDialog(context) || !window.Run()) return;
    window.ShowBusy(true);
    ConsolidateContent(context);
    window.ShowBusy(false);
}

ActivateResult ConManActivate(std::int32_t version) {
    if (version != StageGeneric::kVersion) return ActivateResult::WrongVersion;
    RunContentManager();
    return ActivateResult::Ready;
}

}  // namespace

void ConManStartup() {
    // The count is compared before it rises: the first call sees 0 and registers, a second sees 1
    // and returns.
    if (ConManStartCount++ != 0) return;
    HostAddBuiltIn(StageGeneric::kClass, "ConMan", Text<"[SERVER_USERNAME]ConMan">, Callback<ConManActivate>);
    services = LookUpServices(HostFindGlobal);
}

void ConManShutdown() { --ConManStartCount; }

}  // namespace satchel::contentmanager
