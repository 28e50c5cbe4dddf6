/*
 * Answers lookups of services by name. Offer objects fill a table of the host's own services, and
 * Acquire consults it after the system ID and the withheld names. A name that is not in the table
 * is tried as a Global server, which is activated to fill in a record. Giving a service back only
 * adds its name to a log.
 */
#include "standin/core/services.h"

#include <map>
#include <string_view>

#include "standin/core/host.h"
#include "standin/core/log.h"
#include "standin/core/servers.h"

namespace standin {
namespace {

struct Service {
    Needs needs;
    std::function<const void*()> provide;
};

std::map<std::string_view, Service>& Services() {
    // A local static is built at its first use, so offers in other source files can register
    // during static initialisation in whatever order they run. The keys are views, so the names
    // must outlive the table.
    static std::map<std::string_view, Service> services;
    return services;
}

PerHost<Log<>> givenBack;

bool Satisfies(HostKind kind, Needs needs) {
    switch (kind) {
        case HostKind::Stage: return true;
        case HostKind::Modelling: return needs != Needs::Scene;
        case HostKind::RenderNode: return needs != Needs::Interface;
        // Other kinds get no service of the table, not even one that needs nothing.
        default: return false;
    }
}

const void* Acquire(const char* name) {
    const std::string_view key = name;
    constexpr std::uint32_t kSerialNumber = 0x1234;
    // The answer is a number in the form of a pointer, the host kind combined with the serial
    // number, and must not be dereferenced.
    if (key == kSystemID) return reinterpret_cast<void*>(static_cast<std::uintptr_t>(Options().kind) | kSerialNumber);
    if (Options().withheld.contains(key)) return nullptr;

    if (const auto found = Services().find(key); found != Services().end()) {
        // A service that the host kind lacks ends the search here, and no server of the same name
        // is tried.
        return Satisfies(Options().kind, found->second.needs) ? found->second.provide() : nullptr;
    }
    GlobalServiceRecord record{.name = name};
    const auto result = Activate(GlobalServiceRecord::kClass, name, GlobalServiceRecord::kVersion, &record);
    // An unknown server gives an empty result, which does not equal Ready, so it yields null too.
    return result == ActivateResult::Ready ? record.table : nullptr;
}

}  // namespace

Offer::Offer(const char* name, Needs needs, std::function<const void*()> provide) {
    // For a name offered twice, emplace keeps the first.
    Services().emplace(name, Service{needs, std::move(provide)});
}

std::vector<std::string> ServiceNames() {
    std::vector<std::string> names;
    for (const auto& [name, service] : Services()) names.emplace_back(name);
    return names;
}

std::vector<std::string> TakeServicesGivenBack() { return givenBack->Take(); }

}  // namespace standin

HostGlobalFunc HostGetGlobal() { return HostFindGlobal; }

void* HostFindGlobal(const char* name, UseMode mode) {
    if (mode == UseMode::Acquire) return const_cast<void*>(standin::Acquire(name));
    standin::givenBack->Add(name);
    return nullptr;
}
