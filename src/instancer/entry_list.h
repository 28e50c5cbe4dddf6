#pragma once

#include <memory>
#include <span>
#include <vector>

#include "instancer/entry.h"
#include "support/lists.h"

namespace satchel::instancer {

/// A generator's entries in the user's order. Every operation keeps the generator's selection free of entries that are
/// gone, and tells its window what has changed. [main thread]
class MeshEntryList {
public:
    explicit MeshEntryList(InstancerData& owner);

    std::span<const std::unique_ptr<MeshEntry>> Entries() const { return entries_; }
    std::int32_t Count() const { return CountOf(entries_); }
    /// Null when there is none.
    MeshEntry* EntryAt(std::int32_t index) const;
    /// -1 when the entry is not in the list, in which case it may be null or dangling.
    std::int32_t IndexOfEntry(const MeshEntry* entry) const;
    std::int32_t ActiveEntryCount() const;

    /// With the next colour of the palette.
    MeshEntry& AddEntry(QZItemID item);
    MeshEntry& Append(std::unique_ptr<MeshEntry> entry);
    /// Appends copies of the source's entries, all active.
    void CopyEntryList(const MeshEntryList& source);
    void RemoveEntryAt(std::int32_t index);
    /// Removes every entry of that item.
    void RemoveEntriesOf(QZItemID item);
    void ClearEntries();
    /// Answers whether an entry took the item. The item 0 removes the entry instead.
    bool SetEntryItemAt(QZItemID item, std::int32_t index);

    void RemapEntryItems(const ItemIDChange* changes);
    void RenameEntryItems(const ItemRename* renames);
    /// Replaces every entry by a fresh one with its settings.
    void RebuildEntries();
    /// The first entry of that item, or null.
    MeshEntry* FirstEntryOf(QZItemID item) const;

    void RefreshChildObjects();
    /// Finds targets by name and takes the node graphs to the time.
    void UpdateEntries(std::int32_t frame, double time);
    void InitEntryNodeEditors(RenderMode mode);
    void ReleaseEntryNodeEditors();

    /// Gets the instances that no entry's weight claims. It is never shown, stored or copied.
    MeshEntry DefaultEntry;
    /// A permutation that spreads the entries over the instances.
    std::vector<std::int32_t> InstanceOrder;

private:
    std::unique_ptr<MeshEntry> Replica(const MeshEntry& entry, QZItemID item) const;
    void Retire(MeshEntry& entry, MeshEntry* successor);
    void Announce() const;

    InstancerData& owner_;
    std::vector<std::unique_ptr<MeshEntry>> entries_;
};

}  // namespace satchel::instancer
