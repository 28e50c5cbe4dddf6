#pragma once

#include "host/types.h"

/// The size of every name of a morph mixer, terminator included.
inline constexpr std::size_t kMorphNameSize = 256;

struct MorphSnapshotEntry {
    char label[kMorphNameSize];     ///< An icon of 17 bytes, then the last part of the name.
    char fullName[kMorphNameSize];  ///< Of the vertex map.
    std::int32_t groupIndex;
    float weight;  ///< 1 adds the map once.
};
static_assert(sizeof(MorphSnapshotEntry) == 520);

struct GroupSnapshotEntry {
    char name[kMorphNameSize];
    std::int32_t parent;  ///< -1 at the top level.
};
static_assert(sizeof(GroupSnapshotEntry) == 260);

/// Its receiver frees both arrays and the record itself with `FreeHeap`.
struct MorphMixerSnapshot {
    MorphSnapshotEntry* morphs;
    std::int32_t morphCount;
    GroupSnapshotEntry* groups;
    std::int32_t groupCount;
    QZItemID object;
};
static_assert(offsetof(MorphMixerSnapshot, groups) == Slot(2));
static_assert(offsetof(MorphMixerSnapshot, object) == Slot(4));

/// The Global through which other plug-ins read a morph mixer. [main thread]
struct MorphMixerFunctions {
    static constexpr const char* kName = "QZMorphMixerFunctions";

    /// `out` receives null when the object has no mixer, or when memory runs out.
    void (*getMorphMixerData)(QZItemID object, MorphMixerSnapshot** out);
};
