/*
 * Binds each text key to the "instancer" argument of Localised as a compile-time C string.
 */
#pragma once

#include "support/text.h"

namespace satchel::instancer {

template <FixedText Key>
constexpr const char* Text = Localised<Key, "instancer">;

}  // namespace satchel::instancer
