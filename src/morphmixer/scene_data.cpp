/*
 * Writes a mixer's slider range, grouping and keyed envelopes to a host channel, and reads them
 * back. A save starts with a format word, by which a load chooses between the current layout and
 * an older one that names a group and a morph for each envelope. The keyed morphs come last and
 * are handled by two functions that need only the channel and the mixer's data, so they also work
 * on their own. Values are read in the order in which they were written.
 */
#include "morphmixer/scene_data.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/morph_mixer_functions.h"
#include "morphmixer/grouping.h"
#include "morphmixer/services.h"
#include "morphmixer/ui/panel.h"
#include "support/blocks.h"

namespace satchel::morphmixer {
namespace {

constexpr const char* kNewFormat = "NEW";

// One ID serves three block names, so a read must pass the table that belongs to the layout and
// level it has reached.
constexpr std::uint32_t kBlockID = 10;
constexpr BlockIdEntry kKeyedMorph{kBlockID, "KeyedMorph"};
constexpr auto kKeyedMorphBlocks = BlockTable(kKeyedMorph);
constexpr auto kOldGroupBlocks = BlockTable(BlockIdEntry{kBlockID, "Group"});
constexpr auto kOldMorphBlocks = BlockTable(BlockIdEntry{kBlockID, "MorfForm"});

constexpr std::string_view kOldDefaultGroup = "Miscellaneous";

/// Reads a string as one of the mixer's names.
class MixerReader : public BlockReader {
public:
    using BlockReader::BlockReader;
    using BlockReader::Read;

    // On failure `name` keeps what it had.
    bool Read(std::string& name) {
        std::optional<std::string> text = ReadString(kMorphNameSize);
        if (text) name = std::move(*text);
        return text.has_value();
    }

    // A count that cannot be read becomes 0, so the loops that run on it do nothing.
    std::int32_t ReadCount() { return Read<std::int32_t>().value_or(0); }

    /// Scene data is read as far as it goes, whatever its counts say: the channel cannot tell how much is left, and
    /// the stored capacity is no rule there.
    static bool HoldsGroups(std::int32_t /*capacity*/, std::int32_t /*count*/) { return true; }
    static bool HoldsMorphs(std::int32_t /*count*/) { return true; }
};

/// Answers whether there was a group to read.
bool LoadOldGroup(MorphMixerInstance& mixer, MixerReader& in) {
    std::int32_t morphCount = 0;
    std::string groupName;
    // Only a missing block answers false, which ends the caller's loop. A group whose count or
    // name cannot be read is given up but still answers true, so the caller tries the next.
    if (const auto block = in.Find(kOldGroupBlocks); !block || !in.Read(morphCount) || !in.Read(groupName)) {
        return static_cast<bool>(block);
    }
    if (groupName == kOldDefaultGroup) groupName = kDefaultChannelGroup;

    for (std::int32_t i = 0; i < morphCount; ++i) {
        const auto block = in.Find(kOldMorphBlocks);
        if (!block) break;
        std::string morphName;
        float unused = 0;
        // The number is read only to get past it to the envelope. A morph that fails here is
        // skipped, and the loop goes on to the next.
        if (!in.Read(morphName) || !in.Read(unused)) continue;
        if (Envelope* const envelope = mixer.FindOrCreateOldChannel(groupName, morphName)) {
            services.envelopes->load(envelope, &in.Channel());
        }
    }
    return true;
}

void LoadOldMorphData(MorphMixerInstance& mixer, MixerReader& in) {
    std::int32_t unused = 0;
    in.Read(unused);
    std::int32_t groupsLeft = in.ReadCount();
    // A table without groups is left so, because `ResetOwnGroup` would make one.
    if (!mixer.table.Groups.empty()) mixer.table.ResetOwnGroup(mixer.ObjectName());
    while (groupsLeft > 0 && LoadOldGroup(mixer, in)) --groupsLeft;
}

void LoadNewMorphData(MorphMixerInstance& mixer, MixerReader& in) {
    in.Read(mixer.settings.SliderLow);
    in.Read(mixer.settings.SliderHigh);
    Grouping saved;
    ReadGrouping(in, saved);
    MergeGrouping(mixer.table, std::move(saved));
    LoadKeyedMorphs(mixer, in.Channel());
}

}  // namespace

void MorphMixerSave(const MorphMixerInstance* mixer, const HostSaveState* channel) {
    BlockWriter out{*channel};
    out.Write(kNewFormat);
    out.Write(mixer->settings.SliderLow);
    out.Write(mixer->settings.SliderHigh);
    WriteGrouping(out, mixer->table);
    // Accepts each morph, so the only ones left out are those without an envelope.
    const auto every = [](const MorphEntry&) { return true; };
    SaveKeyedMorphs(mixer->table, every, *channel);
}

void MorphMixerLoad(MorphMixerInstance* mixer, const HostLoadState* channel) {
    MixerReader in{*channel};
    // A string that cannot be read also compares unequal, and so leads to the old layout.
    if (in.ReadString(kMorphNameSize) == kNewFormat) {
        LoadNewMorphData(*mixer, in);
    } else {
        LoadOldMorphData(*mixer, in);
    }
    if (mixer->panel) mixer->panel->rows.ClearRows();
}

bool SaveKeyedMorphs(const MorphTable& table, const std::function<bool(const MorphEntry&)>& isChosen,
                     const HostSaveState& channel) {
    // One test serves both the count and the loop, as the count written first must match the
    // blocks that follow. If 3 of 5 morphs have envelopes and `isChosen` takes 2 of those, the
    // count is 2.
    const auto isSaved = [&](const MorphEntry& morph) { return morph.Envelope && isChosen(morph); };
    BlockWriter out{channel};
    out.Write(static_cast<std::int32_t>(std::ranges::count_if(table.Morphs, isSaved)));
    bool complete = true;
    for (const MorphEntry& morph : table.Morphs) {
        if (!isSaved(morph)) continue;
        const auto block = out.Open(kKeyedMorph);
        out.Write(morph.FullName);
        // A nonzero answer means failure. The loop still goes on, so that the number of blocks
        // agrees with the count.
        if (services.envelopes->save(morph.Envelope, &channel)) complete = false;
    }
    return complete;
}

void LoadKeyedMorphs(MorphMixerInstance& mixer, const HostLoadState& channel) {
    MixerReader in{channel};
    for (std::int32_t left = in.ReadCount(); left > 0; --left) {
        const auto block = in.Find(kKeyedMorphBlocks);
        if (!block) return;
        std::string fullName;
        const std::int32_t morph = in.Read(fullName) ? mixer.table.FindMorph(fullName) : kNone;
        // A name that is unreadable or unknown to the table costs only its own envelope; later
        // blocks are still tried.
        if (morph == kNone) continue;
        if (Envelope* const envelope = mixer.MakeMorphChannel(mixer.table.Morphs[morph])) {
            services.envelopes->load(envelope, &channel);
        }
    }
}

}  // namespace satchel::morphmixer
