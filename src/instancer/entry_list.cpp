/*
 * Keeps a generator's entries and carries changes in the scene's items over to them. Entries are
 * owned through pointers, so their addresses survive growth of the list and can serve the
 * selection and the window. An entry about to go passes through `Retire` while it still exists,
 * and changes to the list end in `Announce`. Copies and rebuilds both go through `Replica`, which
 * makes a new entry instead of sharing host handles.
 */
#include "instancer/entry_list.h"

#include <algorithm>
#include <utility>

#include "instancer/choices.h"
#include "instancer/generator.h"
#include "instancer/services.h"
#include "support/items.h"
#include "support/text.h"

namespace satchel::instancer {
namespace {

// Goes depth first and lists a parent before its children. A child without polygons is left out,
// but the items below it are still searched.
void CollectChildObjects(MeshEntry& entry, QZItemID item) {
    const ItemInfo& items = *services.items;
    for (QZItemID child = items.firstChild(item); child != 0; child = items.nextChild(item, child)) {
        const HostObject* const object = items.type(child) == ItemType::Object ? FindObjectRecord(child) : nullptr;
        if (object && object->polygonCount > 0) entry.ChildObjects.push_back(child);
        CollectChildObjects(entry, child);
    }
}

// The list of changes ends at a `from` of 0, and the first match decides: with 5 to 7 and 7 to 9,
// target 5 becomes 7. The name is refreshed even without a match, and emptied if the target is
// gone.
void RemapTarget(MeshEntry& entry, const ItemIDChange* change) {
    if (entry.TargetID == 0) return;
    while (change->from != 0 && change->from != entry.TargetID) ++change;
    if (change->from != 0) entry.TargetID = change->to;
    entry.TargetItem = entry.TargetID == 0 ? "" : ItemName(*services.items, entry.TargetID);
}

}  // namespace

// `DefaultEntry` is built before `owner_`, hence from the argument. Its constructor reads the
// owner's envelope group, which must exist by then.
MeshEntryList::MeshEntryList(InstancerData& owner) : DefaultEntry{owner, kDefaultEntryItem}, owner_{owner} {}

MeshEntry* MeshEntryList::EntryAt(std::int32_t index) const {
    return IsIndexInto(entries_, index) ? entries_[index].get() : nullptr;
}

std::int32_t MeshEntryList::IndexOfEntry(const MeshEntry* entry) const {
    // Compares addresses without following `entry`, which is why a dangling pointer does no harm.
    const auto found = std::ranges::find(entries_, entry, &std::unique_ptr<MeshEntry>::get);
    return found == entries_.end() ? -1 : static_cast<std::int32_t>(found - entries_.begin());
}

MeshEntry* MeshEntryList::FirstEntryOf(QZItemID item) const {
    // Compares resolved items, so an entry holding `kOwnItem` is found under the generator's own
    // id.
    const auto found = std::ranges::find(entries_, item, &MeshEntry::EntryItem);
    return found == entries_.end() ? nullptr : found->get();
}

std::int32_t MeshEntryList::ActiveEntryCount() const {
    return static_cast<std::int32_t>(std::ranges::count(entries_, true, &MeshEntry::Active));
}

MeshEntry& MeshEntryList::AddEntry(QZItemID item) {
    constexpr std::int32_t kFirstColor = 8;
    auto entry = std::make_unique<MeshEntry>(owner_, item);
    // `Count()` is taken before the entry joins, so the first one gets 8, the next 9, wrapping at
    // `kColorCount`.
    entry->Color = static_cast<std::uint8_t>((kFirstColor + Count()) % kColorCount);
    return Append(std::move(entry));
}

MeshEntry& MeshEntryList::Append(std::unique_ptr<MeshEntry> entry) {
    MeshEntry& appended = *entries_.emplace_back(std::move(entry));
    Announce();
    return appended;
}

void MeshEntryList::CopyEntryList(const MeshEntryList& source) {
    // Passes the unresolved `Mesh`, so an entry that stands for the generator's own item refers to
    // the new generator's item in the copy.
    for (const auto& entry : source.entries_) Append(Replica(*entry, entry->Mesh));
}

void MeshEntryList::RemoveEntryAt(std::int32_t index) {
    if (!EntryAt(index)) return;
    // Must precede the erase, as both the selection and the window are handed the living entry.
    Retire(*entries_[index], nullptr);
    entries_.erase(entries_.begin() + index);
    Announce();
}

// Searches afresh after each removal, since erasing shifts the later indices.
void MeshEntryList::RemoveEntriesOf(QZItemID item) {
    while (const MeshEntry* entry = FirstEntryOf(item)) RemoveEntryAt(IndexOfEntry(entry));
}

void MeshEntryList::ClearEntries() {
    for (const auto& entry : entries_) Retire(*entry, nullptr);
    entries_.clear();
    Announce();
}

bool MeshEntryList::SetEntryItemAt(QZItemID item, std::int32_t index) {
    // Both removal and an index without an entry answer false.
    if (item == 0) RemoveEntryAt(index);
    if (item == 0 || !EntryAt(index)) return false;
    entries_[index]->SetEntryItem(item);
    Announce();
    return true;
}

void MeshEntryList::RemapEntryItems(const ItemIDChange* changes) {
    for (const auto& entry : entries_) RemapTarget(*entry, changes);
    for (const ItemIDChange* change = changes; change->from != 0; ++change) {
        // Removal comes before the inner loop, which then finds no entry left to give the item 0.
        if (change->to == 0) RemoveEntriesOf(change->from);
        for (const auto& entry : entries_) {
            if (entry->EntryItem() == change->from) entry->SetEntryItem(change->to);
        }
    }
    Announce();
}

void MeshEntryList::RenameEntryItems(const ItemRename* renames) {
    for (const ItemRename* rename = renames; rename->item != 0; ++rename) {
        for (const auto& entry : entries_) {
            // A target name that no longer matches the old name is left as it is.
            if (entry->TargetID == rename->item && entry->TargetItem == OrEmpty(rename->oldName)) {
                entry->TargetItem = OrEmpty(rename->newName);
            }
        }
        if (MeshEntry* const entry = FirstEntryOf(rename->item)) entry->SetEntryItem(rename->item);
    }
    Announce();
}

void MeshEntryList::RebuildEntries() {
    for (auto& entry : entries_) {
        auto successor = Replica(*entry, entry->EntryItem());
        successor->Active = entry->Active;
        successor->ReferenceItem = AncestorAtLevel(successor->EntryItem(), successor->ParentStop);
        // The old entry dies in the assignment below, so its selection has to pass to the
        // successor first.
        Retire(*entry, successor.get());
        entry = std::move(successor);
        Announce();
    }
}

void MeshEntryList::RefreshChildObjects() {
    for (const auto& entry : entries_) {
        // Cleared even for entries that are inactive or without hierarchy, so no earlier children
        // linger.
        entry->ChildObjects.clear();
        if (entry->Active && entry->Hierarchy) CollectChildObjects(*entry, entry->EntryItem());
    }
}

void MeshEntryList::UpdateEntries(std::int32_t frame, double time) {
    for (const auto& entry : entries_) {
        // As long as the id is 0 the search is repeated at each new time, so a target that turns
        // up later is still found.
        if (entry->TargetID == 0 && !entry->TargetItem.empty()) {
            entry->TargetID = FindItemByName(*services.items, entry->TargetItem);
        }
        if (entry->Nodes) entry->Nodes.NewTime(frame, time);
    }
}

void MeshEntryList::InitEntryNodeEditors(RenderMode mode) {
    for (const auto& entry : entries_) {
        if (entry->Nodes) entry->Nodes.Init(mode);
    }
}

void MeshEntryList::ReleaseEntryNodeEditors() {
    for (const auto& entry : entries_) {
        if (entry->Nodes) entry->Nodes.Cleanup();
    }
}

std::unique_ptr<MeshEntry> MeshEntryList::Replica(const MeshEntry& entry, QZItemID item) const {
    auto replica = std::make_unique<MeshEntry>(owner_, item);
    // `CopyEntrySettings` skips the colour and the rotation setting, so they follow by hand.
    replica->CopyEntrySettings(entry);
    replica->Color = entry.Color;
    replica->RotationCoord = entry.RotationCoord;
    return replica;
}

void MeshEntryList::Retire(MeshEntry& entry, MeshEntry* successor) {
    // The successor is selected only if the old entry was. Without a successor the selection just
    // loses the entry.
    if (owner_.SelectedEntries.erase(&entry) != 0 && successor) owner_.SelectedEntries.insert(successor);
    if (owner_.Window) owner_.Window->EntryLeaving(entry, successor);
}

void MeshEntryList::Announce() const {
    if (owner_.Window) owner_.Window->EntriesChanged();
}

}  // namespace satchel::instancer
