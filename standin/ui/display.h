#pragma once

#include <string>
#include <vector>

#include "host/display.h"

namespace standin {

/// A text as the user reads it. A localisation key shows as its translation in the host's options, or as the key
/// itself where it has none. Icons and other codes stay as they are, and null shows as nothing.
std::string Shown(const char* text);

/// The texts of a list that a plug-in counts and names.
std::vector<std::string> ShownList(std::int32_t (*count)(void* data),
                                   const char* (*name)(void* data, std::int32_t index), void* data);

/// Every character of this host's font is this wide, and an icon twice that.
inline constexpr int kCharacterWidth = 6;

}  // namespace standin
