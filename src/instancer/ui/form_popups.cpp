/*
 * Supplies the form's popups for alignment, parent, target and surface, whose choices depend on
 * the generator or the scene. Each popup is a set of four functions: count and name fill the menu,
 * current finds the choice to show for the primary entry, and choose applies a pick to the
 * selected entries or, for surfaces, to the generator. The lists are built anew on each call, so a
 * choice is an index into the scene as it stands at that moment. Stored ids, handles and names are
 * what link a setting to its item when the order changes.
 */
#include "instancer/ui/form_popups.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "instancer/choices.h"
#include "instancer/generator.h"
#include "instancer/services.h"
#include "instancer/texts.h"
#include "support/callback.h"
#include "support/items.h"
#include "support/lists.h"

namespace satchel::instancer {
namespace {

constexpr const char* kNoItem = Text<"msg_bracketNone">;

// Item 0 stands for no item, and is answered here without asking the host.
const char* NameOrNone(QZItemID item) { return item == 0 ? kNoItem : services.items->name(item); }

// The count is what the popup offers, while names may hold more. The polygon row offers 3 but
// names 4, so a stored alignment of 3 still has a text, although ClampAlignments would lower it to
// 2.
struct Alignments {
    std::int32_t count;
    const char* names[4];  ///< A stored scene may hold one that is named but not offered.
};

/// By type.
constexpr Alignments kAlignments[Distribution::kCount] = {
    {1, {Text<"msg_Item">}},
    {2, {Text<"msg_Item">, Text<"msg_Normals">}},
    {3, {Text<"msg_Item">, Text<"msg_Normals">, Text<"msg_EdgeAligned">, Text<"msg_OriginalEdgeAligned">}},
    {1, {Text<"msg_Particles">}},
    {2, {Text<"msg_Item">, Text<"msg_Normals">}},
    {1, {Text<"msg_Item">}},
    {2, {Text<"msg_Item">, Text<"msg_Rim">}},
    {2, {Text<"msg_MotionItem">, Text<"msg_Path">}},
    {4, {Text<"msg_SplineWorld">, Text<"msg_None">, Text<"msg_SplineLocal">, Text<"msg_OrientToSpline">}},
};

const Alignments& AlignmentsOf(const Selection& selection) {
    // Held as unsigned, so that the one comparison below also catches a negative value, which
    // wraps to a huge one. Unknown types get the row of Distribution::Item.
    const std::uint32_t type = selection.generator.Type;
    return kAlignments[type < Distribution::kCount ? type : Distribution::Item];
}

std::int32_t AlignmentCount(const Selection* selection) { return AlignmentsOf(*selection).count; }

const char* AlignmentName(const Selection* selection, std::int32_t index) {
    const auto& names = AlignmentsOf(*selection).names;
    // Rows with fewer than four names are filled up with null. Index 1 of the first row passes the
    // range check but is null, and so gives an empty text.
    return IsIndexInto(names, index) && names[index] ? names[index] : "";
}

std::int32_t CurrentAlignment(MeshEntry& primary) { return primary.Alignment; }

void ChooseAlignment(const Selection& selection, std::int32_t choice) {
    for (MeshEntry* entry : selection.Entries()) entry->Alignment = choice;
    // The raw choice may be out of range, so it is limited after it is stored. With the points
    // type, a choice of 5 ends up as 1 and -1 as 0.
    ClampAlignments(selection);
}

/// The primary entry's item, and then its ancestors.
std::vector<QZItemID> Lineage(const Selection& selection) {
    const MeshEntry* const primary = selection.Primary();
    std::vector<QZItemID> items;
    // Without a primary entry the walk starts at 0 and the list stays empty. Otherwise it climbs
    // until an item has no parent.
    for (QZItemID item = primary ? primary->EntryItem() : 0; item != 0; item = services.items->parent(item)) {
        items.push_back(item);
    }
    return items;
}

std::int32_t ParentCount(const Selection* selection) {
    const std::int32_t count = CountOf(Lineage(*selection));
    // The lineage includes the item itself, so a count of 1 means that it has no parent and there
    // is nothing to choose. An item with a parent and a grandparent gives 3 choices.
    return count > 1 ? count : 0;
}

const char* ParentName(const Selection* selection, std::int32_t index) {
    return NameOrNone(ValueAt(Lineage(*selection), index));
}

std::int32_t CurrentParent(MeshEntry& primary) { return primary.ParentStop; }

void ChooseParent(const Selection& selection, std::int32_t levels) {
    if (levels < 0) return;
    for (MeshEntry* entry : selection.Entries()) {
        // Each entry climbs from its own item, so one choice can lead to different ancestors. An
        // entry with too few of them refers to its own item, yet keeps the chosen level.
        const QZItemID ancestor = AncestorAtLevel(entry->EntryItem(), levels);
        entry->ParentStop = levels;
        entry->ReferenceItem = ancestor != 0 ? ancestor : entry->EntryItem();
    }
}

/// By choice, the first of which is no item.
std::vector<QZItemID> Targets() {
    auto targets = ItemsOfTypes(services.items, {ItemType::Object, ItemType::Light, ItemType::Camera});
    targets.insert(targets.begin(), 0);
    return targets;
}

std::int32_t TargetCount() { return CountOf(Targets()); }

const char* TargetName(void* /*selection*/, std::int32_t index) { return NameOrNone(ValueAt(Targets(), index)); }

// The id decides, not the stored index, which goes stale when items are added or removed. The
// index is therefore worked out again and written back on each query.
std::int32_t CurrentTarget(MeshEntry& primary) { return primary.TargetIndex = PlaceOf(Targets(), primary.TargetID); }

void ChooseTarget(const Selection& selection, std::int32_t choice) {
    if (choice < 0) return;
    // Looked up once, before the loop, so that all the selected entries get the same item. Index,
    // id and name must be set together to describe one target.
    const QZItemID target = ValueAt(Targets(), choice);
    for (MeshEntry* entry : selection.Entries()) {
        entry->TargetIndex = choice;
        entry->TargetID = target;
        entry->TargetItem = target == 0 ? "" : ItemName(*services.items, target);
    }
}

/// By choice, the first of which is null and stands for all surfaces.
std::vector<HostSurface*> Surfaces(const InstancerData& generator) {
    const SurfaceFuncs* const funcs = services.surfaces;
    // The null at the front keeps choice 0 for all surfaces, even when the host has no surface
    // functions.
    std::vector<HostSurface*> surfaces{nullptr};
    for (HostSurface* surface : Terminated(funcs ? funcs->byObject(generator.ItemID) : nullptr)) {
        surfaces.push_back(surface);
    }
    return surfaces;
}

// The surface must not be null. Handles come from Surfaces, which finds them through the same
// service, so the service exists whenever there is a handle.
std::string SurfaceName(HostSurface* surface) { return std::string{OrEmpty(services.surfaces->name(surface))}; }

/// A stored name may have been cut, and a handle may be out of date.
bool StandsFor(const SurfaceNameNode& node, HostSurface* surface) {
    // Null never matches, which keeps the choice for all surfaces from being taken for a stored
    // node.
    return surface && (node.surface == surface || node.name == SurfaceName(surface));
}

std::int32_t SurfaceChoiceCount(const Selection* selection) { return CountOf(Surfaces(selection->generator)); }

/// The text lasts until the next call.
const char* SurfaceChoiceName(const Selection* selection, std::int32_t index) {
    InstancerData& generator = selection->generator;
    HostSurface* const surface = ValueAt(Surfaces(generator), index);
    if (!surface) return Text<"msg_All">;

    static std::string text;
    text = SurfaceName(surface);
    const auto node = std::ranges::find_if(generator.SurfaceNames, [&](auto& n) { return StandsFor(n, surface); });
    if (node != generator.SurfaceNames.end()) {
        // Asking for a name also repairs the node: exchange stores the current handle and returns
        // the old one. A reshuffle follows when they differ, so a node found by its name triggers
        // it once and not at every drawing of the menu.
        if (std::exchange(node->surface, surface) != surface) generator.Reshuffle();
        text = Format("%s %s", Icon<"MIMG_CHECKMARK">, text.c_str());
    }
    return text.c_str();
}

/// The last of those that are chosen.
std::int32_t CurrentSurface(MeshEntry& primary) {
    const std::vector<SurfaceNameNode>& chosen = primary.Owner.SurfaceNames;
    const std::vector<HostSurface*> surfaces = Surfaces(primary.Owner);
    // Searched from the back, and nodes whose surface is no longer on the object are passed over.
    // If none is left, the answer is 0, the choice for all surfaces.
    for (auto node = chosen.rbegin(); node != chosen.rend(); ++node) {
        const auto found = std::ranges::find_if(surfaces, [&](HostSurface* s) { return StandsFor(*node, s); });
        if (found != surfaces.end()) return PlaceOf(surfaces, *found);
    }
    return 0;
}

void ToggleSurface(const Selection& selection, std::int32_t choice) {
    std::vector<SurfaceNameNode>& chosen = selection.generator.SurfaceNames;
    // Choice 0 empties the list, and as its surface is null, nothing is added below.
    if (choice == 0) chosen.clear();
    HostSurface* const surface = ValueAt(Surfaces(selection.generator), choice);
    // Erasing doubles as the test: if a node was removed, the surface was chosen and is now off.
    // If none was, it is added with its name cut to the field size, and the handle still matches
    // where a cut name would not.
    if (surface && std::erase_if(chosen, [&](auto& node) { return StandsFor(node, surface); }) == 0) {
        chosen.push_back({CutKeyToField(SurfaceName(surface), SurfaceNameNode::kNameSize), surface});
    }
}

}  // namespace

constinit const FormPopup kAlignmentPopup{Callback<AlignmentCount>, Callback<AlignmentName>, CurrentAlignment,
                                          ChooseAlignment};
constinit const FormPopup kParentPopup{Callback<ParentCount>, Callback<ParentName>, CurrentParent, ChooseParent};
constinit const FormPopup kTargetPopup{Callback<TargetCount>, Callback<TargetName>, CurrentTarget, ChooseTarget};
constinit const FormPopup kSurfacePopup{Callback<SurfaceChoiceCount>, Callback<SurfaceChoiceName>, CurrentSurface,
                                        ToggleSurface};

void ClampAlignments(const Selection& selection) {
    // Each row offers at least one alignment, so last is never negative and the range given to
    // clamp is valid. After a change from type 8 to type 1, an alignment of 3 becomes 1.
    const std::int32_t last = AlignmentsOf(selection).count - 1;
    for (MeshEntry* entry : selection.Entries()) entry->Alignment = std::clamp(entry->Alignment, 0, last);
}

}  // namespace satchel::instancer
