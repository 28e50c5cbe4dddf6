/*
 * Activates the channel's interface and gives each instance a form for editing its settings.
 * AudioChannelInterfaceActivate fills the shared `services` first, because MakePanel builds the
 * form from `services.forms`. From then on the form works through callbacks: AudioPanelGet
 * supplies the value of a row, AudioPanelSet stores an edited one, and AudioPanelChange handles
 * the change notice.
 */
#include "audiochannel/amplitude.h"
#include "audiochannel/audiochannel.h"
#include "audiochannel/instance.h"
#include "audiochannel/services.h"
#include "audiochannel/texts.h"
#include "host/file_request.h"
#include "support/callback.h"
#include "support/form.h"
#include "support/instance_events.h"
#include "support/text.h"

namespace satchel::audiochannel {
namespace {

// These ids tie a row to its hints and to its cases in AudioPanelGet and AudioPanelSet, so a new
// editable row needs an entry in each of them.
enum : FormID {
    kValueOffset = 0x8001,
    kWaveformScale = 0x8002,
    kName = 0x8003,
    kFilterStrength = 0x8004,
    kValid = 0x8006,
    kStartTime = 0x8007,
    kFileGroup = 0x8008,
    kSoundGroup = 0x8009,
};

constexpr FormRow kRows[] = {
    {kName, Text<"Name">, "sFileName", "string"},
    {kValueOffset, Text<"Value Offset">, "float", "float"},
    {kWaveformScale, Text<"Waveform Scale">, "float", "float"},
    {kStartTime, Text<"Start Time">, "time", "time"},
    {kFilterStrength, Text<"Filter Strength">, "float", "float"},
    {kValid, " ", nullptr, "integer"},
};

// The pointer leads to a string, double or 32-bit integer, depending on the row. Name, offset,
// scale and start time are lent straight from the instance, while values that have to be computed
// go through Lend.
const void* AudioPanelGet(const AudioChannelInstance* audio, FormID id) {
    switch (id) {
        case kName: return audio->name.c_str();
        case kValueOffset: return &audio->valueOffset;
        case kWaveformScale: return &audio->waveformScale;
        case kStartTime: return &audio->startTime;
        case kFilterStrength: return Lend<double>(audio->kernel.Strength());
        // Gives 1 once the sound has samples and 0 before, which is what keeps the controls of
        // kSoundGroup disabled until a file has been read.
        case kValid: return Lend<std::int32_t>(!audio->sound.samples.empty());
        default: return nullptr;
    }
}

FormSetResult AudioPanelSet(AudioChannelInstance* audio, FormID id, const void* value) {
    // For kName the value is text, so `number` may be dereferenced only in the numeric cases.
    const auto* const number = static_cast<const double*>(value);
    switch (id) {
        case kName: audio->SetName(OrEmpty(static_cast<const char*>(value))); break;
        case kValueOffset: audio->valueOffset = *number; break;
        case kWaveformScale: audio->waveformScale = *number; break;
        case kStartTime: audio->startTime = *number; break;
        // The strength belongs to the kernel, so a new value replaces the kernel as a whole.
        case kFilterStrength: audio->kernel = AudioSmoothingKernel{static_cast<float>(*number)}; break;
        // kValid ends here too, since it is derived from the sound and cannot be set.
        default: return FormSetResult::Refused;
    }
    return FormSetResult::Accepted;
}

constexpr FormChangeFunc AudioPanelChange = Callback<UpdateOnEdit<AudioChannelInstance>>;

Form MakePanel(AudioChannelInstance& audio) {
    Hints hints;
    hints.Title("Audio Channel")
        .OnChange(AudioPanelChange)
        .OnDestroy(Callback<ForgetPanel<AudioChannelInstance>>)
        .Group(kFileGroup, {kName})
        .FileRequest(kName, FileRequestKind::Load, Text<"Load Audio">, kSounds)
        .Group(kSoundGroup, {kValueOffset, kWaveformScale, kStartTime, kFilterStrength})
        .Enable(kValid, kEnabledWhileOne, {kSoundGroup});
    return Form::View(services.forms, kRows, hints, &audio, Callback<AudioPanelGet>, Callback<AudioPanelSet>);
}

ActivateResult ReportMissing(const char* service) {
    // Without a message service the failure shows only in the returned result.
    if (services.messages) services.messages->error("Can't get global", service);
    return ActivateResult::MissingService;
}

}  // namespace

ActivateResult AudioChannelInterfaceActivate(std::int32_t version, HostGlobalFunc lookup, InterfaceRecord* record) {
    if (version != InterfaceRecord::kVersion) return ActivateResult::WrongVersion;
    services.instanceUpdate = Lookup<InstanceUpdate>(lookup);
    if (!services.instanceUpdate) return ReportMissing(InstanceUpdate::kName);
    if (!Lookup<FileRequester>(lookup)) return ReportMissing(FileRequester::kName);
    services.forms = Lookup<FormFuncs>(lookup);

    // The instance is taken from the record before the record is overwritten below, and must
    // already be set by the caller.
    auto& audio = *static_cast<AudioChannelInstance*>(record->instance);
    // A panel that is still there is reused, so activating an instance again builds no second
    // form.
    if (!audio.panel) audio.panel = MakePanel(audio);
    *record = {.instance = &audio, .panel = audio.panel.Get()};
    return ActivateResult::Ready;
}

}  // namespace satchel::audiochannel
