/*
 * Writes an instancer's settings into the scene as nested blocks and reads them back from scenes
 * of versions 1 to 3. Both directions loop over `kGeneratorSettings` and `kEntrySettings`:
 * `std::visit` unpacks a row's field, and an overload of `Put` or `Get` handles its type, so the
 * two sets must agree on how each type is laid out. `Loader` keeps the version and the surface
 * count as it meets them, because later blocks depend on both. Versions 1 and 2 take paths of
 * their own, since they kept item IDs and some settings elsewhere.
 */
#include "instancer/scene_data.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "instancer/entry.h"
#include "instancer/entry_list.h"
#include "instancer/services.h"
#include "instancer/settings.h"
#include "support/blocks.h"
#include "support/items.h"
#include "support/lists.h"
#include "support/node_graph.h"
#include "support/parameter.h"
#include "support/text.h"

namespace satchel::instancer {
namespace {

// `LoadEntryList` compares with this exactly. Raising it also needs a branch for the number it had
// before, or lists of that version load no entries.
constexpr std::uint32_t kCurrentVersion = 3;

constexpr BlockIdEntry kVersion{FourCC("VERS"), "Version"};
constexpr BlockIdEntry kGenerator{FourCC("IGMA"), "InstanceGenerator"};
constexpr BlockIdEntry kItemID{FourCC("MITI"), "ItemID"};
constexpr BlockIdEntry kItemData{FourCC("MITD"), "ItemData"};

constexpr auto kRootBlocks = BlockTable(kVersion, kGenerator);
constexpr auto kListBlocks = BlockTable(kItemID, kItemData);
// `SaveEntryList` still writes an ItemID block before each ItemData block. From version 3 on the
// item is among the settings themselves, so the loader looks for ItemData alone.
constexpr auto kListBlocksSinceVersion3 = BlockTable(kItemData);

constexpr std::size_t kTextSize = 1024;

/// A channel takes these as they are. The rows of other numbers say what they are stored as.
template <class Number>
constexpr bool kIsStorable = !std::is_same_v<Number, bool> && !std::is_same_v<Number, QZItemID>;

class Saver {
public:
    explicit Saver(const HostSaveState& channel) : out_{channel} {}

    void Save(const InstancerData& generator) {
        out_.Leaf(kVersion, kCurrentVersion);
        const auto block = out_.Open(kGenerator);
        SaveFields(generator, kGeneratorSettings);
    }

private:
    template <class Owner, class Table>
    void SaveFields(const Owner& owner, const Table& table) {
        for (const auto& row : table) {
            // A pointer to member gives `Put` the field's value. The tag types `SurfaceCount` and
            // `SceneFrame` have no field, so their `Put` gets the whole owner and works the value
            // out.
            const auto save = [&]<class Field>(Field field) {
                if constexpr (std::is_member_pointer_v<Field>) {
                    Put(row, owner.*field);
                } else {
                    Put(row, field, owner);
                }
            };
            std::visit(save, row.field);
        }
    }

    template <class Row, class Number>
    requires std::is_arithmetic_v<Number>
    void Put(const Row& row, Number value) {
        const auto block = out_.Open(row.block, row.Has(kInNestedBlock) ? BlockKind::Nested : BlockKind::Leaf);
        // The loader must read the same width, so its `Get` tests the traits in this order too. A
        // `kSigned` seed of 4294967295 goes out as -1 and comes back as 4294967295.
        if (row.Has(kInByte)) return out_.Write(static_cast<std::uint8_t>(value));
        if (row.Has(kSigned)) return out_.Write(static_cast<std::int32_t>(value));
        if constexpr (kIsStorable<Number>) out_.Write(value);
    }

    void Put(const auto& row, const std::string& text) { out_.Leaf(row.block, text); }
    void Put(const auto& row, const Parameter& parameter) { out_.Parameter(row.block, parameter); }
    void Put(const auto& row, const EnvelopeGroup& group) {
        out_.Leaf(row.block, std::string{OrEmpty(EnvGroupName(group.Get()))});
    }

