#pragma once

#include <string>

#include "host/plugin.h"

namespace satchel::spindletree {

/// Both answer an empty text when the user cancels or the host has no forms.
std::string AskSpindleName(HostGlobalFunc lookup, const char* title, const std::string& current);
std::string AskWeightMap(HostGlobalFunc lookup, const std::string& current);

}  // namespace satchel::spindletree
