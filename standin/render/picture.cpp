/*
 * Converts between linear light and sRGB, and encodes pictures as PNG.
 */
#include "standin/render/picture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "standin/core/blocks.h"
#include "standin/core/platform.h"

namespace standin {

float LinearToSRGB(float value) {
    // The straight piece and the power curve meet near 0.04045, which is where the inverse
    // switches over.
    return value <= 0.0031308F ? 12.92F * value : 1.055F * std::pow(value, 1 / 2.4F) - 0.055F;
}

float SRGBToLinear(float value) {
    return value <= 0.04045F ? value / 12.92F : std::pow((value + 0.055F) / 1.055F, 2.4F);
}

void WritePng(const std::filesystem::path& file, const Picture& picture) {
    constexpr int kChannels = 3;
    Bytes samples;
    for (const Pixel& pixel : picture.pixels) {
        for (int c = 0; c < kChannels; ++c) {
            // The comparison is false for NaN, which thus becomes 0 like any negative value. The
            // limit of 1 keeps the result within a byte: linear 0.5 gives 0.7354, and so 188.
            const float value = pixel[c] > 0 ? std::min(pixel[c], 1.0F) : 0;
            samples.push_back(static_cast<std::uint8_t>(std::lround(255 * LinearToSRGB(value))));
        }
    }

    // Encoding finishes in memory first, so a failure there leaves an existing file untouched.
    Bytes png;
    const auto keep = [](void* context, void* data, int size) {
        static_cast<Bytes*>(context)->assign(static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    const bool encoded =
        stbi_write_png_to_func(keep, &png, picture.width, picture.height, kChannels, samples.data(), 0);
    if (!encoded || !WriteBytes(file, png)) throw std::runtime_error{"Cannot write " + PathToHost(file)};
}

}  // namespace standin
