#pragma once

#include "host/types.h"

extern "C" {

/// In pixels, as the text shows once its keys are translated. [main thread]
float DispTextWidth(const char* text);
/// How many bytes of a plain text fit the width. [main thread]
std::int32_t DispTextNForWidth(const char* text, float width);
/// The colour at an index of the interface's palette, as 0xRRGGBB. [any thread]
std::uint32_t DispTrueColor(std::int32_t index);
}
