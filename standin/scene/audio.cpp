#include "standin/scene/audio.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "host/files.h"
#include "standin/core/ledger.h"
#include "standin/core/memory.h"

#ifdef STANDIN_HAS_SNDFILE
#include <sndfile.hh>
#endif

namespace standin {
namespace {

struct SoundInfo {
    std::int64_t sampleRate = 0;
    std::int64_t sampleCount = 0;
};

#ifdef STANDIN_HAS_SNDFILE

constexpr bool kHasSndfile = true;

/// libsndfile takes the name "-" for the standard input.
SndfileHandle Open(const std::string& path) { return SndfileHandle{path == "-" ? "./-" : path}; }

/// Believes the length that a file states only when its last sample can be read.
SoundInfo Inspect(const std::string& path) {
    SndfileHandle file = Open(path);
    if (file.error() != 0) return {};
    std::vector<float> last(file.channels());
    if (file.seek(file.frames() - 1, SEEK_SET) < 0 || file.readf(last.data(), 1) != 1) return {};
    return {file.samplerate(), file.frames()};
}

std::int16_t MixDown(std::span<const double> channels) {
    const double mean = std::accumulate(channels.begin(), channels.end(), 0.0) / static_cast<double>(channels.size());
    return static_cast<std::int16_t>(std::isnan(mean) ? 0 : std::clamp(std::round(mean * 32768), -32768.0, 32767.0));
}

bool Decode(const std::string& path, std::span<std::int16_t> samples) {
    constexpr std::size_t kChunk = 1024;
    SndfileHandle file = Open(path);
    if (file.error() != 0) return false;
    const std::size_t channels = file.channels();
    std::vector<double> chunk(kChunk * channels);
    while (!samples.empty()) {
        const sf_count_t got = file.readf(chunk.data(), static_cast<sf_count_t>(std::min(kChunk, samples.size())));
        if (got <= 0) return false;
        for (sf_count_t i = 0; i < got; ++i) samples[i] = MixDown(std::span{chunk}.subspan(i * channels, channels));
        samples = samples.subspan(got);
    }
    return true;
}

bool Encode(const std::string& path, int sampleRate, std::span<const std::int16_t> samples, int channels) {
    const int container = path.ends_with(".flac") ? SF_FORMAT_FLAC : SF_FORMAT_WAV;
    SndfileHandle file{path, SFM_WRITE, container | SF_FORMAT_PCM_16, channels, sampleRate};
    return file.error() == 0 && file.write(samples.data(), std::ssize(samples)) == std::ssize(samples);
}

#else

constexpr bool kHasSndfile = false;

SoundInfo Inspect(const std::string&) { return {}; }
bool Decode(const std::string&, std::span<std::int16_t>) { return false; }
bool Encode(const std::string&, int, std::span<const std::int16_t>, int) { return false; }

#endif

/// The one format that this host decodes into: 16-bit mono at the file's own rate.
bool IsServed(const WaveFormat& format, const SoundInfo& sound) {
    return format.tag == WaveFormat::kPCM && format.channels == 1 && format.sampleRate == sound.sampleRate &&
           format.bytesPerSecond == 2 * sound.sampleRate && format.blockAlign == 2 && format.bitsPerSample == 16;
}

}  // namespace

bool CanReadSound() { return kHasSndfile; }

bool WriteSound(const std::string& path, int sampleRate, std::span<const std::int16_t> samples, int channels) {
    return Encode(path, sampleRate, samples, channels);
}

}  // namespace standin

using namespace standin;

struct QZAudioWaveform : Tracked {
    static constexpr const char* kKind = "waveform";

    std::string path;
    SoundInfo info;
};

QZAudioWaveform* QZAudioWaveformCreate(const void* /*owner*/) { return OrFail(HandOut<QZAudioWaveform>()); }

void QZAudioWaveformDestroy(QZAudioWaveform* waveform) { TakeBack(waveform); }

bool QZAudioWaveformReadFile(QZAudioWaveform* waveform, const char* path) {
    if (!Alive(waveform)) return false;
    waveform->path = path;
    // Opening a pipe or a device could wait for ever.
    waveform->info = FileTestType(path) == FileType::File ? Inspect(path) : SoundInfo{};
    return waveform->info.sampleCount > 0;
}

std::int64_t QZAudioWaveformGet(QZAudioWaveform* waveform, WaveformProperty property) {
    if (!Alive(waveform)) return 0;
    return property == WaveformProperty::SampleRate ? waveform->info.sampleRate : waveform->info.sampleCount;
}

bool QZAudioWaveformGetWAVE(QZAudioWaveform* waveform, const WaveFormat* format, void* samples, std::uint32_t bytes) {
    if (!Alive(waveform)) return false;
    if (!IsServed(*format, waveform->info) || bytes != 2 * waveform->info.sampleCount) {
        Violation("a sound was asked for in a format or a size that it has not");
        return false;
    }
    return Decode(waveform->path, {static_cast<std::int16_t*>(samples), bytes / 2});
}
