/*
 * Writes an instance as one root block that holds the envelope group's name, the node graph and
 * the after-IK value, and reads it back. Loading goes by block id, so the inner blocks may come in
 * another order, and an absent one leaves its part of the instance as it was.
 */
#include "nodalmotion/scene_data.h"

#include "host/envelopes.h"
#include "support/blocks.h"

namespace satchel::nodalmotion {
namespace {

// These ids are stored in scenes, so changing one would orphan the data saved under it.
constexpr BlockIdEntry kRoot{FourCC("NMMA"), "NodalMotion"};
constexpr BlockIdEntry kGroupName{FourCC("NEGN"), "EnvelopeGroupName"};
constexpr BlockIdEntry kNodes{FourCC("NNDS"), "Nodes"};
constexpr BlockIdEntry kAfterIK{FourCC("NAIK"), "AfterIK"};

constexpr auto kOuterBlocks = BlockTable(kRoot);
constexpr auto kInnerBlocks = BlockTable(kGroupName, kNodes, kAfterIK);

constexpr std::size_t kGroupNameSize = 1024;

void LoadGroupName(BlockReader& in, EnvGroup* group) {
    const auto name = in.ReadString(kGroupNameSize);
    // A name that is empty or can't be read leaves the group its present name.
    if (name && !name->empty()) EnvGroupRename(group, name->c_str());
}

}  // namespace

void NodalMotionSave(const NodalMotionInstance* motion, const HostSaveState* channel) {
    BlockWriter out{*channel};
    const auto root = out.Open(kRoot);
    out.Leaf(kGroupName, EnvGroupName(motion->group.Get()));
    {
        // The graph writes straight to the channel, so its block must be open around the call. The
        // scope closes it before the next leaf, which thus belongs to the root.
        const auto nodes = out.Open(kNodes);
        motion->graph.Save(*channel);
    }
    out.Leaf(kAfterIK, motion->afterIK);
}

void NodalMotionLoad(NodalMotionInstance* motion, const HostLoadState* channel) {
    BlockReader in{*channel};
    const auto root = in.Find(kOuterBlocks);
    if (!root) return;
    while (const auto block = in.Find(kInnerBlocks)) {
        if (block.Is(kGroupName)) LoadGroupName(in, motion->group.Get());
        if (block.Is(kNodes)) motion->graph.Load(*channel);
        if (block.Is(kAfterIK)) in.Read(motion->afterIK);
    }
}

}  // namespace satchel::nodalmotion
