#pragma once

#include <string>
#include <vector>

namespace standin {

/// Shows the user a message of several lines, which may be null.
void ShowMessage(std::initializer_list<const char*> lines);

/// What the user was told so far, each message as its lines joined by " / ". The messages are then forgotten.
std::vector<std::string> TakeMessages();

}  // namespace standin