    void Put(const auto& row, const NodeGraph& nodes) {
        const auto block = out_.Open(row.block);
        if (nodes) nodes.Save(out_.Channel());
    }

    void Put(const auto& row, const MeshEntryList& list) {
        const auto block = out_.Open(row.block);
        SaveEntryList(list);
    }

    void SaveEntryList(const MeshEntryList& list) {
        for (const auto& entry : list.Entries()) {
            const QZItemID item = entry->EntryItem();
            out_.Leaf(kItemID, static_cast<std::uint32_t>(item), ItemName(*services.items, item));
            SaveEntrySettings(*entry);
        }
    }

    void SaveEntrySettings(const MeshEntry& entry) {
        const auto block = out_.Open(kItemData);
        SaveFields(entry, kEntrySettings);
    }

    void Put(const auto& row, const std::vector<SurfaceNameNode>& surfaces) {
        // An empty list writes neither this block nor the count, and on loading it stays as
        // `InstancerLoad` cleared it.
        if (surfaces.empty()) return;
        const auto block = out_.Open(row.block, BlockKind::Leaf);
        for (const SurfaceNameNode& node : surfaces) out_.Write(node.name);
    }

    void Put(const auto& row, SurfaceCount, const InstancerData& generator) {
        const std::int32_t count = CountOf(generator.SurfaceNames);
        if (count != 0) out_.Leaf(row.block, count);
    }

    void Put(const auto& row, SceneFrame field, const InstancerData&) {
        // Looked up at save time, because the frames belong to the scene and not to the generator.
        // Without scene info, 0 is written.
        const SceneInfo* const scene = Lookup<SceneInfo>(HostGetGlobal());
        out_.Leaf(row.block, scene ? scene->*field.frame : 0);
    }

    BlockWriter out_;
};

/// The item of a stored ID. Only the two that stand for the generator's own item are negative.
QZItemID StoredItem(std::int32_t id) {
    // Widening keeps the sign, so the two special IDs can match. Any other value goes back through
    // 32 unsigned bits: a stored -2147483647 becomes item 2147483649.
    const auto widened = static_cast<QZItemID>(id);
    return widened == kOwnItem || widened == kDefaultEntryItem ? widened : static_cast<std::uint32_t>(id);
}

/// Version 1 kept what version 2 moved into the entries once for the whole generator, under IDs that begin with I.
bool WasShared(const EntrySetting& row) { return row.since == 2; }
// Replaces the letter in the top byte and keeps the other three, so MROT becomes IROT.
std::uint32_t SharedID(const EntrySetting& row) { return (row.block.id & 0x00FFFFFF) | std::uint32_t{'I'} << 24; }

class Loader {
public:
    Loader(InstancerData& generator, const HostLoadState& channel) : generator_{generator}, in_{channel} {}

    void Load() {
        while (const auto block = in_.Find(kRootBlocks)) {
            // The generator block ends the search, so a version counts only when it stands before
            // that block, which is where `Save` puts it. Without one, `version_` keeps its initial
            // 1.
            if (block.Is(kGenerator)) return version_ == 1 ? LoadVersion1() : LoadGenerator();
            in_.Read(version_);
        }
    }

private:
    /// The blocks that a version has, with the terminator.
    template <class Table>
    static std::vector<BlockIdEntry> BlocksOf(const Table& table, std::uint32_t version) {
        std::vector<BlockIdEntry> blocks;
        for (const auto& row : table) {
            if (row.since <= version) blocks.push_back(row.block);
        }
        blocks.emplace_back();
        return blocks;
    }

    void LoadGenerator() {
        const auto blocks = BlocksOf(kGeneratorSettings, kCurrentVersion);
        while (const auto block = in_.Find(blocks)) LoadBlock(block, generator_, kGeneratorSettings);
    }

