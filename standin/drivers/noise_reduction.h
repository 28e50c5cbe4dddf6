#pragma once

#include "host/noise_filter.h"
#include "standin/core/blocks.h"
#include "standin/render/picture.h"
#include "standin/ui/panels.h"

namespace standin {

/// The host's noise-reduction image filter, which leaves its work to a Global.
class NoiseReduction {
public:
    /// Throws when no plug-in offers the Global.
    NoiseReduction();

    const QZNoisefilterFuncs& Funcs() const { return funcs_; }
    const QZNoisefilterSettingsFuncs& SettingsFuncs() const { return *funcs_.settings(); }

    /// Hands over the guides of one eye, for the scene's current time.
    void Guide(const Picture& normals, const Picture& positions, StereoEye eye = StereoEye::None) const;
    Picture Filter(const Picture& picture, const char* name = QZNoisefilterFuncs::kFinalRender) const;
    /// With a preview of what was filtered so far. Throws when no panel opens.
    HostPanel& OpenPanel() const;

    SavedData Save() const;
    void Load(const Bytes& data) const;

private:
    const QZNoisefilterFuncs& funcs_;
};

}  // namespace standin
