/*
 * Shows the links of a mesh as a two-column tree whose rows can be renamed, given a weight map or
 * dragged to a new parent. The tree pane holds no nodes: it hands the callbacks a polygon, which
 * they look up in `forest_` on every call, with null standing for the top level. Changes go to the
 * mesh through `CurrentEdit`, so a handler calls `EnsureEdit` before it uses one. To see the mesh
 * afresh, the edit is ended, another begun and the forest read again, which replaces the nodes.
 */
#include "spindletree/window.h"

#include <string>
#include <utility>

#include "spindletree/forest.h"
#include "spindletree/name_forms.h"
#include "spindletree/texts.h"
#include "support/callback.h"
#include "support/lists.h"
#include "support/window.h"

namespace satchel::spindletree {
namespace {

constexpr WindowDefinition kWindow{.title = Text<"Spindle Tree">,
                                   .frame = WindowFrame::Dialog,
                                   .configTag = FourCC("BONZ"),
                                   .size = {434, 320},
                                   .minimum = {217, 160}};
constexpr std::int32_t kScrollerWidth = 17;

// The values index `kColumnTitles` and are the column numbers that the tree callbacks receive, so
// the order of both must agree.
enum Column : std::int32_t { kNameColumn, kWeightMapColumn };
constexpr const char* kColumnTitles[] = {Text<"Spindles">, Text<"Weight Map">};

// The two shares add up to the whole width of the pane: 0.6 + 0.4 = 1.
constexpr double kNameShare = 0.6;
constexpr double kWeightMapShare = 0.4;
constexpr DialogButton kButtons[] = {{Text<"Close">, ButtonMode::Default}};

/// One run of the command. The tree pane knows a row by its polygon, which outlives the nodes of a rebuild.
class SpindleTreeWindow {
public:
    SpindleTreeWindow(HostGlobalFunc lookup, const CommandSequence& command, SkeletonEdit edit);
    // The host is given `this` for its callbacks, so the object must stay where it was built.
    SpindleTreeWindow(const SpindleTreeWindow&) = delete;
    SpindleTreeWindow& operator=(const SpindleTreeWindow&) = delete;

    void Run();

private:
    const char* SpindleTreeText(QZPol* row, std::int32_t column);
    bool SpindleTreeIsExpanded(QZPol* row);
    void SpindleTreeSetExpanded(QZPol* row, std::int32_t on);
    std::int32_t SpindleTreeCount(QZPol* row);
    QZPol* SpindleTreeChild(QZPol* row, std::int32_t index);
    void SpindleTreeMove(QZPol* row, QZPol* parentRow, std::int32_t position);
    void SpindleTreeEdit(QZPol* row, std::int32_t column, const TreeClick* click);
    void SpindleCloseEvent(st_IComp* dialog, ComponentEvent event);
    void SpindleWindowResized(std::int32_t width, std::int32_t height);
    void SpindleWindowKey(std::uint32_t key);

    void Close() { WObjClose(TreeWindow.Get()); }

    /// Answers whether an edit is open, after beginning one if need be.
    bool EnsureEdit();
    void RebuildSpindleTree();