    // Collects the shared settings in an entry that never joins the list, and copies them to the
    // real entries once all blocks are read. Copying last makes it irrelevant whether the entries
    // or the shared settings come first in the data.
    void LoadVersion1() {
        auto blocks = BlocksOf(kGeneratorSettings, 1);
        for (const EntrySetting& row : kEntrySettings) {
            if (WasShared(row)) blocks.insert(blocks.end() - 1, {SharedID(row), row.block.token});
        }
        MeshEntry shared{generator_, 0, "Temp"};
        while (const auto block = in_.Find(blocks)) {
            LoadBlock(block, generator_, kGeneratorSettings);
            for (const EntrySetting& row : kEntrySettings) {
                if (WasShared(row) && block.ID() == SharedID(row)) LoadField(shared, row);
            }
        }
        for (const auto& entry : generator_.EntryList.Entries()) HandDown(shared, *entry);
    }

    /// The area scale of version 1 is not carried over.
    static void HandDown(const MeshEntry& shared, MeshEntry& entry) {
        for (const EntrySetting& row : kEntrySettings) {
            // This matches the parameter rows without an input name, which are AreaScale and
            // NeutralScaleFactor, so neither of them is handed down.
            const bool isAreaScale = std::holds_alternative<EntryParameter MeshEntry::*>(row.field) && !row.input;
            if (WasShared(row) && !isAreaScale) CopySetting(entry, shared, row);
        }
        entry.ReferenceItem = 0;
    }

    /// Named by the ID as it is stored, which is unsigned before version 3.
    template <class StoredID>
    MeshEntry& AppendEntry(StoredID id) {
        const QZItemID item = StoredItem(static_cast<std::int32_t>(id));
        const std::string name = std::to_string(id);
        return generator_.EntryList.Append(std::make_unique<MeshEntry>(generator_, item, name.c_str()));
    }

    void LoadEntryList() {
        if (version_ == 1 || version_ == 2) return LoadOldEntryList();
        // Data of a version above 3 gets no entries, though `LoadGenerator` still reads its other
        // settings.
        if (version_ != kCurrentVersion) return;
        while (const auto block = in_.Find(kListBlocksSinceVersion3)) LoadEntrySettings(nullptr);
    }

    /// Versions 1 and 2 name the item in a block of its own, and the settings that follow are those of all its entries.
    void LoadOldEntryList() {
        MeshEntry* latest = nullptr;
        while (const auto block = in_.Find(kListBlocks)) {
            if (block.Is(kItemID)) {
                latest = &AppendEntry(in_.Read<std::uint32_t>().value_or(0));
            } else if (latest) {
                LoadEntrySettings(latest);
                // The last data read for an item wins. With items 5, 7 and 5, the data that
                // follows the third entry is also copied onto the first.
                for (const auto& entry : generator_.EntryList.Entries()) {
                    if (entry.get() != latest && entry->EntryItem() == latest->EntryItem()) Mirror(*latest, *entry);
                }
            }
        }
    }

    static void Mirror(const MeshEntry& loaded, MeshEntry& entry) {
        entry.CopyEntrySettings(loaded);
        // `Active` and `Color` carry `kNotCopied`, so they are assigned apart from the other
        // settings. `RotationCoord` carries it too, but has no block before version 3.
        entry.Active = loaded.Active;
        entry.Color = loaded.Color;
    }

    /// Without an entry, it makes one at the first block, which should be that of the item, or makes one of no item
    /// when there is no block.
    void LoadEntrySettings(MeshEntry* entry) {
        const auto blocks = BlocksOf(kEntrySettings, version_);
        while (const auto block = in_.Find(blocks)) {
            // The item's row must stay first in `kEntrySettings`. Versions 1 and 2 lack that
            // block, so the entry passed in for them keeps its item.
            const bool isItem = block.Is(kEntrySettings[0].block);
            const std::int32_t id = isItem ? in_.Read<std::int32_t>().value_or(0) : 0;
            // The ID is read before this because it also names the new entry. If another block
            // comes first, the entry starts with ID 0, and a later item block still sets its item.
            if (!entry) entry = &AppendEntry(id);
            if (isItem) {
                entry->SetEntryItem(StoredItem(id));
            } else {
                LoadBlock(block, *entry, kEntrySettings);
            }
        }
        if (!entry) AppendEntry(std::int32_t{0});
    }

