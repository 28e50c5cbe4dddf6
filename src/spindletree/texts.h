/*
 * Gives a literal interface text its localised form as a constant.
 */
#pragma once

#include "support/text.h"

namespace satchel::spindletree {

template <FixedText Key>
constexpr const char* Text = Localised<Key, "bonetree">;

}  // namespace satchel::spindletree
