#pragma once

#include <functional>
#include <map>
#include <string>

#include "standin/scene/parameters.h"
#include "standin/scene/surfaces.h"

struct TextureContext : standin::Tracked {
    static constexpr const char* kKind = "texture context";

    TextureCallbacks callbacks{};
    std::map<std::string, std::int32_t> inputs;  ///< Their numbers.
};

namespace standin {

/// Textures the parameter with one gradient layer: `ramp` of the input of that name in the parameter's texture context.
/// Throws when there is no such input.
void SetGradient(VParm& parameter, const std::string& input, TextureLayer layer, std::function<Vec(double)> ramp);

}  // namespace standin
