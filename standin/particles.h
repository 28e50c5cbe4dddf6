#pragma once

#include <map>
#include <vector>

#include "host/particles.h"
#include "standin/geometry.h"

namespace standin {

/// Gives the item one more particle system. Its buffers are equally long, and a single number is in x.
void AddParticles(QZItemID item, const std::map<ParticleData, std::vector<Vec>>& buffers);

}  // namespace standin
