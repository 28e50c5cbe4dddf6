/*
 * Computes one filtered pixel as a weighted mean of its neighbours, separately for each colour
 * channel. The window is cut to the image and taken in bands of rows; for each band the filters
 * fill their planes, and the product of their factors is the weight of a neighbour. A first pass
 * over the bands sums the weights, and a second adds up the weighted colours, already scaled by
 * those sums. The planes are scratch space that each band overwrites, so one object cannot serve
 * two threads at the same time.
 */
#include "noisefilter/window_filter.h"

#include <algorithm>
#include <cstdlib>

namespace satchel::noisefilter {
namespace {

/// Up to this radius a window is weighed at once. A larger one goes in bands of rows, so that what a thread holds does
/// not grow with the image.
constexpr int kLargestWholeRadius = 63;

// Radius 3 gives 7, but only 5 in an image 5 pixels wide. The radius is widened before it is
// doubled, so a huge one cannot overflow an int.
std::size_t WindowSide(int radius, int imageSide) {
    return std::min<std::size_t>(2 * static_cast<std::size_t>(radius) + 1, imageSide);
}

std::size_t LargestWindowArea(const RGBAImage& image, int radius) {
    return WindowSide(radius, image.Width()) * WindowSide(radius, image.Height());
}

// Never less than one whole row of the largest window, so that a band has at least one row. With
// radius 100 in an image of 1000 by 1000 this is 127 * 127 = 16129 neighbours, which is room for
// 80 rows of 201.
std::size_t LargestBandArea(const RGBAImage& image, int radius) {
    return std::max(LargestWindowArea(image, std::min(radius, kLargestWholeRadius)), WindowSide(radius, image.Width()));
}

}  // namespace

void Filter::fillWindow(const PixelWindow& window) {
    std::size_t k = 0;
    for (int ny = window.top; ny < window.top + window.height; ++ny) {
        for (int nx = window.left; nx < window.left + window.width; ++nx) weightAt(window.x, window.y, nx, ny, k++);
    }
}

Gaussian::Gaussian(int radius, std::size_t windowArea)
    : Filter{windowArea}, radius_{radius}, tableSide_{std::min(radius, kLargestWholeRadius) + 1} {
    for (int dy = 0; dy < tableSide_; ++dy) {
        for (int dx = 0; dx < tableSide_; ++dx) table_.push_back(Halved(SpatialHalvings(dx, dy, radius)));
    }
}

void Gaussian::weightAt(int x, int y, int nx, int ny, std::size_t k) {
    const int dx = std::abs(nx - x);
    const int dy = std::abs(ny - y);
    const bool isInTable = dx < tableSide_ && dy < tableSide_;
    weights_[k] = isInTable ? table_[dy * tableSide_ + dx] : Halved(SpatialHalvings(dx, dy, radius_));
}

void ImageDiff::weightAt(int x, int y, int nx, int ny, std::size_t k) {
    const RGBA& centre = image_.At(x, y);
    const RGBA& neighbour = image_.At(nx, ny);
    for (int c = 0; c < kColorChannels; ++c) planes_[c][k] = HalfWeightGaussian(neighbour[c] - centre[c], tolerance_);
}

void NormalDiff::weightAt(int x, int y, int nx, int ny, std::size_t k) {
    const RGBA& centre = normals_.At(x, y);
    const RGBA& neighbour = normals_.At(nx, ny);
    // A centre without a normal gives 0 to all neighbours, itself included, so the sums are 0 and
    // the pixel keeps its colour. The test below also keeps a zero length out of the division.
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
      bandArea_{LargestBandArea(source, radius_)},
      spatial_{radius_, bandArea_},
      color_{source, settings.pixelTolerance, bandArea_},
      samples_{source, bandArea_} {
    if (settings.positions)
        depth_.emplace(*settings.positions, settings.geometricTolerance, settings.camera, bandArea_);
    if (settings.normals) normal_.emplace(*settings.normals, settings.normalTolerance, bandArea_);
}

std::size_t WindowFilter::WindowArea() const { return LargestWindowArea(source_, radius_); }

RGBA WindowFilter::FilterPixel(int x, int y) {
    const PixelWindow window = WindowAround(x, y);
    const int bandRows = static_cast<int>(bandArea_ / window.width);

    std::array<double, kColorChannels> sums{};
    for (int row = 0; row < window.height; row += bandRows) {
        const PixelWindow band = window.Band(row, bandRows);
        Fill(band);
        for (std::size_t k = 0; k < band.Area(); ++k) {
            for (int c = 0; c < kColorChannels; ++c) sums[c] += Weight(c, k);
        }
    }

    // A sum of 0 makes its scale infinite, but the mean of that channel is then dropped below.
    const double scales[] = {1 / sums[0], 1 / sums[1], 1 / sums[2]};
    std::array<double, kColorChannels> means{};
    for (int row = 0; row < window.height; row += bandRows) {
        const PixelWindow band = window.Band(row, bandRows);
        // A window that fits in one band is still in the planes from the first pass. Otherwise
        // they hold the last band, and each band has to be weighed again.
        if (band.height < window.height) Fill(band);
        for (std::size_t k = 0; k < band.Area(); ++k) {
            for (int c = 0; c < kColorChannels; ++c)
                means[c] += Weighted(Weight(c, k), samples_.Value(c, k)) * scales[c];
        }
    }

    RGBA pixel = source_.At(x, y);
    for (int c = 0; c < kColorChannels; ++c) {
        if (GivesMean(sums[c])) pixel[c] = means[c];
    }
    return pixel;
}

PixelWindow WindowFilter::WindowAround(int x, int y) const {
    // The radius is cut before it is added, so a huge one cannot overflow. For x = 2, radius 5 and
    // an image 10 wide, the columns run from 0 to 7, which makes 8.
    const int left = x - std::min(radius_, x);
    const int top = y - std::min(radius_, y);
    const int right = x + std::min(radius_, source_.Width() - 1 - x);
    const int bottom = y + std::min(radius_, source_.Height() - 1 - y);
    return {x, y, left, top, right - left + 1, bottom - top + 1};
}

void WindowFilter::Fill(const PixelWindow& band) {
    spatial_.fillWindow(band);
    if (depth_) depth_->fillWindow(band);
    if (normal_) normal_->fillWindow(band);
    color_.fillWindow(band);
    samples_.fillWindow(band);
}

double WindowFilter::Weight(int channel, std::size_t k) const {
    const double depth = depth_ ? depth_->Weight(k) : 1;
    const double normal = normal_ ? normal_->Weight(k) : 1;
    return depth * spatial_.Weight(k) * color_.Value(channel, k) * normal;
}

}  // namespace satchel::noisefilter
