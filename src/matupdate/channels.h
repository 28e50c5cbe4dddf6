/*
 * Holds the tables that decide which channels and layer settings a material has, how they are
 * named, what they start with and in what order they reach a surface. New records are filled from
 * them, callers' names are looked up in them, and the writing code walks through them. The type of
 * each starting value also fixes how a caller's value is read.
 */
#pragma once

#include <array>
#include <variant>

#include "host/surfaces.h"

namespace satchel::matupdate {

using Triple = std::array<double, 3>;
using ChannelValue = std::variant<Triple, double, std::int32_t>;

// The initial value's type matters as much as its number. A channel that starts at 0.0 reads a
// double of eight bytes from the caller, one that starts at 0 an integer of four, and a triple 24.
// Changing 0.0 to 0 would change what callers must pass.
struct MaterialChannel {
    const char* name;
    SurfaceChannel id;
    ChannelValue initial;
};

/// In the order in which they are written to a surface.
inline constexpr MaterialChannel kChannels[] = {
    {"BaseColor", SurfaceChannel::BaseColor, Triple{0.78, 0.78, 0.78}},
    {"Luminosity", SurfaceChannel::Luminosity, 0.0},
    {"Diffuse", SurfaceChannel::Diffuse, 1.0},
    {"Specularity", SurfaceChannel::Specularity, 0.0},
    {"Reflectivity", SurfaceChannel::Reflectivity, 0.0},
    {"Transparency", SurfaceChannel::Transparency, 0.0},
    {"Translucency", SurfaceChannel::Translucency, 0.0},
    {"IOR", SurfaceChannel::RefractionIndex, 1.0},
    {"Bump", SurfaceChannel::Bump, 1.0},
    {"Glossiness", SurfaceChannel::Glossiness, 0.4},
    {"DiffuseSharpness", SurfaceChannel::DiffuseSharpness, 0.0},
    {"BumpDropoff", SurfaceChannel::BumpDropoff, 0.0},
    {"RadiosityMultiply", SurfaceChannel::RadiosityMultiply, 1.0},
    {"SmoothingAngle", SurfaceChannel::SmoothingAngle, 1.5625},
    {"ColorFilter", SurfaceChannel::ColorFilter, 0.0},
    {"ColorHighlights", SurfaceChannel::ColorHighlights, 0.0},
    {"AdditiveTransparency", SurfaceChannel::AdditiveTransparency, 0.0},
    {"AlphaValue", SurfaceChannel::AlphaValue, 1.0},
    {"GlowValue", SurfaceChannel::GlowValue, 0.0},
    {"LineSize", SurfaceChannel::LineSize, 0.0},
    {"AlphaOptions", SurfaceChannel::AlphaOptions, 2},
    {"Sidedness", SurfaceChannel::Sidedness, 0},
    {"ExcludeFromVStack", SurfaceChannel::ExcludeFromVStack, 0},
    {"RenderOutlines", SurfaceChannel::RenderOutlines, 0},
};

/// An image of the surroundings, with the two channels that are written only together with it.
struct EnvironmentChannel {
    const char* name;
    SurfaceChannel id;
    // These can be set by name like any other channel, but the values stay in the record until the
    // image loads.
    MaterialChannel settings[2];
};

inline constexpr EnvironmentChannel kEnvironments[] = {
    {"ReflectionImage",
     SurfaceChannel::ReflectionImage,
     {{"ReflectionSeamAngle", SurfaceChannel::ReflectionSeamAngle, 0.0},
      {"ReflectionOptions", SurfaceChannel::ReflectionOptions, 0}}},
    {"RefractionImage",
     SurfaceChannel::RefractionImage,
     {{"RefractionSeamAngle", SurfaceChannel::RefractionSeamAngle, 0.0},
      {"RefractionOptions", SurfaceChannel::RefractionOptions, 0}}},
};

using LayerSetting = std::variant<Triple, double, std::int32_t, st_ClipObject*, MarrowVertexMap*>;

// The value keeps the type it has in the defaults below, since values are copied into the held
// type by its size.
struct LayerParam {
    LayerTag tag;
    LayerSetting value;
};

/// What a new layer holds, in the order in which it is written to a surface.
inline constexpr auto kLayerDefaults = std::to_array<LayerParam>({
    {0, Triple{}},
    {1, Triple{}},
    {2, Triple{}},
    {3, Triple{}},
    {4, 0},
    {5, 2},
    {6, 1.0},
    {7, 1.0},
    {8, 0},
    {kLayerImage, static_cast<st_ClipObject*>(nullptr)},
    {kLayerUVMap, static_cast<MarrowVertexMap*>(nullptr)},
    {12, 1.0},
    {13, 0},
    {14, 1.0},
    {15, 1},
    {16, 1},
    {17, 1},
    {20, 0},
    {19, 0},
});
// Position and tag agree here but not in the whole table: position 11 holds tag 12. A new row
// ahead of the image's stops the build.
static_assert(kLayerDefaults[kLayerImage].tag == kLayerImage);

}  // namespace satchel::matupdate
