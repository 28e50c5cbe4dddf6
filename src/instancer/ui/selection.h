#pragma once

#include <vector>

#include "host/tree_pane.h"
#include "instancer/entry.h"
#include "instancer/generator.h"

namespace satchel::instancer {

/// What the window and its form act on: a generator, and the entries selected in its tree. It never answers an entry
/// that is not in the list, so ask again after anything modal.
struct Selection {
    /// The entry of a row, or null.
    MeshEntry* EntryOf(void* row) const;
    /// The entry that the form shows, or null.
    MeshEntry* Primary() const;
    /// In the order of the list.
    std::vector<MeshEntry*> Entries() const;

    void ReadFromTree() const;
    void ShowInTree() const;
    /// Takes a row out of the tree's selection, and puts `successor` in its place unless that is null.
    void ReplaceRow(MeshEntry& entry, MeshEntry* successor) const;

    InstancerData& generator;
    st_WinPane* tree = nullptr;  ///< Null while the window is being built.
};

}  // namespace satchel::instancer
