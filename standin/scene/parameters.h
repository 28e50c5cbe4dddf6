#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/parameters.h"
#include "standin/core/ledger.h"
#include "standin/scene/track.h"

/// Its functions act as the user would, so that the parameter's callback hears of them.
struct VParm : standin::Tracked {
    static constexpr const char* kKind = "parameter";

    /// Answers the value at a spot, which may be null. Textures are copied but not stored.
    using Texture = std::function<standin::Vec(double time, const SpotRecord*)>;

    /// Sets the plain value or, once there is an envelope, its key at the current time.
    void Edit(standin::Vec value);
    void Edit(double value) { Edit({value, value, value}); }
    void Animate(standin::Track keys);
    void SetTexture(Texture function);
    std::int32_t Send(VParmEvent event, void* data = nullptr);

    standin::Vec At(double time, const SpotRecord* spot = nullptr) const;

    std::string channel;
    EnvGroup* group = nullptr;
    TextureContext* textureContext = nullptr;
    VParmCallback callback = nullptr;
    void* userData = nullptr;

    standin::Track track;
    bool enveloped = false;
    Texture texture;
};

namespace standin {

/// The parameter of that channel name in the group. Throws when there is none.
VParm& ParameterIn(const EnvGroup* group, std::string_view channel);

}  // namespace standin
