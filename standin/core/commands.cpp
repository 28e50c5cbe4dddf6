/*
 * Runs command lines. Each is recorded, announced to the scene's listeners and then looked up by
 * its first word among the handlers that static Command objects have registered. An arranged
 * failure stops a line after it is recorded, before listeners hear of it.
 */
#include "standin/core/commands.h"

#include <map>

#include "host/scene.h"
#include "standin/core/host.h"
#include "standin/core/log.h"
#include "standin/core/services.h"
#include "standin/core/topics.h"

namespace standin {
namespace {

// Built on first use, because Command objects in other source files may register before the
// statics here are initialised.
auto& Meanings() {
    static std::map<std::string, bool (*)(const std::string&)> meanings;
    return meanings;
}

PerHost<Log<>> history;
PerHost<Fault> fault;

const Offer commandInterface =
    Offer::Function<CommandInterface>([](const char* line) -> std::int32_t { return RunCommand(line); }, Needs::Scene);

}  // namespace

Command::Command(const char* word, bool (*run)(const std::string&)) { Meanings().emplace(word, run); }

bool RunCommand(const std::string& line) {
    history->Add(line);
    if (fault->Strikes()) return false;
    // Listeners get a writable copy, so nothing they change in it affects the parsing below.
    SendTopic(kMasterEventTopic, MasterEventCommand, std::string{line}.data());

    const auto blank = line.find(' ');
    const auto meaning = Meanings().find(line.substr(0, blank));
    // "Load a b" calls the handler of "Load" with "a b"; a line without a blank passes an empty
    // argument.
    return meaning == Meanings().end() || meaning->second(blank == std::string::npos ? "" : line.substr(blank + 1));
}

std::vector<std::string> TakeCommands() { return history->Take(); }

Fault& CommandFault() { return *fault; }

}  // namespace standin
