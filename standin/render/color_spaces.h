#pragma once

#include <string_view>

#include "host/color_space.h"
#include "standin/render/picture.h"

namespace standin {

/// A transfer curve, applied alike to red, green and blue.
struct ColorSpace {
    float (*toLinear)(float);
    float (*fromLinear)(float);
};

inline constexpr ColorSpace kLinearSpace{[](float value) { return value; }, [](float value) { return value; }};
inline constexpr ColorSpace kSRGBSpace{SRGBToLinear, LinearToSRGB};

/// The name of `ColorSpaceID::Scene`.
inline constexpr const char* kSceneColorSpace = "ColorSpaceScene";

/// Adds a space, or changes one for the converters already handed out too. A new host knows "Linear" and "sRGB", and
/// its scene and viewer spaces are linear. Any other name has no converter.
void DefineColorSpace(std::string_view name, ColorSpace space);

}  // namespace standin
