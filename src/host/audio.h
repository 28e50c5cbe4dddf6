#pragma once

#include "host/types.h"

struct QZAudioWaveform;

enum class WaveformProperty : std::int32_t { SampleRate = 1, SampleCount = 3 };

struct WaveFormat {
    static constexpr std::uint16_t kPCM = 1;

    std::uint16_t tag;
    std::uint16_t channels;
    std::uint32_t sampleRate;
    std::uint32_t bytesPerSecond;
    std::uint16_t blockAlign;  ///< The bytes of one sample of every channel.
    std::uint16_t bitsPerSample;
};
static_assert(sizeof(WaveFormat) == 16);

// [main thread]
extern "C" {

QZAudioWaveform* QZAudioWaveformCreate(const void* owner);
void QZAudioWaveformDestroy(QZAudioWaveform*);
/// Answers whether the file is a sound that can be read.
bool QZAudioWaveformReadFile(QZAudioWaveform*, const char* path);
/// Samples are counted per channel.
std::int64_t QZAudioWaveformGet(QZAudioWaveform*, WaveformProperty);
/// Decodes the sound into `format`, and answers whether that filled all `bytes` of `samples`.
bool QZAudioWaveformGetWAVE(QZAudioWaveform*, const WaveFormat* format, void* samples, std::uint32_t bytes);
}
