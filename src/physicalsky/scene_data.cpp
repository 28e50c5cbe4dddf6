/*
 * Writes a sky into nested blocks and reads it back. The root block holds the version, the sky's
 * settings and one block per star, which in turn holds the star's own fields and settings. Loading
 * dispatches on block ids, so blocks may come in another order than they were saved in, and a
 * setting without a block is not touched.
 */
#include "physicalsky/scene_data.h"

#include "physicalsky/star.h"
#include "support/blocks.h"
#include "support/settings.h"

namespace satchel::physicalsky {
namespace {

constexpr BlockIdEntry kRoot{FourCC("ROOT"), "ArHosekSunSky"};
constexpr BlockIdEntry kVersion{FourCC("VRSN"), "Version"};
constexpr BlockIdEntry kStar{FourCC("STAR"), "Star"};
constexpr BlockIdEntry kEnabled{FourCC("ENAB"), "Enabled"};
constexpr BlockIdEntry kName{FourCC("NAME"), "Name"};
constexpr BlockIdEntry kItem{FourCC("ITEM"), "Item"};

constexpr auto kRootBlocks = BlockTable(kRoot);
constexpr auto kSkyBlocks = BlockTableOf(kSkySettings, kVersion, kStar);
constexpr auto kStarBlocks = BlockTableOf(kStarSettings, kEnabled, kName, kItem);

constexpr std::int32_t kCurrentVersion = 2;

void SaveStar(BlockWriter& out, const Star& star) {
    const auto block = out.Open(kStar);
    out.Leaf(kEnabled, star.enabled);
    out.Leaf(kName, star.name);
    out.Leaf(kItem, static_cast<std::uint32_t>(star.item));
    SaveSettings(out, star, kStarSettings);
}

void LoadStar(BlockReader& in, Star& star) {
    while (const auto block = in.Find(kStarBlocks)) {
        if (block.Is(kEnabled)) {
            in.Read(star.enabled);
        } else if (block.Is(kName)) {
            // A name that cannot be read leaves the star with the name it was added under.
            if (const auto name = in.ReadString(kStarNameSize)) star.Rename(*name);
        } else if (block.Is(kItem)) {
            // A number that cannot be read unlinks the star, since 0 stands for no item.
            star.item = in.Read<std::uint32_t>().value_or(0);
        } else {
            LoadSetting(in, block, star, kStarSettings);
        }
    }
}

void LoadRoot(BlockReader& in, PhysicalSky& sky) {
    // Every version reads alike.
    while (const auto block = in.Find(kSkyBlocks)) {
        if (block.Is(kStar)) {
            // `AddStar` also selects the star, so after this loop the last one is selected until
            // `SkyLoad` moves the selection to the first.
            LoadStar(in, sky.AddStar("New Star"));
        } else {
            // The version block comes here as well, and matches no row of the settings.
            LoadSetting(in, block, sky, kSkySettings);
        }
    }
}

}  // namespace

void SkySave(const PhysicalSky* sky, const HostSaveState* channel) {
    BlockWriter out{*channel};
    const auto root = out.Open(kRoot);
    out.Leaf(kVersion, kCurrentVersion);
    SaveSettings(out, *sky, kSkySettings);
    for (const auto& star : sky->stars) SaveStar(out, *star);
}

void SkyLoad(PhysicalSky* sky, const HostLoadState* channel) {
    // Loaded stars are appended, so without this the star that the constructor adds would stay
    // beside them.
    sky->RemoveAllStars();
    BlockReader in{*channel};
    if (const auto root = in.Find(kRootBlocks)) LoadRoot(in, *sky);
    sky->SelectFirstStar();
    sky->RequestUpdate();
}

}  // namespace satchel::physicalsky
