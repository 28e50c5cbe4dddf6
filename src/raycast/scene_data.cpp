/*
 * Saves a node with the scene, loads it again and copies one node to another. The chosen objects
 * have a block of their own, while the table kSettings drives saving, loading and copying alike,
 * so an entry added there takes part in all three. Blocks are told apart by their IDs and may come
 * in any order. Loading and copying end with Publish, as both change the node's fields directly.
 */
#include "raycast/scene_data.h"

#include "support/lists.h"
#include "support/settings.h"

namespace satchel::raycast {
namespace {

constexpr BlockIdEntry kItemList{FourCC("RCST"), "RayCastItemList"};
constexpr std::int32_t kCurrentVersion = 2;

constexpr Setting<RayCastNode> kSettings[] = {
    {{FourCC("RCAU"), "Automatic"}, &RayCastNode::AutomaticOrigin},
    {{FourCC("RCOG"), "Origin"}, &RayCastNode::OriginParam},
    {{FourCC("RCOF"), "Offset"}, &RayCastNode::OffsetParam},
    {{FourCC("RCDR"), "Direction"}, &RayCastNode::DirectionParam},
    {{FourCC("RCRG"), "Range"}, &RayCastNode::RangeParam},
    {{FourCC("RCAO"), "AllObjects"}, &RayCastNode::UseAllObjects},
};

constexpr auto kBlocks = BlockTableOf(kSettings, kItemList);

// The order is version, count, then the IDs, and LoadItemList has to read the same.
void SaveItemList(BlockWriter& out, const ItemSet& items) {
    const auto block = out.Open(kItemList, BlockKind::Leaf);
    out.Write(kCurrentVersion);
    out.Write(CountOf(items));
    for (const QZItemID item : items) out.Write(static_cast<std::int32_t>(item));
}

void LoadItemList(BlockReader& in, RayCastNode& node) {
    // Every version reads alike.
    in.Read<std::int32_t>();
    std::int32_t item = 0;
    // A missing or negative count gives no items, and a failed read ends the loop with the items
    // read so far.
    for (std::int32_t left = in.Read<std::int32_t>().value_or(0); left > 0 && in.Read(item); --left) {
        node.Choose(static_cast<std::uint32_t>(item));
    }
}

}  // namespace

void RayCastSave(const RayCastNode* node, const HostSaveState* channel) {
    BlockWriter out{*channel};
    SaveItemList(out, node->ChosenObjects);
    SaveSettings(out, *node, kSettings);
}

void RayCastLoad(RayCastNode* node, const HostLoadState* channel) {
    BlockReader in{*channel};
    while (const auto block = in.Find(kBlocks)) {
        if (block.Is(kItemList)) {
            LoadItemList(in, *node);
        } else {
            LoadSetting(in, block, *node, kSettings);
        }
    }
    node->Publish();
}

void RayCastCopy(RayCastNode* to, const RayCastNode* from) {
    if (to == from) return;
    to->ChosenObjects = from->ChosenObjects;
    CopySettings(*to, *from, kSettings);
    to->Publish();
}

}  // namespace satchel::raycast
