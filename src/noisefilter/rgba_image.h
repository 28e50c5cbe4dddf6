#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace satchel::noisefilter {

using RGBA = std::array<double, 4>;

/// Red, green and blue come first in a pixel. Alpha is never filtered.
inline constexpr int kColorChannels = 3;

/// Rows in the host's order. A guide holds x, y and z in place of red, green and blue.
class RGBAImage {
public:
    RGBAImage() = default;
    RGBAImage(int width, int height)
        : width_{width}, height_{height}, pixels_(static_cast<std::size_t>(width) * height, {-1, -1, -1, -1}) {}
    RGBAImage(const RGBAImage&) = default;
    RGBAImage(RGBAImage&& other) noexcept { *this = std::move(other); }
    RGBAImage& operator=(const RGBAImage& other) { return *this = RGBAImage{other}; }
    /// Leaves `other` empty.
    RGBAImage& operator=(RGBAImage&& other) noexcept {
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        pixels_ = std::exchange(other.pixels_, {});
        return *this;
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsEmpty() const { return pixels_.empty(); }

    std::span<RGBA> Pixels() { return pixels_; }
    std::span<RGBA> Row(int y) { return {pixels_.data() + Index(0, y), static_cast<std::size_t>(width_)}; }
    std::span<const RGBA> Row(int y) const { return {pixels_.data() + Index(0, y), static_cast<std::size_t>(width_)}; }
    /// The nearest pixel of an image that is not empty.
    const RGBA& At(int x, int y) const {
        return pixels_[Index(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1))];
    }

    friend bool operator==(const RGBAImage&, const RGBAImage&) = default;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    std::vector<RGBA> pixels_;
};

}  // namespace satchel::noisefilter
