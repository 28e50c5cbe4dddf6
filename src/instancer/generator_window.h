#pragma once

namespace satchel::instancer {

struct MeshEntry;

/// What a generator tells its options window, whether or not that is showing. [main thread]
class GeneratorWindow {
public:
    virtual ~GeneratorWindow() = default;

    /// The entry is about to be freed. It is still in the list but no longer among the selected entries. `successor`
    /// is the entry that takes its place, or null. `EntriesChanged` follows.
    virtual void EntryLeaving(MeshEntry& entry, MeshEntry* successor) = 0;
    /// Entries have come or gone, or their items or settings have been replaced.
    virtual void EntriesChanged() = 0;
    /// The user has edited an entry's node graph.
    virtual void NodesEdited() = 0;
    /// The root input of an entry's weight or timing has been connected or disconnected.
    virtual void NodeInputChanged() = 0;
};

}  // namespace satchel::instancer
