#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace satchel {

inline constexpr double kPi = std::numbers::pi;

/// The nearest number from `low` to `high`. NaN gives 0, so the result is safe to convert to a type of that range.
inline double Saturated(double value, double low, double high) {
    return std::isnan(value) ? 0 : std::clamp(value, low, high);
}

/// Rounded toward zero, and into the range of the result.
inline std::int32_t Truncated(double value) {
    return static_cast<std::int32_t>(Saturated(value, INT32_MIN, INT32_MAX));
}

}  // namespace satchel
