#pragma once

#include <array>
#include <cstdint>

namespace satchel::instancer {

/// The first three numbers of the Mersenne Twister MT19937. They depend on seven words of the seeded state only, so
/// this spares the last third of the seeding and all of the regeneration.
constexpr std::array<std::uint32_t, 3> FirstTwisterDraws(std::uint32_t seed) {
    constexpr std::uint32_t kShift = 397;
    std::uint32_t state[kShift + 3];
    state[0] = seed;
    for (std::uint32_t k = 1; k < kShift + 3; ++k) state[k] = 1812433253 * (state[k - 1] ^ state[k - 1] >> 30) + k;

    std::array<std::uint32_t, 3> draws{};
    for (std::uint32_t k = 0; k < 3; ++k) {
        const std::uint32_t joined = (state[k] & 0x80000000) | (state[k + 1] & 0x7FFFFFFF);
        std::uint32_t y = state[k + kShift] ^ joined >> 1 ^ ((joined & 1) != 0 ? 0x9908B0DF : 0);
        y ^= y >> 11;
        y ^= y << 7 & 0x9D2C5680;
        y ^= y << 15 & 0xEFC60000;
        draws[k] = y ^ y >> 18;
    }
    return draws;
}

/// A draw as a number in [0, 1].
constexpr double Mt19937Real1(std::uint32_t draw) { return draw * (1.0 / 4294967295.0); }

}  // namespace satchel::instancer