    HostGlobalFunc lookup_;
    // Held by reference for the edits begun later, so the command must outlive the window.
    const CommandSequence& CommandLocal;
    // Must stay declared before `forest_`, which is initialised by reading from it.
    SkeletonEdit CurrentEdit;
    SpindleForest forest_;
    Window TreeWindow;
    st_WinPane* TreePane;
    st_WinPane* ComponentPane;
    st_IComp* CloseDialog;
    st_IComp* TreeScroller;
};

SpindleTreeWindow::SpindleTreeWindow(HostGlobalFunc lookup, const CommandSequence& command, SkeletonEdit edit)
    : lookup_{lookup},
      CommandLocal{command},
      CurrentEdit{std::move(edit)},
      forest_{CurrentEdit.ReadForest()},
      TreeWindow{this, kWindow} {
    WModResizeProc(TreeWindow.Get(), EventCallback<&SpindleTreeWindow::SpindleWindowResized>);
    WModKeyEventProc(TreeWindow.Get(), EventCallback<&SpindleTreeWindow::SpindleWindowKey>);
    // `EventCallback` finds the object in the user data, the second argument of the resize and key
    // events.
    WObjSetUserData(TreeWindow.Get(), this);

    const TreeCallbacks callbacks{.text = Callback<&SpindleTreeWindow::SpindleTreeText>,
                                  .isExpanded = Callback<&SpindleTreeWindow::SpindleTreeIsExpanded>,
                                  .count = Callback<&SpindleTreeWindow::SpindleTreeCount>,
                                  .child = Callback<&SpindleTreeWindow::SpindleTreeChild>,
                                  .move = Callback<&SpindleTreeWindow::SpindleTreeMove>,
                                  .setExpanded = Callback<&SpindleTreeWindow::SpindleTreeSetExpanded>,
                                  .click = Callback<&SpindleTreeWindow::SpindleTreeEdit>};
    TreePane = TreeWindow.AddTree(this, callbacks, kColumnTitles);
    TreePaneColumnSetDesiredWidth(TreePane, kNameColumn, WidthMode::Fraction, kNameShare);
    TreePaneColumnSetDesiredWidth(TreePane, kWeightMapColumn, WidthMode::Fraction, kWeightMapShare);
    TreePaneSelectType(TreePane, TreeSelection::Single, nullptr);

    ComponentPane = TreeWindow.AddComponentPane(this);
    CloseDialog = AddDialogButtons(ComponentPane, kButtons, Callback<&SpindleTreeWindow::SpindleCloseEvent>);
    // Comes last because it ties together two panes that must both exist by now.
    TreeScroller = AddTreeScroller(ComponentPane, TreePane, Orientation::Vertical);
}

void SpindleTreeWindow::Run() {
    TreePaneUpdate(TreePane);
    WObjOpen(TreeWindow.Get());
    while (WManGetInput(TreeWindow.Get(), true) >= 0) {
    }
}

void SpindleTreeWindow::SpindleWindowKey(std::uint32_t key) {
    if ((key & KeyCodeMask) == KeyEscape) Close();
}

// The dialog takes the whole window first, since only then does its container region tell what
// room the buttons leave. The scroller's strip is cut from the right of that room: a room 434 wide
// gives the tree 417 and starts the scroller 417 from the room's left edge.
void SpindleTreeWindow::SpindleWindowResized(std::int32_t width, std::int32_t height) {
    ICompSetBox(CloseDialog, {0, 0, width, height});
    const PixelBox room = ICompContainerRegion(CloseDialog);
    const std::int32_t treeWidth = room.width - kScrollerWidth;
    WPaneSetPosition(TreePane, {room.x, room.y, treeWidth, room.height});
    ICompSetBox(TreeScroller, {room.x + treeWidth, room.y, kScrollerWidth, room.height - 1});
}

const char* SpindleTreeWindow::SpindleTreeText(QZPol* row, std::int32_t column) {
    const SpindleNode* const node = forest_.FindSpindleNode(row);
    if (!node) return "";
    if (column == kNameColumn) return node->CachedName ? node->CachedName->c_str() : "Bone 0";
    return node->CachedWeightMap.empty() ? "--" : node->CachedWeightMap.c_str();
}

bool SpindleTreeWindow::SpindleTreeIsExpanded(QZPol* row) {
    const SpindleNode* const node = forest_.FindSpindleNode(row);
    return node && node->expanded;
}

void SpindleTreeWindow::SpindleTreeSetExpanded(QZPol* row, std::int32_t on) {
    if (SpindleNode* const node = forest_.FindSpindleNode(row)) node->expanded = on != 0;
}

std::int32_t SpindleTreeWindow::SpindleTreeCount(QZPol* row) {
    SpindleNode* const node = forest_.FindSpindleNode(row);
    // A null row asks for the top level. An unknown polygon also finds no node, and without this
    // test it would list the top-level links as its own children.
    return row && !node ? 0 : CountOf(forest_.ChildrenOf(node));
}

QZPol* SpindleTreeWindow::SpindleTreeChild(QZPol* row, std::int32_t index) {
    // An unknown row counts 0 children, so this refuses every index for it too.
    if (index < 0 || index >= SpindleTreeCount(row)) return nullptr;
    return forest_.ChildrenOf(forest_.FindSpindleNode(row))[index]->BonePolygon;
}

void SpindleTreeWindow::SpindleTreeMove(QZPol* row, QZPol* parentRow, std::int32_t position) {
    SpindleNode* const node = forest_.FindSpindleNode(row);
    SpindleNode* const parent = forest_.FindSpindleNode(parentRow);
    // Refuses a row or parent that the forest no longer knows, and a drop onto the link itself or
    // beneath it, which would make a cycle. `EnsureEdit` stands last so that a refused move begins
    // no edit.
    if (!node || (parentRow && !parent) || IsInSubtree(parent, *node) || !EnsureEdit()) return;

    // The mesh changes if the link gets a parent or loses one. A move from top level to top level
    // alters only the order in the forest.
    if (parent || node->ParentNode) {
        if (!(parent ? CurrentEdit.Attach(*node, *parent) : CurrentEdit.Detach(*node))) return;
        // Keeps the tree true to the mesh even if no edit can be begun to rebuild it.
        forest_.Relink(*node, parent, position);
        // `node` and `parent` belong to the old forest and must not be used after this.
        RebuildSpindleTree();
    } else if (CurrentEdit.ReadLink(row).HasTail()) {
        forest_.Relink(*node, nullptr, position);
    }
    TreePaneUpdate(TreePane);
}

void SpindleTreeWindow::SpindleTreeEdit(QZPol* row, std::int32_t column, const TreeClick* click) {
    SpindleNode* const node = forest_.FindSpindleNode(row);
    if (!node) return;

    // A single click rereads the mesh, which replaces the forest, so `node` is not touched again
    // on this path. A double click edits the cell.
    if (click->clicks < 2) {
        RebuildSpindleTree();
    } else if (column == kNameColumn) {
        const std::string name = AskSpindleName(lookup_, Text<"Rename Spindle">, node->CachedName.value_or(""));
        // An empty answer changes nothing and begins no edit.
        if (!name.empty() && EnsureEdit()) CurrentEdit.Rename(*node, name);
    } else if (column == kWeightMapColumn) {
        const std::string name = AskWeightMap(lookup_, node->CachedWeightMap);
        if (!name.empty() && EnsureEdit()) CurrentEdit.SetWeightMap(*node, name);
    }
    TreePaneUpdate(TreePane);
}

void SpindleTreeWindow::SpindleCloseEvent(st_IComp* /*dialog*/, ComponentEvent event) {
    if (event == ComponentEvent::Pressed) Close();
}

bool SpindleTreeWindow::EnsureEdit() {
    // If the host refuses, the edit stays false and the next call tries again.
    if (!CurrentEdit) CurrentEdit = {CommandLocal, EditMode::Further};
    return static_cast<bool>(CurrentEdit);
}

void SpindleTreeWindow::RebuildSpindleTree() {
    // The next edit sees the changes of this one only if it has ended first.
    CurrentEdit = {};
    // When no edit can be begun, the last forest stays, so the rows can still be shown.
    if (EnsureEdit()) forest_ = CurrentEdit.ReadForest();
}

}  // namespace

// The window object lives until `Run` returns, and the edit it has taken over ends with it.
void RunSpindleTreeWindow(HostGlobalFunc lookup, const CommandSequence& command, SkeletonEdit edit) {
    SpindleTreeWindow{lookup, command, std::move(edit)}.Run();
}

}  // namespace satchel::spindletree
