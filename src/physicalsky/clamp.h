#pragma once

namespace satchel::physicalsky {

// These turn NaN into `low`, so that a damaged setting cannot send the host's sky model outside its tables.

template <class T>
constexpr T AtLeast(T value, T low) {
    return value > low ? value : low;
}

template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value > high ? high : AtLeast(value, low);
}

}  // namespace satchel::physicalsky
