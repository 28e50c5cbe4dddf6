#pragma once

#include <span>
#include <string>

#include "host/audio.h"

namespace standin {

/// False in a host that was built without libsndfile, which can neither read nor write a sound file.
bool CanReadSound();

/// Writes a FLAC file when the path ends with ".flac", else a WAV file. The samples of several channels are
/// interleaved. Answers whether that succeeded.
bool WriteSound(const std::string& path, int sampleRate, std::span<const std::int16_t> samples, int channels = 1);

}  // namespace standin
