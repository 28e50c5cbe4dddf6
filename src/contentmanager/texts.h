/*
 * Binds the localised texts to this module, so that callers name only the key.
 */
#pragma once

#include "support/text.h"

namespace satchel::contentmanager {

template <FixedText Key>
constexpr const char* Text = Localised<Key, "contentmanager">;

}  // namespace satchel::contentmanager
