#pragma once

#include "morphmixer/instance.h"

namespace satchel::morphmixer {

/// Each asks the user for the file, and tells the user of a failure.
void SaveGroupingFile(const MorphMixerInstance& mixer);
void LoadGroupingFile(MorphMixerInstance& mixer);
void SaveAnimationFile(const MorphMixerInstance& mixer);
void LoadAnimationFile(MorphMixerInstance& mixer);

}  // namespace satchel::morphmixer
