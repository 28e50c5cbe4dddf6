/*
 * Fixes the section of the text lookup, so that callers name only the key.
 */
#pragma once

#include "support/text.h"

namespace satchel::noisefilter {

template <FixedText Key>
constexpr const char* Text = Localised<Key, "[ImageFilter]NoiseReduction">;

}  // namespace satchel::noisefilter
