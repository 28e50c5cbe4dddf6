#pragma once

#include <string>
#include <string_view>

#include "audiochannel/amplitude.h"
#include "support/form.h"

namespace satchel::audiochannel {

/// Of the path and of the description, terminator included.
inline constexpr std::size_t kTextSize = 1024;
inline constexpr float kDefaultStrength = 100;
/// The host's name for this type of file, and for its folder in the content directory.
inline constexpr const char* kSounds = "Sounds";

/// What a copy takes over.
struct AudioSettings {
    double valueOffset = 0;
    double waveformScale = 1;
    double startTime = 0;
    /// These two only travel with the scene.
    double reserved = 0;
    std::int32_t reservedInt = 0;
    AudioSmoothingKernel kernel{kDefaultStrength};
    std::string name;
    Sound sound;
};

struct AudioChannelInstance : AudioSettings {
    /// Names the sound file, and reads it unless its sound is there already. One that cannot be read leaves no sound.
    void SetName(std::string_view path);

    /// Asks the host to evaluate the channel again.
    void RequestUpdate();

    std::string description;
    Form panel;
};

}  // namespace satchel::audiochannel
