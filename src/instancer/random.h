#pragma once

#include <cstdint>

// Every draw is a hash of the seed and a counter, so it does not depend on which thread makes it, or when.
// Stored scenes rely on each of these mappings to the last bit.
namespace satchel::instancer {

/// Thomas Wang's 32-bit integer hash.
constexpr std::uint32_t WangHash32(std::uint32_t x) {
    x = (x ^ 61) ^ (x >> 16);
    x *= 9;
    x ^= x >> 4;
    x *= 0x27d4eb2d;
    return x ^ (x >> 15);
}

constexpr std::uint32_t WangHash(std::uint32_t x) { return WangHash32(x) >> 1; }

/// In (0, 1).
constexpr float WangHashUnitFloat(std::uint32_t x) {
    return static_cast<float>(WangHash32(x)) * 0x1.fffffcp-33F + 0x1.fffffcp-34F;
}

/// In [0, 1].
constexpr float WangHashFraction(std::uint32_t x) { return static_cast<float>(WangHash32(x)) * 0x1p-32F; }

/// Steps `state` and draws a number below `range`.
constexpr std::uint32_t HashRandom(std::uint32_t& state, std::uint32_t range) {
    state += WangHash32(state);
    return WangHash32(state) % range;
}

}  // namespace satchel::instancer
