#pragma once

#include <cstdint>

/// The bits by which windows and panels say which keys the user holds down.
inline constexpr std::uint8_t kQualifierControl = 1;
inline constexpr std::uint8_t kQualifierShift = 2;
