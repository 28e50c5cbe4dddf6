#pragma once

#include "support/parameter.h"
#include "support/vector.h"

namespace satchel::instancer {

/// How workers read a parameter. The host evaluates envelopes and textures on one thread at a time, so those reads take
/// a lock that all generators share. `spot` may be null. [any thread]
Vec3d VParmValueLocked(const Parameter& parameter, double time, const SpotRecord* spot = nullptr);

inline bool IsPlain(const Parameter& parameter) {
    return (parameter.State() & (VParmFuncs::kEnveloped | VParmFuncs::kTextured)) == 0;
}

}  // namespace satchel::instancer
