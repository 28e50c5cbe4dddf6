#pragma once

#include <cstdint>
#include <optional>

#include "host/envelopes.h"

namespace satchel::morphmixer {

/// The nearest multiple of 1/3600 second, on which the frames of all common rates lie. Ties round up.
double KeyTime(double time);

/// `envelope` may be null for these two.
bool HasKey(Envelope* envelope, double time);
/// False when the envelope ends with a value of 0 at time 0.
bool IsActive(Envelope* envelope);

/// Sets the key at that time, making one if need be.
void WriteKey(Envelope* envelope, double time, double value);
/// Answers whether there was one.
bool DeleteKey(Envelope* envelope, double time);

enum class Direction { Earlier, Later };

/// The time of the nearest key on that side of a `KeyTime`.
std::optional<double> NeighbourKeyTime(Envelope* envelope, double time, Direction direction);

}  // namespace satchel::morphmixer
