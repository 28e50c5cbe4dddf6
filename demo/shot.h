#pragma once

#include <filesystem>
#include <string>

#include "standin/drivers/channel_modifier.h"
#include "standin/drivers/displacement.h"
#include "standin/drivers/environment.h"
#include "standin/drivers/instancer.h"
#include "standin/drivers/item_motion.h"
#include "standin/drivers/noise_reduction.h"
#include "standin/drivers/pixel_filter.h"

namespace demo {

/// Throws when the scene has none of that name.
standin::Item& ItemNamed(std::string_view name);

/// Throws `failure` unless `condition` holds.
void Require(bool condition, const std::string& failure);

struct Pictures {
    standin::Picture noisy;
    standin::Picture clean;
    std::size_t trees;
    /// The luminance of the brightest pixel of `clean`, before and after the tone mapping.
    double peakBefore;
    double peakAfter;
};

/// The servers that are attached to the scene's items, and the way from them to a picture.
struct Shot {
    static constexpr double kTime = 1;

    /// With their default settings.
    Shot();

    /// One file for each server.
    void Save(const std::filesystem::path& folder);
    void Load(const std::filesystem::path& folder);

    Pictures Render();

    standin::Displacement mixer{"QZ_MorphMixer", ItemNamed("Terrain").id};
    standin::Instancer forest{"InstanceGenerator", ItemNamed("Terrain").id};
    standin::ItemMotion cabinMotion{"NodalMotion", ItemNamed("Cabin").id};
    standin::ChannelModifier balloonHeight{"QZ_AudioChannel"};
    standin::Environment sky{"ArHosekSunSky"};
    standin::NoiseReduction noise;
    standin::PixelFilter tonemap{"Tonemap"};
};

/// The unit vector towards the sky's sun, from the channels that the sky has set.
standin::Vec DirectionToSun();

}  // namespace demo
