/*
 * Writes the filter's settings as one root block with a block for each setting inside, and reads
 * them back. Saving and loading go through the same table, which ties a block to its member, so a
 * setting added there is covered in both directions.
 */
#include "noisefilter/settings.h"

#include "support/settings.h"

namespace satchel::noisefilter {
namespace {

constexpr BlockIdEntry kRoot{FourCC("IDHD"), "NoiseFilter"};

constexpr Setting<NoiseSettings> kSettings[] = {
    {{FourCC("IDFS"), "Filtersize"}, &NoiseSettings::radius},
    {{FourCC("IDPX"), "PixelTolerance"}, &NoiseSettings::pixelTolerance},
    {{FourCC("IDGM"), "GeometricTolerance"}, &NoiseSettings::geometricTolerance},
    {{FourCC("IDNM"), "NormalTolerance"}, &NoiseSettings::normalTolerance},
    {{FourCC("SDGM"), "GeometricToleranceSwitch"}, &NoiseSettings::geometricSwitch},
    {{FourCC("SDNM"), "NormalToleranceSwitch"}, &NoiseSettings::normalSwitch},
};

constexpr auto kOuterBlocks = BlockTable(kRoot);
constexpr auto kInnerBlocks = BlockTableOf(kSettings);

}  // namespace

void NoiseSettings::Save(const HostSaveState& channel) const {
    BlockWriter out{channel};
    const auto root = out.Open(kRoot);
    SaveSettings(out, *this, kSettings);
}

void NoiseSettings::Load(const HostLoadState& channel) {
    BlockReader in{channel};
    const auto root = in.Find(kOuterBlocks);
    // Without the root block every setting keeps its current value, and so does a setting whose
    // own block is missing.
    if (!root) return;
    while (const auto block = in.Find(kInnerBlocks)) LoadSetting(in, block, *this, kSettings);
}

}  // namespace satchel::noisefilter
