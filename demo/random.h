#pragma once

#include <cstdint>

namespace demo {

/// SplitMix64: the same numbers on every system, and good ones from any seed.
class Random {
public:
    Random(int x, int y) : state_{static_cast<std::uint64_t>(x) << 32 ^ static_cast<std::uint32_t>(y)} {}

    /// From 0 up to 1.
    double Next() {
        std::uint64_t z = state_ += 0x9E3779B97F4A7C15;
        z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
        z = (z ^ z >> 27) * 0x94D049BB133111EB;
        return static_cast<double>((z ^ z >> 31) >> 11) * 0x1p-53;
    }

private:
    std::uint64_t state_;
};

}  // namespace demo
