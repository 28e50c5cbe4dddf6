#pragma once

#include <map>
#include <vector>

#include "host/particles.h"
#include "standin/core/geometry.h"

struct ParticleBuffer {
    ParticleData data{};
    std::vector<standin::Vec> values;  ///< A single number is in x.
};

struct ParticleSystem {
    std::vector<ParticleBuffer> buffers;  ///< Equally long.
};

namespace standin {

/// Gives the item one more particle system.
void AddParticles(QZItemID item, const std::map<ParticleData, std::vector<Vec>>& buffers);

}  // namespace standin
