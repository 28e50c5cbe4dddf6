#pragma once

#include "morphmixer/ui/panel.h"

namespace satchel::morphmixer {

std::int32_t OptionsItemCount();
/// The text lasts until the next call.
const char* OptionsItemName(MixerPanel* panel, std::int32_t index);
void OptionsSelected(MixerPanel& panel);

}  // namespace satchel::morphmixer
