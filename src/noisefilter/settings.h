#pragma once

#include "host/blocks.h"

namespace satchel::noisefilter {

/// As the user entered them, and as scenes store them.
struct NoiseSettings {
    /// Any other value of a switch leaves its guide unused.
    static constexpr std::int32_t kOn = 1;

    void Save(const HostSaveState& channel) const;
    void Load(const HostLoadState& channel);

    std::int32_t radius = 3;
    double pixelTolerance = 0.1;
    double geometricTolerance = 0.05;
    double normalTolerance = 0.02;
    std::int32_t geometricSwitch = 0;
    std::int32_t normalSwitch = 0;
};

}  // namespace satchel::noisefilter
