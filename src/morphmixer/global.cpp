/*
 * Gives callers a snapshot of a mixer's groups and morphs, found by the object it belongs to.
 * Activation hands out a table with one function, which searches the live instances and copies the
 * match into three heap blocks. Nothing here keeps or frees a finished snapshot.
 */
#include <algorithm>
#include <cstring>

#include "host/memory.h"
#include "host/morph_mixer_functions.h"
#include "morphmixer/instance.h"
#include "morphmixer/morph_table.h"
#include "morphmixer/morphmixer.h"
#include "support/callback.h"
#include "support/text.h"

namespace satchel::morphmixer {
namespace {

/// Null only on failure, even for no records.
template <class Record>
Record* AllocateZeroed(std::int32_t count) {
    // A count of 0 still asks for one record, so a mixer without morphs is not mistaken for a
    // failed allocation.
    const std::size_t size = sizeof(Record) * std::max(count, 1);
    void* const block = StdAlloc(size);
    return static_cast<Record*>(block ? std::memset(block, 0, size) : nullptr);
}

// The caller may be inside a checkpoint, so nothing here has a destructor.
MorphMixerSnapshot* TakeSnapshot(const MorphMixerInstance& mixer) {
    const MorphTable& table = mixer.table;
    auto* const snapshot = AllocateZeroed<MorphMixerSnapshot>(1);
    // Sized by capacity, though only `GroupCount()` entries are filled; the rest stay zero.
    auto* const groups = snapshot ? AllocateZeroed<GroupSnapshotEntry>(table.GroupCapacity) : nullptr;
    auto* const morphs = groups ? AllocateZeroed<MorphSnapshotEntry>(table.MorphCount()) : nullptr;
    // Each allocation is tried only if the one before it succeeded, so this one test covers all
    // three.
    if (!morphs) {
        if (groups) FreeHeap(groups);
        if (snapshot) FreeHeap(snapshot);
        return nullptr;
    }

    for (std::int32_t i = 0; i < table.GroupCount(); ++i) {
        CopyKeyToField(groups[i].Name, table.Groups[i].Name);
        groups[i].Parent = table.Groups[i].Parent;
    }
    for (std::int32_t i = 0; i < table.MorphCount(); ++i) {
        CopyToField(morphs[i].Label, table.Morphs[i].Label);
        CopyKeyToField(morphs[i].FullName, table.Morphs[i].FullName);
        morphs[i].GroupIndex = table.Morphs[i].GroupIndex;
        morphs[i].Weight = table.Morphs[i].Weight;
    }
    *snapshot = {morphs, table.MorphCount(), groups, table.GroupCount(), mixer.Object};
    return snapshot;
}

void GetMorphMixerData(QZItemID object, MorphMixerSnapshot** out) {
    *out = nullptr;
    const auto found = std::ranges::find(MorphMixerInstanceList, object, &MorphMixerInstance::Object);
    // Object 0 is refused even if an instance has it, and `*out` then stays null, as it does when
    // no instance matches or memory runs out.
    if (object != 0 && found != MorphMixerInstanceList.end()) *out = TakeSnapshot(**found);
}

constexpr MorphMixerFunctions kFunctions{.getMorphMixerData = Callback<GetMorphMixerData>};

}  // namespace

ActivateResult MorphMixerFunctionsActivate(std::int32_t version, HostGlobalFunc, GlobalServiceRecord* record) {
    if (version != GlobalServiceRecord::kVersion) return ActivateResult::WrongVersion;
    // The record keeps a pointer to a static constant, so there is nothing to release.
    record->table = &kFunctions;
    return ActivateResult::Ready;
}

}  // namespace satchel::morphmixer
