#pragma once

#include "support/text.h"

namespace satchel::nodalmotion {

// Fixes the second argument of `Localised`, so that users name only the key.
template <FixedText Key>
constexpr const char* Text = Localised<Key, "satchel">;

}  // namespace satchel::nodalmotion
