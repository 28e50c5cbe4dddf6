#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "noisefilter/rgba_image.h"
#include "noisefilter/weights.h"
#include "support/vector.h"

namespace satchel::noisefilter {

/// The neighbours of the pixel (x, y) that lie within the radius and inside the image.
struct PixelWindow {
    std::size_t Area() const { return static_cast<std::size_t>(width) * height; }
    /// At most `rows` of its rows, from number `first` on.
    PixelWindow Band(int first, int rows) const {
        return {x, y, left, top + first, width, std::min(rows, height - first)};
    }

    int x, y;
    int left, top, width, height;
};

/// A value for each neighbour of a window, row by row.
using WindowPlane = std::vector<double>;

/// One factor of the weights of a window.
class Filter {
public:
    void fillWindow(const PixelWindow& window);
    double Weight(std::size_t k) const { return weights_[k]; }

protected:
    /// A filter that has a plane for each colour needs no room for `weights_`.
    explicit Filter(std::size_t windowArea) : weights_(windowArea) {}
    ~Filter() = default;

    WindowPlane weights_;

private:
    /// Weighs the neighbour (nx, ny) of (x, y), which is number `k` of the window.
    virtual void weightAt(int x, int y, int nx, int ny, std::size_t k) = 0;
};

class RGBAccess {
public:
    double Value(int channel, std::size_t k) const { return planes_[channel][k]; }

protected:
    explicit RGBAccess(std::size_t windowArea) { planes_.fill(WindowPlane(windowArea)); }

    std::array<WindowPlane, kColorChannels> planes_;
};

/// By the distance in the image.
class Gaussian final : public Filter {
public:
    Gaussian(int radius, std::size_t windowArea);

private:
    void weightAt(int x, int y, int nx, int ny, std::size_t k) override;

    int radius_;
    int tableSide_;
    WindowPlane table_;  ///< The nearer neighbours of one quadrant.
};

/// By the difference in colour, each channel on its own.
class ImageDiff final : public Filter, public RGBAccess {
public:
    ImageDiff(const RGBAImage& image, double tolerance, std::size_t windowArea)
        : Filter{0}, RGBAccess{windowArea}, image_{image}, tolerance_{tolerance} {}

private:
    void weightAt(int x, int y, int nx, int ny, std::size_t k) override;

    const RGBAImage& image_;
    double tolerance_;
};

/// By the angle between the normals. Where either pixel has none, the weight is 0.
class NormalDiff final : public Filter {
public:
    NormalDiff(const RGBAImage& normals, double tolerance, std::size_t windowArea)
        : Filter{windowArea}, normals_{normals}, tolerance_{tolerance} {}

private:
    void weightAt(int x, int y, int nx, int ny, std::size_t k) override;

    const RGBAImage& normals_;
    double tolerance_;
};

/// By the difference in distance from the camera.
class DepthDiff final : public Filter {
public:
    DepthDiff(const RGBAImage& positions, double tolerance, Vec3d camera, std::size_t windowArea)
        : Filter{windowArea}, camera_{camera}, positions_{positions}, tolerance_{tolerance} {}

private:
    void weightAt(int x, int y, int nx, int ny, std::size_t k) override;

    Vec3d camera_;
    const RGBAImage& positions_;
    double tolerance_;
};

/// The colours that the weights apply to.
class ImageSampler final : public Filter, public RGBAccess {
public:
    ImageSampler(const RGBAImage& image, std::size_t windowArea) : Filter{0}, RGBAccess{windowArea}, image_{image} {}

private:
    void weightAt(int x, int y, int nx, int ny, std::size_t k) override;

    const RGBAImage& image_;
};

/// The definition of the result: it filters any pixel, with guides of any size, one window at a time.
class WindowFilter {
public:
    WindowFilter(const RGBAImage& source, const KernelSettings& settings);

    /// The most neighbours that a pixel has.
    std::size_t WindowArea() const;

    RGBA FilterPixel(int x, int y);

private:
    PixelWindow WindowAround(int x, int y) const;
    void Fill(const PixelWindow& band);
    /// Of neighbour number `k` of the band last filled.
    double Weight(int channel, std::size_t k) const;

    const RGBAImage& source_;
    int radius_;
    std::size_t bandArea_;  ///< How many neighbours the filters have room for.
    Gaussian spatial_;
    ImageDiff color_;
    ImageSampler samples_;
    std::optional<DepthDiff> depth_;
    std::optional<NormalDiff> normal_;
};

}  // namespace satchel::noisefilter
