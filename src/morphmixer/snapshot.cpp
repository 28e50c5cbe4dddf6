/*
 * Gives callers outside the mixer a copy of one mixer's morphs and groups through a function
 * table. A request finds the mixer by its object and copies the records into zeroed heap blocks.
 * The answer is null when no mixer has that object or when memory runs out. Later changes to the
 * mixer do not reach the copy.
 */
#include <algorithm>
#include <cstring>

#include "host/memory.h"
#include "morphmixer/instance.h"
#include "morphmixer/morphmixer.h"
#include "support/callback.h"
#include "support/text.h"

namespace satchel::morphmixer {
namespace {

/// Null only on failure, even for no records.
template <class Record>
Record* AllocateZeroed(std::int32_t count) {
    // For a count of 0 this asks for room for one record, since an allocator may answer null for 0
    // bytes.
    const std::size_t size = sizeof(Record) * std::max(count, 1);
    void* const block = StdAlloc(size);
    return static_cast<Record*>(block ? std::memset(block, 0, size) : nullptr);
}

// The caller may be inside a checkpoint, so nothing here has a destructor.
MorphMixerSnapshot* TakeSnapshot(const MorphMixerInstance& mixer) {
    const MorphTable& table = mixer.table;
    auto* const snapshot = AllocateZeroed<MorphMixerSnapshot>(1);
    // Each block is requested only if the one before it was made, so a null `morphs` stands for a
    // failure at any step. Room follows the group capacity, which must be no less than the group
    // count; records past the count stay zeroed.
    auto* const groups = snapshot ? AllocateZeroed<GroupSnapshotEntry>(table.groupCapacity) : nullptr;
    auto* const morphs = groups ? AllocateZeroed<MorphSnapshotEntry>(table.MorphCount()) : nullptr;
    if (!morphs) {
        if (groups) FreeHeap(groups);
        if (snapshot) FreeHeap(snapshot);
        return nullptr;
    }

    for (std::int32_t i = 0; i < table.GroupCount(); ++i) {
        CopyToField(groups[i].name, table.groups[i].name);
        groups[i].parent = table.groups[i].parent;
    }
    for (std::int32_t i = 0; i < table.MorphCount(); ++i) {
        CopyToField(morphs[i].label, table.morphs[i].label);
        CopyToField(morphs[i].fullName, table.morphs[i].fullName);
        morphs[i].groupIndex = table.morphs[i].groupIndex;
        morphs[i].weight = table.morphs[i].weight;
    }
    *snapshot = {morphs, table.MorphCount(), groups, table.GroupCount(), mixer.object};
    // Three blocks pass to the caller: the snapshot and the two arrays it points to. The mixer
    // keeps no pointer to them.
    return snapshot;
}

void GetMorphMixerData(QZItemID object, MorphMixerSnapshot** out) {
    *out = nullptr;
    const auto found = std::ranges::find(MorphMixerInstanceList, object, &MorphMixerInstance::object);
    // Object 0 gets null even if a listed mixer holds 0.
    if (object != 0 && found != MorphMixerInstanceList.end()) *out = TakeSnapshot(**found);
}

constexpr MorphMixerFunctions kFunctions{.getMorphMixerData = Callback<GetMorphMixerData>};

}  // namespace

ActivateResult MorphMixerFunctionsActivate(std::int32_t version, HostGlobalFunc, GlobalServiceRecord* record) {
    // A wrong version leaves the record untouched.
    if (version != GlobalServiceRecord::kVersion) return ActivateResult::WrongVersion;
    record->table = &kFunctions;
    return ActivateResult::Ready;
}

}  // namespace satchel::morphmixer
