/*
 * Hands text keys to `Localised` with one fixed second argument.
 */
#pragma once

#include "support/text.h"

namespace satchel::physicalsky {

template <FixedText Key>
constexpr const char* Text = Localised<Key, "ArHosekSunSky">;

}  // namespace satchel::physicalsky
