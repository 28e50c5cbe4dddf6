#pragma once

#include <optional>
#include <string_view>

#include "morphmixer/morph_table.h"

namespace satchel::morphmixer {

/// The morphs of the layer that the item of that name shows, still without channels. Nothing when there is no such
/// layer, or no morph map in the whole scene.
std::optional<MorphTable> ReadMorphMaps(std::string_view itemName, std::int32_t groupCapacity);

}  // namespace satchel::morphmixer
