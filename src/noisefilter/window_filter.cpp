#include "noisefilter/window_filter.h"

#include <algorithm>
#include <cstdlib>

namespace satchel::noisefilter {
namespace {

std::size_t LargestWindowArea(const RGBAImage& image, int radius) {
    const std::size_t side = 2 * static_cast<std::size_t>(radius) + 1;
    return std::min<std::size_t>(side, image.Width()) * std::min<std::size_t>(side, image.Height());
}

}  // namespace

void Filter::fillWindow(const PixelWindow& window) {
    std::size_t k = 0;
    for (int ny = window.top; ny < window.top + window.height; ++ny) {
        for (int nx = window.left; nx < window.left + window.width; ++nx) weightAt(window.x, window.y, nx, ny, k++);
    }
}

Gaussian::Gaussian(const RGBAImage& image, int radius, std::size_t windowArea)
    : Filter{windowArea}, columns_(std::min(radius, image.Width() - 1) + 1) {
    for (int dy = 0; dy <= std::min(radius, image.Height() - 1); ++dy) {
        for (int dx = 0; dx < static_cast<int>(columns_); ++dx) {
            table_.push_back(Halved(SpatialHalvings(dx, dy, radius)));
        }
    }
}

void Gaussian::weightAt(int x, int y, int nx, int ny, std::size_t k) {
    weights_[k] = table_[std::abs(ny - y) * columns_ + std::abs(nx - x)];
}

void ImageDiff::weightAt(int x, int y, int nx, int ny, std::size_t k) {
    const RGBA& centre = image_.At(x, y);
    const RGBA& neighbour = image_.At(nx, ny);
    for (int c = 0; c < kColorChannels; ++c) planes_[c][k] = HalfWeightGaussian(neighbour[c] - centre[c], tolerance_);
}

void NormalDiff::weightAt(int x, int y, int nx, int ny, std::size_t k) {
    const RGBA& centre = normals_.At(x, y);
    const RGBA& neighbour = normals_.At(nx, ny);
    const double lengths = NormalLength(neighbour) * NormalLength(centre);
    const double dotProduct = Dot(Vec3d::From(neighbour.data()), Vec3d::From(centre.data()));
    weights_[k] = lengths > 0 ? HalfWeightGaussian(NormalDifference(dotProduct, lengths), tolerance_) : 0;
}

void DepthDiff::weightAt(int x, int y, int nx, int ny, std::size_t k) {
    const double difference = DistanceFrom(camera_, positions_.At(nx, ny)) - DistanceFrom(camera_, positions_.At(x, y));
    weights_[k] = HalfWeightGaussian(difference, tolerance_);
}

void ImageSampler::weightAt(int, int, int nx, int ny, std::size_t k) {
    const RGBA& neighbour = image_.At(nx, ny);
    for (int c = 0; c < kColorChannels; ++c) planes_[c][k] = neighbour[c];
}

WindowFilter::WindowFilter(const RGBAImage& source, const KernelSettings& settings)
    : source_{source},
      radius_{settings.radius},
      weights_(LargestWindowArea(source, radius_)),
      spatial_{source, radius_, WindowArea()},
      color_{source, settings.pixelTolerance, WindowArea()},
      samples_{source, WindowArea()} {
    if (settings.positions) {
        depth_.emplace(*settings.positions, settings.geometricTolerance, settings.camera, WindowArea());
    }
    if (settings.normals) normal_.emplace(*settings.normals, settings.normalTolerance, WindowArea());
}

RGBA WindowFilter::FilterPixel(int x, int y) {
    const PixelWindow window = WindowAround(x, y);
    spatial_.fillWindow(window);
    if (depth_) depth_->fillWindow(window);
    if (normal_) normal_->fillWindow(window);
    color_.fillWindow(window);
    samples_.fillWindow(window);

    RGBA pixel = source_.At(x, y);
    const std::size_t neighbours = static_cast<std::size_t>(window.width) * window.height;
    for (int c = 0; c < kColorChannels; ++c) pixel[c] = Mean(c, neighbours).value_or(pixel[c]);
    return pixel;
}

PixelWindow WindowFilter::WindowAround(int x, int y) const {
    const int left = x - std::min(radius_, x);
    const int top = y - std::min(radius_, y);
    const int right = x + std::min(radius_, source_.Width() - 1 - x);
    const int bottom = y + std::min(radius_, source_.Height() - 1 - y);
    return {x, y, left, top, right - left + 1, bottom - top + 1};
}

std::optional<double> WindowFilter::Mean(int channel, std::size_t neighbours) {
    double sum = 0;
    for (std::size_t k = 0; k < neighbours; ++k) {
        const double depth = depth_ ? depth_->Weight(k) : 1;
        const double normal = normal_ ? normal_->Weight(k) : 1;
        weights_[k] = depth * spatial_.Weight(k) * color_.Value(channel, k) * normal;
        sum += weights_[k];
    }
    if (!GivesMean(sum)) return std::nullopt;

    const double scale = 1 / sum;
    double mean = 0;
    for (std::size_t k = 0; k < neighbours; ++k) mean += Weighted(weights_[k], samples_.Value(channel, k)) * scale;
    return mean;
}

}  // namespace satchel::noisefilter
