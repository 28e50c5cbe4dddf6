/*
 * Keeps the list of registered servers and logs what is done to it. Servers are added one by one
 * or from a table, found by class and name together, and activated on request with the host's
 * lookup function in hand. Separate logs hold the registration calls and the requests for an
 * instance update, until a test takes them.
 */
#include "standin/core/servers.h"

#include <algorithm>
#include <sstream>

#include "standin/core/host.h"
#include "standin/core/ledger.h"
#include "standin/core/log.h"
#include "standin/core/services.h"

namespace standin {
namespace {

struct Registry {
    std::vector<RegisteredServer> servers;

    auto Find(std::string_view serverClass, std::string_view name) {
        return std::ranges::find_if(
            servers, [&](const RegisteredServer& s) { return s.serverClass == serverClass && s.name == name; });
    }
};

PerHost<Registry> registry;
PerHost<Log<>> registrations;
PerHost<Log<UpdateRequest>> updates;

void Note(const char* verb, const char* serverClass, const char* name) {
    registrations->Add(std::string{verb} + ' ' + serverClass + ' ' + name);
}

// Being a static object, this makes the service known before any test asks for it. The lambda
// captures nothing, so it can serve as a plain function pointer.
const Offer instanceUpdate = Offer::Function<InstanceUpdate>([](const char* serverClass, void* instance) {
    updates->Add({serverClass, instance});
});

}  // namespace

const std::vector<RegisteredServer>& Servers() { return registry->servers; }

std::vector<std::string> TakeRegistrationLog() { return registrations->Take(); }

std::optional<ActivateResult> Activate(std::string_view serverClass, std::string_view name, std::int32_t version,
                                       void* record) {
    const auto server = registry->Find(serverClass, name);
    // An unknown server gives an empty optional, which differs from an activation that ran and
    // failed.
    if (server == registry->servers.end()) return std::nullopt;
    return server->activate(version, HostGetGlobal(), record, nullptr);
}

std::vector<UpdateRequest> TakeUpdateRequests() { return updates->Take(); }

}  // namespace standin

using namespace standin;

void HostAddBuiltIn(const char* serverClass, const char* name, const char* userName, ServerActivateFunc activate) {
    Note("add", serverClass, name);
    auto server = registry->Find(serverClass, name);
    // A new server goes to the end. The iterator must be taken from emplace, since growth
    // invalidates the old one.
    if (server == registry->servers.end()) server = registry->servers.emplace(server);
    *server = {serverClass, name, userName ? std::optional<std::string>{userName} : std::nullopt, activate};
}

void HostAddBuiltInFromServerRecords(const ServerRecord* record) {
    registrations->Add("add records");
    // The table ends at the first record whose class is null. Its log has "add records" and then
    // an "add" line for each record.
    for (; record->serverClass; ++record) {
        HostAddBuiltIn(record->serverClass, record->name, record->userName, record->activate);
    }
}

void HostAddTag(const char* serverClass, const char* name, const char* text, std::uint32_t code) {
    std::ostringstream line;
    // The code is written in lower-case hexadecimal without padding: 31 ends the line as "0x1f".
    line << "tag " << serverClass << ' ' << name << ' ' << text << " 0x" << std::hex << code;
    registrations->Add(line.str());
}

void HostRemServer(const char* serverClass, const char* name) {
    // The call is logged first, so the removal of an unknown server leaves a line as well as a
    // violation.
    Note("remove", serverClass, name);
    const auto server = registry->Find(serverClass, name);
    if (server == registry->servers.end()) return Violation(std::string{"removal of unknown server "} + name);
    registry->servers.erase(server);
}

ActivateResult ConfigReset(std::int32_t, HostGlobalFunc, void*, void*) {
    registrations->Add("reset configuration");
    return ActivateResult::Ready;
}

void ColorPickerStartup() { registrations->Add("start colour picker"); }

void ColorPickerShutdown() { registrations->Add("stop colour picker"); }
