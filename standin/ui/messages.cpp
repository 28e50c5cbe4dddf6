#include "standin/ui/messages.h"

#include <utility>

#include "host/messages.h"
#include "standin/core/host.h"
#include "standin/core/log.h"
#include "standin/core/services.h"
#include "standin/ui/display.h"

namespace standin {
namespace {

PerHost<Log<>> messages;

template <class... Lines>
void Show(Lines... lines) {
    ShowMessage({lines...});
}

constexpr InfoMessages kInfoMessages{.info = Show, .error = Show, .titled = Show};

const Offer infoMessages{kInfoMessages};
const Offer firstInfoMessages{InfoMessages::kFirstName, Needs::Nothing, [] { return &kInfoMessages; }};

}  // namespace

void ShowMessage(std::initializer_list<const char*> lines) {
    std::string message;
    for (const char* line : lines) {
        if (line && *line) message += (message.empty() ? "" : " / ") + Shown(line);
    }
    messages->Add(std::move(message));
}

std::vector<std::string> TakeMessages() { return messages->Take(); }

}  // namespace standin
