/*
 * Links three views of a selection: the rows of the tree, the set in generator.SelectedEntries,
 * and the entry list that decides which entries exist. ReadFromTree copies the tree's rows into
 * the set, ShowInTree does the reverse, and EntryOf checks a row against the list.
 */
#include "instancer/ui/selection.h"

#include "instancer/entry.h"
#include "instancer/entry_list.h"
#include "support/window.h"

namespace satchel::instancer {

MeshEntry* Selection::EntryOf(void* row) const {
    // Going through the list turns a row whose entry has left it into null.
    const MeshEntryList& list = generator.EntryList;
    return list.EntryAt(list.IndexOfEntry(static_cast<MeshEntry*>(row)));
}

MeshEntry* Selection::Primary() const { return tree ? EntryOf(TreePanePrimary(tree)) : nullptr; }

std::vector<MeshEntry*> Selection::Entries() const {
    std::vector<MeshEntry*> selected;
    // Walks the list and not the set, which gives list order and skips anything in the set that
    // the list no longer holds.
    for (const auto& entry : generator.EntryList.Entries()) {
        if (generator.SelectedEntries.contains(entry.get())) selected.push_back(entry.get());
    }
    return selected;
}

void Selection::ReadFromTree() const {
    generator.SelectedEntries.clear();
    for (void* row : SelectedRows<void>(tree)) {
        if (MeshEntry* const entry = EntryOf(row)) generator.SelectedEntries.insert(entry);
    }
}

void Selection::ShowInTree() const {
    // Read before the deselection, which would lose it. The loop leaves it out so that it can be
    // added last.
    MeshEntry* const primary = Primary();
    TreePaneDeselectAll(tree);
    for (MeshEntry* entry : Entries()) {
        if (entry != primary) TreePaneSelect(tree, entry, SelectMode::Add);
    }
    if (generator.SelectedEntries.contains(primary)) TreePaneSelect(tree, primary, SelectMode::Add);
}

void Selection::ReplaceRow(MeshEntry& entry, MeshEntry* successor) const {
    // The rows are saved before the tree is cleared. With A, B and C selected, replacing B by D
    // selects A, D and C; with a null successor, just A and C.
    const std::vector<MeshEntry*> rows = SelectedRows<MeshEntry>(tree);
    TreePaneDeselectAll(tree);
    for (MeshEntry* row : rows) {
        if (row == &entry) row = successor;
        if (row) TreePaneSelect(tree, row, SelectMode::Add);
    }
}

}  // namespace satchel::instancer
