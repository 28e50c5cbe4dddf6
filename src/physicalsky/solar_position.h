#pragma once

#include <optional>

#include "host/location_picker.h"

namespace satchel::physicalsky {

/// In degrees.
struct SolarPosition {
    float azimuth;    ///< Clockwise from north.
    float elevation;  ///< As refraction shows it, and at least -9.
};

/// Where the sun stands one second after the record's time, by the Astronomical Almanac's approximation in the form
/// that Michalsky published. Nothing for a month outside 1 to 12, or a place or zone that is not finite.
std::optional<SolarPosition> LocateSun(const LocationRecord& location);

}  // namespace satchel::physicalsky
