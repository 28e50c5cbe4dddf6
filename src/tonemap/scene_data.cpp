/*
 * Stores the filter's settings as a root block that holds a version and the luminance parameter,
 * and reads them back.
 */
#include "tonemap/scene_data.h"

#include "support/blocks.h"

namespace satchel::tonemap {
namespace {

constexpr BlockIdEntry kRoot{FourCC("ROOT"), "Tonemap"};
constexpr BlockIdEntry kVersion{FourCC("VRSN"), "Version"};
constexpr BlockIdEntry kMaxLuminance{FourCC("MAXV"), "MaxLuminance"};

constexpr auto kOuterBlocks = BlockTable(kRoot);
constexpr auto kInnerBlocks = BlockTable(kVersion, kMaxLuminance);

constexpr std::int32_t kCurrentVersion = 2;

}  // namespace

void TonemapSave(const TonemapInstance* tonemap, const HostSaveState* channel) {
    BlockWriter out{*channel};
    // `root` stays in scope to the end so that the blocks written below fall inside it.
    const auto root = out.Open(kRoot);
    out.Leaf(kVersion, kCurrentVersion);
    out.Parameter(kMaxLuminance, tonemap->maxLuminance);
}

void TonemapLoad(TonemapInstance* tonemap, const HostLoadState* channel) {
    BlockReader in{*channel};
    const auto root = in.Find(kOuterBlocks);
    // Without a root block the instance keeps the values it has.
    if (!root) return;
    // Every version reads alike.
    while (const auto block = in.Find(kInnerBlocks)) {
        // The version block is found too, but passed over. If the luminance block is absent, the
        // parameter stays as it was.
        if (block.Is(kMaxLuminance)) tonemap->maxLuminance.Load(*channel);
    }
}

}  // namespace satchel::tonemap
