/*
 * Computes a weighted mean over a square window for each pixel of a run, a tile at a time.
 * FilterRun cuts the run into tiles and picks the variant for the processor. FilterTile gathers
 * the centres once and the neighbours once per window row, then for each offset adds up the
 * halvings from place and guides, and lets Accumulate add each channel's own. The planes and sums
 * are members that every tile overwrites, so one object must not filter two runs at the same time.
 */
#include "noisefilter/row_filter.h"

#include <algorithm>
#include <limits>

#include "noisefilter/rgba_image.h"
#include "support/vector.h"

#ifdef __x86_64__
#define COMPILED_FOR(instructions) [[gnu::target(instructions)]]
#else
#define COMPILED_FOR(instructions)
#endif

/// What the tile's body calls must be compiled into it, to get its instructions.
#define PART_OF_TILE [[gnu::always_inline]] inline

namespace satchel::noisefilter {
namespace {

/// Finite, so that no difference at all stays none.
double InverseOf(double tolerance) {
    return std::min(1 / UsableTolerance(tolerance), std::numeric_limits<double>::max());
}

PART_OF_TILE double Squared(double value) { return value * value; }

}  // namespace

InstructionSet WidestInstructionSet() {
#ifdef __x86_64__
    // The first match wins, so the widest set has to be asked for first.
    if (__builtin_cpu_supports("avx512f")) return InstructionSet::AVX512;
    if (__builtin_cpu_supports("avx2")) return InstructionSet::AVX2;
#endif
    return InstructionSet::Baseline;
}

RowFilter::Planes::Planes(std::size_t size) : distance(size), normalLength(size) {
    color.fill(distance);
    normal.fill(distance);
}

RowFilter::RowFilter(const RGBAImage& source, const KernelSettings& settings, InstructionSet instructions)
    : source_{source},
      settings_{settings},
      instructions_{instructions},
      centres_{kTile},
      neighbours_{kTile + 2 * static_cast<std::size_t>(settings.radius)} {}

// Without a guide its planes keep stale values, so they may be read only under the same test of
// `settings_` that fills them here.
PART_OF_TILE void RowFilter::Gather(Planes& planes, int x, int y, int count) const {
    const RGBA* const colors = &source_.Row(y)[x];
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < kColorChannels; ++c) planes.color[c][i] = colors[i][c];
    }
    if (settings_.positions) {
        const RGBA* const positions = &settings_.positions->Row(y)[x];
        const Vec3d camera = settings_.camera;
        for (int i = 0; i < count; ++i) planes.distance[i] = DistanceFrom(camera, positions[i]);
    }
    if (settings_.normals) {
        const RGBA* const normals = &settings_.normals->Row(y)[x];
        for (int i = 0; i < count; ++i) {
            for (int axis = 0; axis < 3; ++axis) planes.normal[axis][i] = normals[i][axis];
        }
        for (int i = 0; i < count; ++i) planes.normalLength[i] = NormalLength(normals[i]);
    }
}

PART_OF_TILE void RowFilter::AddDepthHalvings(int shift, int count) {
    const double inverse = InverseOf(settings_.geometricTolerance);
    for (int i = 0; i < count; ++i) {
        // The square makes large steps count heavily: a difference of one tolerance adds 1
        // halving, one of three tolerances adds 9.
        halvings_[i] += Squared((neighbours_.distance[i + shift] - centres_.distance[i]) * inverse);
    }
}

PART_OF_TILE void RowFilter::AddNormalHalvings(int shift, int count) {
    const double inverse = InverseOf(settings_.normalTolerance);
    for (int i = 0; i < count; ++i) {
        const auto product = [&](int axis) { return neighbours_.normal[axis][i + shift] * centres_.normal[axis][i]; };
        const double lengths = neighbours_.normalLength[i + shift] * centres_.normalLength[i];
        const double halvings = Squared(NormalDifference(product(0) + product(1) + product(2), lengths) * inverse);
        // A normal without length has no direction to compare, so the neighbour gets infinitely
        // many halvings instead of the computed value. The comparison also fails for NaN, which is
        // thus kept out of the sum.
        halvings_[i] += lengths > 0 ? halvings : std::numeric_limits<double>::infinity();
    }
}

