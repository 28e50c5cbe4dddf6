/*
 * Finds the localised form of a fixed text under "raycastnode".
 */
#pragma once

#include "support/text.h"

namespace satchel::raycast {

template <FixedText Key>
constexpr const char* Text = Localised<Key, "raycastnode">;

}  // namespace satchel::raycast
