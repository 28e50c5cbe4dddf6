#include "audiochannel/scene_data.h"

#include <string>

#include "audiochannel/amplitude.h"
#include "host/files.h"
#include "host/text_encoding.h"
#include "support/blocks.h"
#include "support/text.h"

namespace satchel::audiochannel {
namespace {

/// The data begins with these, each stored as a float.
constexpr double AudioSettings::*kNumbers[] = {&AudioSettings::valueOffset, &AudioSettings::waveformScale,
                                               &AudioSettings::reserved, &AudioSettings::startTime};

constexpr std::int32_t kNothingFollows = 0;
constexpr std::int32_t kSoundFollows = 1;

std::string ReferenceTo(const std::string& path) {
    char reference[kTextSize]{};
    NFileReference(reference, kTextSize, path.c_str());
    return reference;
}

std::string Locate(const std::string& stored) {
    char reference[kTextSize]{};
    CopyToField(reference, stored);
    QuillMakeNativeEncoding(reference, kTextSize, QuillLegacyQZSDKTextEncoding());
    // Whole, so that the name's own field cuts it, and not the host by bytes.
    std::string path(NFileLocate(nullptr, 0, reference, kSounds), '\0');
    NFileLocate(path.data(), path.size() + 1, reference, kSounds);
    return path;
}

}  // namespace

void AudioSave(const AudioChannelInstance* audio, const HostSaveState* channel) {
    BlockWriter out{*channel};
    for (const auto number : kNumbers) out.Write(static_cast<float>(audio->*number));
    out.Write(kSoundFollows);
    out.Write(audio->reservedInt);
    out.Write(ReferenceTo(audio->name));
    // Left out at its default, so that such scenes keep the form that older readers know.
    if (audio->kernel.Strength() != kDefaultStrength) out.Write(audio->kernel.Strength());
}

void AudioLoad(AudioChannelInstance* audio, const HostLoadState* channel) {
    audio->SetName("");
    BlockReader in{*channel};
    for (const auto number : kNumbers) {
        if (const auto value = in.Read<float>()) audio->*number = *value;
    }
    if (in.Read<std::int32_t>().value_or(kNothingFollows) == kNothingFollows) return;
    in.Read(audio->reservedInt);
    const auto reference = in.ReadString(kTextSize);
    if (!reference) return;
    audio->kernel = AudioSmoothingKernel{in.Read<float>().value_or(kDefaultStrength)};
    audio->SetName(Locate(*reference));
}

}  // namespace satchel::audiochannel