// Three short loops are faster than one, whose long chain of dependent steps would stall the processor.
PART_OF_TILE void RowFilter::Accumulate(int channel, int shift, int count) {
    const double inverse = InverseOf(settings_.pixelTolerance);
    const double* const centres = centres_.color[channel].data();
    const double* const values = neighbours_.color[channel].data() + shift;
    TileValues weights;
    // `halvings_` is only read here, because the next channel starts from the same shared values.
    // Each channel adds its own colour difference, so the channels of one neighbour can have
    // different weights.
    for (int i = 0; i < count; ++i) weights[i] = halvings_[i] + Squared((values[i] - centres[i]) * inverse);
    for (int i = 0; i < count; ++i) weights[i] = Halved(weights[i]);
    for (int i = 0; i < count; ++i) {
        weightSums_[channel][i] += weights[i];
        valueSums_[channel][i] += Weighted(weights[i], values[i]);
    }
}

// `out` may hold at most kTile pixels, the size of the planes and sums.
PART_OF_TILE void RowFilter::FilterTile(int x, int y, std::span<RGBA> out) {
    const int count = static_cast<int>(out.size());
    const int radius = settings_.radius;
    Gather(centres_, x, y, count);
    weightSums_ = {};
    valueSums_ = {};
    for (int dy = -radius; dy <= radius; ++dy) {
        // One wider piece of the row serves every dx. With radius 2 and 128 pixels it holds 132:
        // dx = -2 reads from index 0, and dx = 2 shifts by 4, so that the last pixel reads index
        // 131.
        Gather(neighbours_, x - radius, y + dy, count + 2 * radius);
        for (int dx = -radius; dx <= radius; ++dx) {
            // Overwrites the halvings of the previous offset, so it must come before the guides
            // add theirs.
            halvings_.fill(SpatialHalvings(dx, dy, radius));
            if (settings_.positions) AddDepthHalvings(dx + radius, count);
            if (settings_.normals) AddNormalHalvings(dx + radius, count);
            for (int c = 0; c < kColorChannels; ++c) Accumulate(c, dx + radius, count);
        }
    }

    // Brings alpha across, and leaves the source's colour in any channel whose weights give no
    // mean.
    std::ranges::copy(source_.Row(y).subspan(x, count), out.begin());
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < kColorChannels; ++c) {
            if (GivesMean(weightSums_[c][i])) out[i][c] = valueSums_[c][i] / weightSums_[c][i];
        }
    }
}

void RowFilter::FilterTileBaseline(int x, int y, std::span<RGBA> out) { FilterTile(x, y, out); }

COMPILED_FOR("avx2") void RowFilter::FilterTileAVX2(int x, int y, std::span<RGBA> out) { FilterTile(x, y, out); }

COMPILED_FOR("avx512f") void RowFilter::FilterTileAVX512(int x, int y, std::span<RGBA> out) { FilterTile(x, y, out); }

void RowFilter::FilterRun(int x, int y, std::span<RGBA> out) {
    // A run of 300 pixels becomes tiles of 128, 128 and 44. Stepping `x` by a whole tile after a
    // short one does no harm, since nothing is left by then.
    for (; !out.empty(); x += kTile) {
        const std::span<RGBA> tile = out.first(std::min<std::size_t>(out.size(), kTile));
        switch (instructions_) {
            case InstructionSet::Baseline: FilterTileBaseline(x, y, tile); break;
            case InstructionSet::AVX2: FilterTileAVX2(x, y, tile); break;
            case InstructionSet::AVX512: FilterTileAVX512(x, y, tile); break;
        }
        out = out.subspan(tile.size());
    }
}

}  // namespace satchel::noisefilter
