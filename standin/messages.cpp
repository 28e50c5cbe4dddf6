/*
 * Collects shown messages in one list for each host until `TakeMessages` empties it; the info,
 * error and titled services all end in `ShowMessage`.
 */
#include "standin/messages.h"

#include <utility>

#include "host/messages.h"
#include "standin/display.h"
#include "standin/host.h"
#include "standin/services.h"

namespace standin {
namespace {

PerHost<std::vector<std::string>> messages;

template <class... Lines>
void Show(Lines... lines) {
    ShowMessage({lines...});
}

constexpr InfoMessages kInfoMessages{.info = Show, .error = Show, .titled = Show};

const Offer infoMessages{kInfoMessages};
const Offer firstInfoMessages{InfoMessages::kFirstName, Needs::Nothing, [] { return &kInfoMessages; }};

}  // namespace

void ShowMessage(std::initializer_list<const char*> lines) {
    std::string& message = messages->emplace_back();
    for (const char* line : lines) {
        // Null and empty lines add nothing, so "A", "" and "B" become "A / B". Without lines the
        // message stays empty but still counts.
        if (line && *line) message += (message.empty() ? "" : " / ") + Shown(line);
    }
}

std::vector<std::string> TakeMessages() { return std::exchange(*messages, {}); }

}  // namespace standin
