/*
 * Shortens `Localised` for this namespace by fixing its second argument to "audiochannel".
 */
#pragma once

#include "support/text.h"

namespace satchel::audiochannel {

template <FixedText Key>
constexpr const char* Text = Localised<Key, "audiochannel">;

}  // namespace satchel::audiochannel
