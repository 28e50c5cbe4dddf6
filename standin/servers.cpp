#include "standin/servers.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "standin/host.h"
#include "standin/ledger.h"
#include "standin/services.h"

namespace standin {
namespace {

struct Registry {
    std::vector<RegisteredServer> servers;
    std::vector<std::string> log;
    std::vector<UpdateRequest> updates;

    auto Find(std::string_view serverClass, std::string_view name) {
        return std::ranges::find_if(
            servers, [&](const RegisteredServer& s) { return s.serverClass == serverClass && s.name == name; });
    }

    void Log(const char* verb, const char* serverClass, const char* name) {
        log.push_back(std::string{verb} + ' ' + serverClass + ' ' + name);
    }
};

PerHost<Registry> registry;

const Offer instanceUpdate = Offer::Function<InstanceUpdate>([](const char* serverClass, void* instance) {
    registry->updates.push_back({serverClass, instance});
});

}  // namespace

const std::vector<RegisteredServer>& Servers() { return registry->servers; }

std::vector<std::string> TakeRegistrationLog() { return std::exchange(registry->log, {}); }

std::optional<ActivateResult> Activate(std::string_view serverClass, std::string_view name, std::int32_t version,
                                       void* record) {
    const auto server = registry->Find(serverClass, name);
    if (server == registry->servers.end()) return std::nullopt;
    return server->activate(version, HostGetGlobal(), record, nullptr);
}

std::vector<UpdateRequest> TakeUpdateRequests() { return std::exchange(registry->updates, {}); }

}  // namespace standin

using standin::registry;

void HostAddBuiltIn(const char* serverClass, const char* name, const char* userName, ServerActivateFunc activate) {
    registry->Log("add", serverClass, name);
    auto server = registry->Find(serverClass, name);
    if (server == registry->servers.end()) server = registry->servers.emplace(server);
    *server = {serverClass, name, userName ? std::optional<std::string>{userName} : std::nullopt, activate};
}

void HostAddBuiltInFromServerRecords(const ServerRecord* record) {
    registry->log.emplace_back("add records");
    for (; record->serverClass; ++record) {
        HostAddBuiltIn(record->serverClass, record->name, record->userName, record->activate);
    }
}

void HostAddTag(const char* serverClass, const char* name, const char* text, std::uint32_t code) {
    std::ostringstream line;
    line << "tag " << serverClass << ' ' << name << ' ' << text << " 0x" << std::hex << code;
    registry->log.push_back(line.str());
}

void HostRemServer(const char* serverClass, const char* name) {
    registry->Log("remove", serverClass, name);
    const auto server = registry->Find(serverClass, name);
    if (server == registry->servers.end()) return standin::Violation(std::string{"removal of unknown server "} + name);
    registry->servers.erase(server);
}

ActivateResult ConfigReset(std::int32_t, HostGlobalFunc, void*, void*) {
    registry->log.emplace_back("reset configuration");
    return ActivateResult::Ready;
}

void ColorPickerStartup() { registry->log.emplace_back("start colour picker"); }

void ColorPickerShutdown() { registry->log.emplace_back("stop colour picker"); }
