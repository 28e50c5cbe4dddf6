#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/plugin.h"

namespace standin {

struct RegisteredServer {
    std::string serverClass;
    std::string name;
    std::optional<std::string> userName;
    ServerActivateFunc activate;
};

/// In the order of their first registration.
const std::vector<RegisteredServer>& Servers();

/// One line for each call that registered, tagged or removed a server, reset the configuration, or started or stopped
/// the colour picker, such as "add Global MatUpdGF". The lines are then forgotten.
std::vector<std::string> TakeRegistrationLog();

/// Calls a server's activation. Answers nothing when there is no such server.
std::optional<ActivateResult> Activate(std::string_view serverClass, std::string_view name, std::int32_t version,
                                       void* record);

struct UpdateRequest {
    std::string serverClass;
    void* instance;

    friend bool operator==(const UpdateRequest&, const UpdateRequest&) = default;
};

/// The calls of "Instance Update" so far, which are then forgotten.
std::vector<UpdateRequest> TakeUpdateRequests();

}  // namespace standin