    template <class Owner, class Table>
    void LoadBlock(const OpenBlock& block, Owner& owner, const Table& table) {
        for (const auto& row : table) {
            if (block.Is(row.block)) LoadField(owner, row);
        }
    }

    template <class Owner, class Row>
    void LoadField(Owner& owner, const Row& row) {
        const auto load = [&]<class Field>(Field field) {
            // A field that is an item ID is left alone here, as `LoadEntrySettings` sets the
            // entry's item through `SetEntryItem`. The scene frames match neither branch and are
            // dropped.
            if constexpr (std::is_member_pointer_v<Field> && !std::is_same_v<Field, QZItemID Owner::*>) {
                Get(row, owner.*field);
            } else if constexpr (std::is_same_v<Field, SurfaceCount>) {
                in_.Read(surfaceCount_);
            }
        };
        std::visit(load, row.field);
    }

    template <class Stored, class Number>
    void GetAs(double most, Number& field) {
        const auto value = in_.Read<Stored>();
        // A failed read or a number out of range leaves the field as it was. With `most` at 1, the
        // values 0 and 1 pass while 2 and -1 do not. NaN fails such a check too, as its
        // comparisons are false.
        if (value && (most == 0 || (*value >= Stored{} && *value <= most))) field = static_cast<Number>(*value);
    }

    template <class Row, class Number>
    requires std::is_arithmetic_v<Number>
    void Get(const Row& row, Number& field) {
        if (row.Has(kInByte)) return GetAs<std::uint8_t>(row.most, field);
        if (row.Has(kSigned)) return GetAs<std::int32_t>(row.most, field);
        if constexpr (kIsStorable<Number>) GetAs<Number>(row.most, field);
    }

    std::string ReadText() { return in_.ReadString(kTextSize).value_or(""); }

    void Get(const auto&, std::string& field) {
        // An empty or unreadable text keeps the present value.
        if (std::string text = ReadText(); !text.empty()) field = std::move(text);
    }
    void Get(const auto&, EnvelopeGroup& group) {
        if (const std::string name = ReadText(); !name.empty()) {
            services.envelopes->renameGroup(group.Get(), name.c_str());
        }
    }
    void Get(const auto&, Parameter& parameter) { parameter.Load(in_.Channel()); }
    void Get(const auto&, NodeGraph& nodes) {
        if (nodes) nodes.Load(in_.Channel());
    }

    void Get(const auto&, MeshEntryList&) { LoadEntryList(); }

    /// Data without a count holds one name.
    void Get(const auto&, std::vector<SurfaceNameNode>& surfaces) {
        surfaces.clear();
        // A count of 0 or less is taken as 1. With a count of 3 but only two names, the failed
        // third read ends the loop and the two are kept.
        while (std::ssize(surfaces) < std::max(surfaceCount_, 1)) {
            const auto name = in_.ReadString(SurfaceNameNode::kNameSize);
            if (!name) return;
            surfaces.push_back({*name, generator_.FindSurface(*name)});
        }
    }

    InstancerData& generator_;
    BlockReader in_;
    std::uint32_t version_ = 1;
    // Filled from the SurfaceCount block, which must come before the names. The order of the rows
    // in `kGeneratorSettings` sees to that when saving.
    std::int32_t surfaceCount_ = 0;
};

}  // namespace

void InstancerSave(const InstancerData* generator, const HostSaveState* channel) { Saver{*channel}.Save(*generator); }

void InstancerLoad(InstancerData* generator, const HostLoadState* channel) {
    MeshEntryList& entries = generator->EntryList;
    // The editors are released while the entries still exist, since after `ClearEntries` there
    // would be none left to go through.
    entries.ReleaseEntryNodeEditors();
    entries.ClearEntries();
    generator->SurfaceNames.clear();
    generator->Reshuffle();
    try {
        Loader{*generator, *channel}.Load();
    } catch (const std::bad_alloc&) {
        // The entries of part of a scene would pass for all of them.
        entries.ClearEntries();
        throw;
    }
    if (generator->Window) generator->Window->EntriesChanged();
}

}  // namespace satchel::instancer
