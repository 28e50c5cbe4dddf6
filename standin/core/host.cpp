/*
 * Runs the life of the one host in a process. Services enrol their PerHost objects during static
 * initialisation; constructing a host creates the state of each, and Close takes it down in stages
 * and answers the violations gathered on the way.
 */
#include "standin/core/host.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "standin/core/ledger.h"
#include "standin/core/platform.h"

namespace standin {
namespace {

std::optional<HostOptions> currentOptions;

// A static inside a function, so that PerHost objects in other source files can enrol whatever the
// order of static initialisation.
std::vector<PerHostBase*>& States() {
    static std::vector<PerHostBase*> states;
    return states;
}

}  // namespace

PerHostBase::PerHostBase() { States().push_back(this); }

Host::Host(HostOptions options) {
    if (currentOptions) throw std::logic_error{"A process has one host at a time"};
    currentOptions = std::move(options);
    OpenLedger();
    for (PerHostBase* state : States()) state->Create();
}

Host::~Host() { Close(); }

void Host::LoadModule(const std::filesystem::path& file) { module_ = OpenLibrary(file); }

Host::AnyFunction Host::FindExport(const char* name) const { return module_ ? FindSymbol(module_, name) : nullptr; }

void Host::StartModule() {
    Export<void()>("SatchelStartup")();
    started_ = true;
}

void Host::StopModule() {
    Export<void()>("SatchelShutdown")();
    started_ = false;
}

void Host::UnloadModule() {
    if (!module_) return;
    for (PerHostBase* state : States()) state->BeforeUnload();
    if (started_) StopModule();
    CloseLibrary(std::exchange(module_, nullptr));
}

std::vector<std::string> Host::Close() {
    // A second call, such as the destructor's after an explicit Close, does nothing and answers an
    // empty list.
    if (std::exchange(closed_, true)) return {};
    for (PerHostBase* state : States()) state->CloseScene();
    UnloadModule();
    for (PerHostBase* state : States()) state->Audit();
    // Closed after the audits, so that what they report is in the list, and before the services
    // lose their state.
    std::vector<std::string> violations = CloseLedger();
    for (PerHostBase* state : States()) state->Destroy();
    currentOptions.reset();
    return violations;
}

// Throws std::bad_optional_access when there is no host.
HostOptions& Options() { return currentOptions.value(); }

}  // namespace standin
