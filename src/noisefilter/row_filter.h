#pragma once

#include <array>
#include <span>
#include <vector>

#include "noisefilter/rgba_image.h"
#include "noisefilter/weights.h"

namespace satchel::noisefilter {

/// All of them take the same steps in the same order, and so give the same bits.
enum class InstructionSet { Baseline, AVX2, AVX512 };

InstructionSet WidestInstructionSet();

/// The sums of `WindowFilter`, taken for a run of pixels at once, one offset after the other. It adds up how often each
/// difference halves a weight, so that a guide costs no exponential of its own.
class RowFilter {
public:
    /// The guides must cover the source, and the processor must have the instructions.
    RowFilter(const RGBAImage& source, const KernelSettings& settings, InstructionSet instructions);

    /// Filters the pixels from (x, y) rightwards into `out`. Their windows must lie inside the source.
    void FilterRun(int x, int y, std::span<RGBA> out);

private:
    /// Pixels at a time: few enough for the planes and sums to stay in the first-level cache.
    static constexpr int kTile = 128;

    using TileValues = std::array<double, kTile>;

    /// A piece of one row of the source and the guides, each quantity in an array of its own.
    struct Planes {
        explicit Planes(std::size_t size);

        std::array<std::vector<double>, kColorChannels> color;
        std::vector<double> distance;
        std::array<std::vector<double>, 3> normal;
        std::vector<double> normalLength;
    };

    // One body, compiled for each set of instructions.
    void FilterTileBaseline(int x, int y, std::span<RGBA> out);
    void FilterTileAVX2(int x, int y, std::span<RGBA> out);
    void FilterTileAVX512(int x, int y, std::span<RGBA> out);
    void FilterTile(int x, int y, std::span<RGBA> out);

    void Gather(Planes& planes, int x, int y, int count) const;
    // `shift` leads from a pixel's place in `centres_` to its neighbour's in `neighbours_`.
    void AddDepthHalvings(int shift, int count);
    void AddNormalHalvings(int shift, int count);
    void Accumulate(int channel, int shift, int count);

    const RGBAImage& source_;
    KernelSettings settings_;
    InstructionSet instructions_;
    Planes centres_;
    Planes neighbours_;
    TileValues halvings_{};  ///< Those that the colour channels have in common.
    std::array<TileValues, kColorChannels> weightSums_{};
    std::array<TileValues, kColorChannels> valueSums_{};
};

}  // namespace satchel::noisefilter
