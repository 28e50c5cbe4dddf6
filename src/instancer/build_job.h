#pragma once

#include <array>
#include <span>

#include "host/instancing.h"
#include "host/nodes.h"
#include "host/particles.h"
#include "host/spot.h"
#include "instancer/generator.h"

namespace satchel::instancer {

/// What one evaluation builds. The workers share it and only read it.
struct BuildJob {
    /// How long after the generator's time a sample lies.
    double Delay(std::uint32_t sample) const { return sample * SliceStep * BlurLength; }
    double TimeOf(std::uint32_t sample) const { return sample == 0 ? Generator.Time : Generator.Time + Delay(sample); }

    InstancerData& Generator;
    InstancerAccess Access;
    double framesPerSecond;

    std::uint32_t Sample = 0;  ///< The one being built.
    std::uint32_t SampleCount = 1;
    double SliceStep = 1;
    double BlurLength = 0;

    std::uint32_t Count = 0;
    std::uint32_t orderSize = 0;
    std::array<std::uint32_t, 3> sides{};  ///< Of a rectangle array.
    std::span<ParticleSystem* const> particleSystems{};

    // What every worker's copies start from.
    SpotRecord Spot{};
    NodeAccess InstanceRecord{};
};

}  // namespace satchel::instancer
