/*
 * Gives the host the callbacks that create, copy, describe and evaluate an audio channel.
 * Activation checks the version, looks up the shared services, and fills in the record only when
 * both are found. Evaluation reads the instance's sound through its kernel and adds the result to
 * the channel's incoming value.
 */
#include "audiochannel/amplitude.h"
#include "audiochannel/audiochannel.h"
#include "audiochannel/instance.h"
#include "audiochannel/scene_data.h"
#include "audiochannel/services.h"
#include "support/callback.h"
#include "support/text.h"

namespace satchel::audiochannel {
namespace {

AudioChannelInstance* AudioCreate() { return new AudioChannelInstance; }

void AudioDestroy(AudioChannelInstance* audio) { delete audio; }

// By way of a whole copy, so that running out of memory leaves `to` as it was.
void AudioCopy(AudioChannelInstance* to, const AudioChannelInstance* from) {
    // The cast limits the assignment to the settings.
    static_cast<AudioSettings&>(*to) = AudioSettings(*from);
}

const char* AudioDescribe(AudioChannelInstance* audio) {
    // Kept in the instance, since the returned pointer must outlive this call. The next call
    // replaces it.
    audio->description = CutToField(
        Format(" %s Scale: %.2f Start %.3f", audio->name.c_str(), audio->waveformScale, audio->startTime), kTextSize);
    return audio->description.c_str();
}

void AudioEvaluate(const AudioChannelInstance* audio, const ChannelAccess* access) {
    const double amplitude = Amplitude(audio->sound, audio->kernel, access->time - audio->startTime);
    // With amplitude 0.5, scale 2, offset 1 and an incoming value of 10, the result is 12. Outside
    // the sound the offset still applies.
    access->setValue(access, amplitude * audio->waveformScale + audio->valueOffset + access->value);
}

}  // namespace

ActivateResult AudioChannelActivate(std::int32_t version, HostGlobalFunc lookup, ChannelHandler* record) {
    if (version != ChannelHandler::kVersion) return ActivateResult::WrongVersion;
    services.messages = Lookup<InfoMessages>(lookup, InfoMessages::kFirstName);
    services.instanceUpdate = Lookup<InstanceUpdate>(lookup);
    if (!services.messages || !services.instanceUpdate) return ActivateResult::MissingService;

    *record->handler.instance = {.create = Callback<AudioCreate>,
                                 .destroy = Callback<AudioDestroy>,
                                 .copy = Callback<AudioCopy>,
                                 .load = Callback<AudioLoad>,
                                 .save = Callback<AudioSave>,
                                 .describe = Callback<AudioDescribe>};
    record->evaluate = Callback<AudioEvaluate>;
    record->flags = kEmptyCallback;
    return ActivateResult::Ready;
}

}  // namespace satchel::audiochannel
