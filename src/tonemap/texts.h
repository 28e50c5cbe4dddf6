/*
 * Fixes "tonemap" as the second argument of the localised texts named here by key.
 */
#pragma once

#include "support/text.h"

namespace satchel::tonemap {

template <FixedText Key>
constexpr const char* Text = Localised<Key, "tonemap">;

}  // namespace satchel::tonemap
