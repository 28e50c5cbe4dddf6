#pragma once

#include <functional>

#include "host/blocks.h"
#include "morphmixer/instance.h"
#include "morphmixer/morph_table.h"

namespace satchel::morphmixer {

void MorphMixerSave(const MorphMixerInstance* mixer, const HostSaveState* channel);
/// Regroups the morphs that the mixer has found on its object, and loads their keys.
void MorphMixerLoad(MorphMixerInstance* mixer, const HostLoadState* channel);

/// The end of the scene data, and the whole of an animation file. Saving answers whether the host saved every envelope.
bool SaveKeyedMorphs(const MorphTable& table, const std::function<bool(const MorphEntry&)>& isChosen,
                     const HostSaveState& channel);
void LoadKeyedMorphs(MorphMixerInstance& mixer, const HostLoadState& channel);

}  // namespace satchel::morphmixer
