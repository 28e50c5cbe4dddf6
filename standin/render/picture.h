#pragma once

#include <array>
#include <filesystem>
#include <vector>

namespace standin {

/// Linear red, green, blue and alpha.
using Pixel = std::array<float, 4>;

/// Rows from the top.
struct Picture {
    Picture(int columns, int rows) : width{columns}, height{rows}, pixels(static_cast<std::size_t>(columns) * rows) {}

    Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    friend bool operator==(const Picture&, const Picture&) = default;

    int width;
    int height;
    std::vector<Pixel> pixels;
};

float LinearToSRGB(float value);
float SRGBToLinear(float value);

/// As 8-bit sRGB without alpha. Throws when the file cannot be written.
void WritePng(const std::filesystem::path& file, const Picture& picture);

}  // namespace standin
