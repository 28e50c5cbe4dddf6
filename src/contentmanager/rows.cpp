/*
 * Presents the context's content items as a tree with four columns and moves the selection within
 * it. The tree holds no copy of the rows: it asks the callbacks for texts, children and expansion,
 * and they read the context and the items directly. A null row stands for the level above the
 * root, whose only child is the root itself. Keyboard navigation and the search for external files
 * work on the same items and change only the tree's selection.
 */
#include "contentmanager/rows.h"

#include <algorithm>
#include <utility>

#include "contentmanager/content_tree.h"
#include "contentmanager/texts.h"
#include "support/callback.h"
#include "support/lists.h"

namespace satchel::contentmanager {
namespace {

// The order is that of kColumnTitles. kColumnCount has to stay last, since it sizes the titles and
// bounds the loop over the columns.
enum Column : std::int32_t { kItemColumn, kStatusColumn, kSourceColumn, kDestinationColumn, kColumnCount };

constexpr const char* kColumnTitles[kColumnCount] = {Text<"Item">, Text<"Status">, Text<"Source">, Text<"Destination">};
constexpr const char* kNoCell = "...---...";

const char* StatusText(ContentStatus status) {
    // Without a default case, a compiler can warn when a new status is not handled. The return
    // after the switch catches values outside the enum.
    switch (status) {
        case ContentStatus::None: return "";
        case ContentStatus::Local: return Text<"Local">;
        case ContentStatus::External: return Text<"External">;
        case ContentStatus::Ignored: return Text<"Ignored">;
    }
    return Text<"unknown">;
}

// The first file speaks for the whole row, also for an image sequence with many files.
const char* SourceText(const ConManContext& context, const ContentItem& row) {
    if (row.type == ContentType::Scene) return context.contentDir.c_str();
    if (row.files.empty()) return "";
    const ContentFile& file = row.files.front();
    // Both branches name strings that the file itself holds, so no temporary is made and the
    // pointer stays valid as long as the file is unchanged.
    return (file.srcRelative.empty() ? file.srcPath : file.srcRelative).c_str();
}

const char* DestinationText(const ConManContext& context, const ContentItem& row) {
    if (row.type != ContentType::Scene) return row.files.empty() ? "" : row.files.front().dstRelative.c_str();
    return context.targetDir.empty() ? Text<"<no destination>"> : context.targetDir.c_str();
}

const char* CellText(const ConManContext* context, const ContentItem* row, std::int32_t column) {
    if (!row) return kNoCell;
    switch (column) {
        case kItemColumn: return row->name.c_str();
        case kStatusColumn: return StatusText(row->Status());
        case kSourceColumn: return SourceText(*context, *row);
        case kDestinationColumn: return DestinationText(*context, *row);
        default: return kNoCell;
    }
}

// The null row counts as expanded, as the root would otherwise stay hidden.
bool IsExpanded(const ConManContext*, const ContentItem* row) { return !row || row->expanded; }

void SetExpanded(const ConManContext*, ContentItem* row, std::int32_t on) {
    if (row) row->expanded = on != 0;
}

std::int32_t ChildCount(const ConManContext*, const ContentItem* row) { return row ? CountOf(row->children) : 1; }

// For the null row the index is ignored, since ChildCount reports just one child there.
ContentItem* ChildAt(ConManContext* context, const ContentItem* row, std::int32_t index) {
    return row ? row->Child(index) : &context->root;
}

/// A right click leaves the selection alone.
bool SwallowsClick(const ConManContext*, const ContentItem* row, std::int32_t /*column*/, const TreeClick* click) {
    return row && click->clicks == 1 && click->button == MouseButton::Right;
}

constexpr TreeCallbacks kTreeCallbacks{.text = Callback<CellText>,
                                       .isExpanded = Callback<IsExpanded>,
                                       .count = Callback<ChildCount>,
                                       .child = Callback<ChildAt>,
                                       .setExpanded = Callback<SetExpanded>,
                                       .click = Callback<SwallowsClick>};

// Gives the neighbour at that offset, or null for the root, which has no siblings. From the first
// of three rows, an offset of -1 leads to place -1, and from the last an offset of 1 leads to
// place 3. It is left to Child to answer null for these.
ContentItem* Sibling(const ContentItem& row, int offset) {
    if (!row.parent) return nullptr;
    const auto& siblings = row.parent->children;
    const auto place = std::ranges::find_if(siblings, [&](const auto& sibling) { return sibling.get() == &row; });
    return row.parent->Child(place - siblings.begin() + offset);
}

}  // namespace

st_WinPane* BuildContentTree(Window& window, ConManContext& context) {
    st_WinPane* const tree = window.AddTree(&context, kTreeCallbacks, kColumnTitles);
    for (std::int32_t column = 0; column < kColumnCount; ++column) {
        TreePaneColumnSetWidthAdjust(tree, column, ColumnAdjust::ByUser);
    }
    // Comes after the loop, so that the status column departs from the general setting: it fits
    // its content and doesn't adapt its width.
    TreePaneColumnSetDesiredWidth(tree, kStatusColumn, WidthMode::FitContent, 0);
    TreePaneColumnSetWidthAdapt(tree, kStatusColumn, false);
    // Multiple selection is what lets SelectMode::Add work below. No callback is needed, as the
    // selection is read from the tree when an action wants it.
    TreePaneSelectType(tree, TreeSelection::Multiple, kEmptyCallback);
    return tree;
}

void NavigateContentTree(st_WinPane* tree, ContentItem& root, KeyCode key, bool extend) {
    const auto* const anchor = static_cast<const ContentItem*>(TreePanePrimary(tree));
    // With nothing selected, each arrow key selects the root. Left goes to the parent and stays on
    // the root once there.
    if (!anchor || key == KeyLeft) {
        TreePaneSelect(tree, anchor && anchor->parent ? anchor->parent : &root, SelectMode::Replace);
    } else if (key == KeyRight) {
        if (ContentItem* const child = anchor->Child(0)) TreePaneSelect(tree, child, SelectMode::Replace);
    } else if (ContentItem* const sibling = Sibling(*anchor, key == KeyUp ? -1 : 1)) {
        TreePaneSelect(tree, sibling, extend && sibling->type == anchor->type ? SelectMode::Add : SelectMode::Replace);
    }
}

void SelectExternals(st_WinPane* tree, ContentItem& root) {
    SelectMode mode = SelectMode::Replace;
    VisitContentTree(root, [&](ContentItem& row) {
        // The first match replaces the old selection and the later ones join it: for externals A
        // and B, A is selected with Replace and B with Add. If there are none, the selection stays
        // as it was.
        if (row.Status() == ContentStatus::External) TreePaneSelect(tree, &row, std::exchange(mode, SelectMode::Add));
        return true;
    });
}

}  // namespace satchel::contentmanager
