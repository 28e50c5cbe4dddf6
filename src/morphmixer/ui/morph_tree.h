#pragma once

#include "host/panels.h"
#include "morphmixer/ui/panel.h"

namespace satchel::morphmixer {

/// Their data is the `MixerPanel`.
extern const TreeControlCallbacks kMixerTree;

/// Takes the selection from the tree, and has the rows show its group.
void MixerTreeSelect(MixerPanel& panel);

void NewGroupPressed(MixerPanel& panel);
void RenameGroupPressed(MixerPanel& panel);
void DeleteGroupPressed(MixerPanel& panel);

}  // namespace satchel::morphmixer
