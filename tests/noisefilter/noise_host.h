/*
 * Supplies the noise filter's tests with synthetic pictures and with a host that has the image
 * filter loaded. The noise has a fixed seed, so equal calls give equal pictures that can be
 * compared bit by bit.
 */
#pragma once

#include <limits>
#include <random>

#include "noisefilter/settings.h"
#include "standin/core/threads.h"
#include "standin/drivers/noise_reduction.h"
#include "tests/harness/test_host.h"

namespace standin {

template <class Shade>
Picture Paint(int width, int height, const Shade& shade) {
    Picture picture{width, height};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.At(x, y) = shade(x, y);
    }
    return picture;
}

inline Pixel Grey(float value) { return {value, value, value, 1}; }

/// `left` in the left half and `right` in the other.
inline Picture Halves(int width, int height, Pixel left, Pixel right) {
    // In an odd width the middle column goes to the right: of five columns, two are left.
    return Paint(width, height, [&](int x, int) { return x < width / 2 ? left : right; });
}

inline Picture WithNoise(Picture picture, float spread = 0.05F) {
    std::mt19937 random{3};
    for (Pixel& pixel : picture.pixels) {
        // Alpha is left alone.
        for (int c = 0; c < 3; ++c) pixel[c] += spread * (static_cast<float>(random()) * 0x1p-31F - 1);
    }
    return picture;
}

inline Picture NoisyGrey(int width, int height) { return WithNoise(Halves(width, height, Grey(0.5F), Grey(0.5F))); }

/// A host whose polls do not wait for the clock, with its image filter.
struct NoiseHost {
    // Tests that look at progress or cancel a run lower this pace afterwards.
    NoiseHost(HostOptions options = {}) : host{std::move(options)} { PaceThreads(std::numeric_limits<int>::max()); }

    // Passes the settings through their saved form, so every call replaces all of them, and a
    // field not named returns to its default.
    void Use(const satchel::noisefilter::NoiseSettings& settings) const {
        const SaveChannel channel;
        settings.Save(channel.State());
        filter.Load(channel.Result().bytes);
    }

    TestHost host;
    NoiseReduction filter;
};

}  // namespace standin
