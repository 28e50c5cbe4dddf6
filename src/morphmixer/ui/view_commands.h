#pragma once

#include <vector>

#include "morphmixer/instance.h"

namespace satchel::morphmixer {

inline constexpr const char* kNoFilter = "*.*";

/// The morphs on which the panel's commands act, in list order.
std::vector<std::int32_t> MorphsOfView(const MorphMixerInstance& mixer);

void ResetGroupPressed(MixerPanel& panel);
void GraphEditorPressed(MixerPanel& panel);

/// Opens the host's graph editor on that envelope alone.
void ShowInGraphEditor(Envelope* envelope);

}  // namespace satchel::morphmixer
