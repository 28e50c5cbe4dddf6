/*
 * Keeps an instance's sound in step with its name. A changed name drops the old sound, and the
 * file is then read through the host and decoded to 16-bit mono. Where reading or decoding fails,
 * the sound stays empty, which evaluates as silence.
 */
#include "audiochannel/instance.h"

#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "audiochannel/services.h"
#include "host/audio.h"
#include "host/channel.h"
#include "support/owned.h"
#include "support/text.h"

namespace satchel::audiochannel {
namespace {

constexpr std::uint16_t kSampleSize = sizeof(std::int16_t);

/// Whether the host's 32-bit byte counts can express that many samples.
constexpr bool FitsByteCount(std::int64_t samples) {
    // The limit is 4294967295 / 2 = 2147483647 samples. Zero and negative counts fail too.
    return samples > 0 && samples <= std::numeric_limits<std::uint32_t>::max() / kSampleSize;
}

constexpr WaveFormat MonoFormat(std::uint32_t sampleRate) {
    return {.tag = WaveFormat::kPCM,
            .channels = 1,
            .sampleRate = sampleRate,
            .bytesPerSecond = kSampleSize * sampleRate,
            .blockAlign = kSampleSize,
            .bitsPerSample = 8 * kSampleSize};
}

Sound Decode(QZAudioWaveform* waveform) {
    const std::int64_t count = QZAudioWaveformGet(waveform, WaveformProperty::SampleCount);
    const std::int64_t rate = QZAudioWaveformGet(waveform, WaveformProperty::SampleRate);
    // The rate takes the same test because the format states it in bytes: 44100 samples a second
    // become 88200.
    if (!FitsByteCount(count) || !FitsByteCount(rate)) return {};

    Sound sound{std::vector<std::int16_t>(count), static_cast<std::uint32_t>(rate)};
    const WaveFormat format = MonoFormat(sound.sampleRate);
    const auto bytes = static_cast<std::uint32_t>(count * kSampleSize);
    if (!QZAudioWaveformGetWAVE(waveform, &format, sound.samples.data(), bytes)) return {};
    return sound;
}

Sound LoadSound(const AudioChannelInstance& audio) {
    const Owned<QZAudioWaveform> waveform{QZAudioWaveformCreate(&audio), QZAudioWaveformDestroy};
    if (!waveform || !QZAudioWaveformReadFile(waveform.Get(), audio.name.c_str())) return {};
    try {
        return Decode(waveform.Get());
    } catch (const std::bad_alloc&) {
        // A sound that memory cannot hold must not fail the scene that names it.
        return {};
    }
}

}  // namespace

void AudioChannelInstance::SetName(std::string_view path) {
    // Compared after the cut, so an overlong path that is cut to the present name keeps its sound.
    if (std::string cut = CutToField(path, kTextSize); cut != name) {
        name = std::move(cut);
        sound = {};
    }
    // Also reached when the name is unchanged, so setting it again retries a load that failed.
    if (sound.samples.empty() && !name.empty()) sound = LoadSound(*this);
}

void AudioChannelInstance::RequestUpdate() {
    if (services.instanceUpdate) services.instanceUpdate(ChannelHandler::kClass, this);
}

}  // namespace satchel::audiochannel
