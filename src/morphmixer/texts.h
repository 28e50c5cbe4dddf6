/*
 * Binds the shared text lookup to the mixer's own "morphmixer" texts.
 */
#pragma once

#include "support/text.h"

namespace satchel::morphmixer {

template <FixedText Key>
constexpr const char* Text = Localised<Key, "morphmixer">;

}  // namespace satchel::morphmixer
