/*
 * Declares saving and loading of an audio channel's settings, which must agree on block order.
 */
#pragma once

#include "audiochannel/instance.h"
#include "host/blocks.h"

namespace satchel::audiochannel {

void AudioSave(const AudioChannelInstance* audio, const HostSaveState* channel);
void AudioLoad(AudioChannelInstance* audio, const HostLoadState* channel);

}  // namespace satchel::audiochannel
