#pragma once

#include <string>

#include "host/display.h"

namespace standin {

/// A text as the user reads it. This host has no translations, so a localisation key shows as the key itself. Icons
/// and other codes stay as they are, and null shows as nothing.
std::string Shown(const char* text);

/// Every character of this host's font is this wide, and an icon twice that.
inline constexpr int kCharacterWidth = 6;

}  // namespace standin
