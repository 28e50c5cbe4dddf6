#pragma once

#include <string>
#include <vector>

#include "standin/core/ledger.h"

namespace standin {

/// A static object that gives a command word its meaning. Other commands succeed and do nothing.
class Command {
public:
    /// `run` gets what follows the word and one blank, and answers whether it succeeded.
    Command(const char* word, bool (*run)(const std::string& argument));
};

/// Runs a command line as the user would. The scene's listeners hear of it first.
bool RunCommand(const std::string& line);

/// The command lines so far, which are then forgotten.
std::vector<std::string> TakeCommands();

/// Strikes at a command, which then fails without effect.
Fault& CommandFault();

}  // namespace standin
