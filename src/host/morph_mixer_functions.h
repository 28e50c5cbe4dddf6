#pragma once

#include "host/types.h"

/// The size of every name of a morph mixer, terminator included.
inline constexpr std::size_t kMorphNameSize = 256;

struct MorphSnapshotEntry {
    char Label[kMorphNameSize];     ///< An icon of 17 bytes, then the last part of the name.
    char FullName[kMorphNameSize];  ///< Of the vertex map.
    std::int32_t GroupIndex;
    float Weight;  ///< 1 adds the map once.
};
static_assert(sizeof(MorphSnapshotEntry) == 520);

struct GroupSnapshotEntry {
    char Name[kMorphNameSize];
    std::int32_t Parent;  ///< -1 at the top level.
};
static_assert(sizeof(GroupSnapshotEntry) == 260);

/// Its receiver frees both arrays and the record itself with `FreeHeap`.
struct MorphMixerSnapshot {
    MorphSnapshotEntry* Morphs;
    std::int32_t MorphCount;
    GroupSnapshotEntry* Groups;
    std::int32_t GroupCount;
    QZItemID Object;
};
static_assert(offsetof(MorphMixerSnapshot, Groups) == Slot(2));
static_assert(offsetof(MorphMixerSnapshot, Object) == Slot(4));

/// The Global through which other plug-ins read a morph mixer. [main thread]
struct MorphMixerFunctions {
    static constexpr const char* kName = "QZMorphMixerFunctions";

    /// `out` receives null when the object has no mixer, or when memory runs out.
    void (*getMorphMixerData)(QZItemID object, MorphMixerSnapshot** out);
};
