#pragma once

#include "standin/mesh/mesh.h"

/// What an artist would have modelled. Lengths are metres, and the lake lies at height 0.
namespace demo {

/// Flat. Its morph maps "Land.Valley" and "Land.Peaks" hold the landscape, which its surfaces are painted for.
standin::Mesh TerrainMesh();
standin::Mesh LakeMesh();
standin::Mesh TreeMesh(const char* foliage);
standin::Mesh CabinMesh();
standin::Mesh BalloonMesh();
/// The bone "Rope", and "Anchor" some way off.
standin::Mesh TetherSkeleton();

}  // namespace demo
