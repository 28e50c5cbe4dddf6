/*
 * Runs the window that shows the content tree beside a column of buttons. The constructor builds
 * the panes and connects the callbacks, and Run then hands control to the host's input loop. Keys
 * and buttons come back through the callbacks, which change the context or the selection and end
 * the loop by setting `done_`. Ok is accepted only when no row with files is external; otherwise
 * the user is warned and the window goes on.
 */
#include "contentmanager/window.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "contentmanager/content_tree.h"
#include "contentmanager/dialogs.h"
#include "contentmanager/messages.h"
#include "contentmanager/rows.h"
#include "contentmanager/texts.h"
#include "support/callback.h"

namespace satchel::contentmanager {
namespace {

constexpr WindowDefinition kWindow{.title = Text<"Content Manager">,
                                   .frame = WindowFrame::Resizable,
                                   .configTag = FourCC("cnmn"),
                                   .size = {640, 400},
                                   .minimum = {320, 240}};

constexpr std::int32_t kButtonColumnWidth = 112;
constexpr std::int32_t kScrollerThickness = 17;
// One pixel more than the scroller itself, which leaves a gap between it and the edge of its pane.
constexpr std::int32_t kScrollerRoom = kScrollerThickness + 1;
constexpr std::int32_t kLeftMargin = 8;
constexpr std::int32_t kTopMargin = 6;
constexpr std::int32_t kRightMargin = kButtonColumnWidth + 2;
constexpr std::int32_t kBottomMargin = 12;

// These are the places in kButtons and also the numbers that ContentDialogEvent receives, so both
// lists have to keep the same order.
enum ButtonIndex : std::int32_t { kOk, kCancel, kOptions, kExternals, kSetPath, kButtonCount };

constexpr DialogButton kButtons[kButtonCount] = {
    {Text<"Ok">, ButtonMode::Default},           {Text<"Cancel">, ButtonMode::Cancel},
    {Text<"Options">, ButtonMode::OpensDialog},  {Text<"Externals">, ButtonMode::Plain},
    {Text<"Set Path">, ButtonMode::OpensDialog},
};

void TraceRedraw(st_WindowObj*, void* /*client*/, std::int32_t force) {
    ConManTrace(TraceLevel::Step, "Redraw: force flag: %d\n", force);
}

/// Answers every event of the scroller, unlike the horizontal one.
void ScrollVertically(st_WinPane* tree, st_IComp* /*scroller*/, ComponentEvent /*event*/, std::int32_t position) {
    // The tree doesn't redraw by itself here: the new top row is set first and then shown by the
    // update.
    TreePaneTopItemSet(tree, position);
    TreePaneUpdate(tree);
}

bool CheckLocalized(const ContentItem& row) {
    // Rows without files, such as a group, have nothing to localise and can't hold up Ok.
    if (row.files.empty()) return true;
    ConManTrace(TraceLevel::Step, "ITEM STATE: %s\n", row.name.c_str());
    ConManTrace(TraceLevel::Step, "      type: %d\n", static_cast<int>(row.type));
    ConManTrace(TraceLevel::Step, "    status: %d\n", static_cast<int>(row.Status()));
    ConManTrace(TraceLevel::Step, "      file: %s\n", row.files.front().srcPath.c_str());
    if (row.Status() != ContentStatus::External) return true;
    ConManTrace(TraceLevel::Detail, "Item not local: %s\n", row.name.c_str());
    return false;
}

// Needs at least one row, since it reads the first. Two objects give the objects folder, an object
// and an image the miscellaneous one. Rows that share any type but Object get the images folder.
const char* UsualFolder(const std::vector<ContentItem*>& rows) {
    const ContentType type = rows.front()->type;
    if (std::ranges::any_of(rows, [type](const ContentItem* row) { return row->type != type; })) return kMiscFolder;
    return type == ContentType::Object ? kObjectsFolder : kImagesFolder;
}

}  // namespace

ContentWindow::ContentWindow(ConManContext& context) : context_{context}, window_{this, kWindow} {
    WObjSetIconName(window_.Get(), "ConMan");
    WModClientProc(window_.Get(), Callback<&ContentWindow::ContentWindowEvent>);
    WModRedrawProc(window_.Get(), Callback<TraceRedraw>);
    WModKeyEventProc(window_.Get(), EventCallback<&ContentWindow::ContentKeyEvent>);

    // The tree has to exist before the scrollers, which are attached to it although they live in a
    // pane of their own.
    tree_ = BuildContentTree(window_, context);
    scrollerPane_ = window_.AddComponentPane(this);
    horizontalScroller_ = AddTreeScroller(scrollerPane_, tree_, Orientation::Horizontal);
    verticalScroller_ = AddTreeScroller(scrollerPane_, tree_, Orientation::Vertical);
    // Puts this handler in place for the vertical scroller only; the horizontal one keeps what
    // AddTreeScroller gave it.
    ICompSetEventFunc(verticalScroller_, Callback<ScrollVertically>);

    st_WinPane* const dialogPane = window_.AddComponentPane(this);
    WPaneCompEventFunc(dialogPane, Callback<&ContentWindow::ContentDialogEvent>);
    buttons_ = AddDialogButtons(dialogPane, kButtons, nullptr);
    ICompDLGSetRegion(buttons_, kWindow.size.width, kWindow.size.height);
}

bool ContentWindow::Run() {
    TreePaneUpdate(tree_);
    WObjOpen(window_.Get());
    // The body is empty because the callbacks do the work while input is taken. If input ends with
    // -1 before a decision, `confirmed_` is still false and the answer is the same as for Cancel.
    while (!done_ && WManGetInput(window_.Get(), true) != -1) {
    }
    return confirmed_;
}

void ContentWindow::ContentWindowEvent(st_WindowObj*, WindowEvent event) {
    if (event == WindowEvent::Arrange) Arrange();
    if (event == WindowEvent::CloseOk) {
        ConManTrace(TraceLevel::Detail, "CloseOk done status %d/%d\n", done_, confirmed_);
    }
}

// Fits the panes to the window's present size. The two panes are positioned first, because the
// scrollers' boxes are worked out from where the tree and the scroller pane then lie.
void ContentWindow::Arrange() {
    const PixelBox client = WObjClientBox(window_.Get());
    ICompDLGSetRegion(buttons_, client.width - kButtonColumnWidth, client.height);
    // Negative values count from the far edges. In a client area of 640 by 400 the tree gets 640 -
    // 8 - 114 - 18 = 500 by 400 - 6 - 12 - 18 = 364 pixels, and the scroller pane 518 by 382.
    WPaneAutoPosition(tree_, kLeftMargin, kTopMargin, -kRightMargin - kScrollerRoom, -kBottomMargin - kScrollerRoom);
    WPaneAutoPosition(scrollerPane_, kLeftMargin, kTopMargin, -kRightMargin, -kBottomMargin);

    const PixelBox tree = WPanePosition(tree_);
    const PixelBox pane = WPanePosition(scrollerPane_);
    // The scrollers' boxes are relative to their pane, while both positions read above are
    // relative to the window, hence the difference. In the example, the vertical scroller starts
    // at 500 and ends at 517 of the pane's 518 pixels.
    const std::int32_t left = tree.x - pane.x;
    const std::int32_t top = tree.y - pane.y;
    ICompSetBox(verticalScroller_, {left + tree.width, top, kScrollerThickness, tree.height});
    ICompSetBox(horizontalScroller_, {left, top + tree.height, tree.width, kScrollerThickness});
}

bool ContentWindow::PointerIsInTree() const {
    const auto [x, y] = WObjPointer(window_.Get());
    const PixelBox tree = WPanePosition(tree_);
    // The comparisons are strict, so a pointer exactly on the tree's border counts as outside.
    return x > tree.x && x < tree.x + tree.width && y > tree.y && y < tree.y + tree.height;
}

void ContentWindow::ContentKeyEvent(std::uint32_t key) {
    // The mask leaves the bare key for the comparison. Shift is therefore asked of the window's
    // input mode, and the buttons further down get the key unmasked.
    switch (const std::uint32_t code = key & KeyCodeMask) {
        case KeyLeft:
        case KeyRight:
        case KeyUp:
        case KeyDown:
            // With the pointer elsewhere, an arrow key is dropped and not passed on to the
            // buttons.
            if (!PointerIsInTree()) break;
            NavigateContentTree(tree_, context_.root, KeyCode{code},
                                (WObjInputMode(window_.Get()) & kQualifierShift) != 0);
            break;
        case 'o': OnOptions(); break;
        case KeyShift:
        // Kept from the default case, so that pressing a modifier alone doesn't reach the buttons.
        case KeyControl: break;
        default: ICompDLGDualKey(buttons_, key);
    }
}

std::int32_t ContentWindow::ContentDialogEvent(st_IComp* component, ComponentEvent event, std::int32_t button) {
    // Events of other components in the pane get the same answer, 1, but no action.
    if (component != buttons_) return 1;
    if (event == ComponentEvent::Unavailable) {
        CompStandardDialog(DialogButtons::Ok, Text<"Info">, Text<"Operation is not available">, "");
    } else if (event == ComponentEvent::Pressed) {
        switch (button) {
            case kOk: OnOk(); break;
            // `confirmed_` is left false, which is how Run tells Cancel from Ok.
            case kCancel: done_ = true; break;
            case kOptions: OnOptions(); break;
            case kExternals: SelectExternals(tree_, context_.root); break;
            case kSetPath: OnSetPath(); break;
            default: ConManTrace(TraceLevel::Failure, "Unknown dialog button (%d)\n", button);
        }
    }
    return 1;
}

void ContentWindow::OnOk() {
    // Both flags take the same result. If a row is external, `done_` stays false and the loop in
    // Run continues; if there are no rows with files, Ok succeeds at once.
    done_ = confirmed_ = VisitContentTree(context_.root, CheckLocalized);
    if (confirmed_) return;
    ConManTrace(TraceLevel::Failure, "Something is not localized\n");
    CompStandardDialog(DialogButtons::Ok, Text<"Warning">, Text<"External File Dependencies Still Exist">,
                       Text<"Operation Ignored">);
    ConManTrace(TraceLevel::Detail, "Aborting close event\n");
    // Leaves the offending rows selected, so that the user can go straight on to Set Path.
    SelectExternals(tree_, context_.root);
}

void ContentWindow::OnOptions() {
    // The scene row shows the target directory, so the tree is redrawn once the options have been
    // confirmed.
    if (ContentOptionsDialog(context_)) TreePaneUpdate(tree_);
}

void ContentWindow::OnSetPath() {
    std::vector<ContentItem*> rows = SelectedRows<ContentItem>(tree_);
    // Drops selected rows without files before UsualFolder runs, as they would otherwise turn the
    // proposal into the miscellaneous folder. The test below then guarantees it the one row it
    // needs.
    std::erase_if(rows, [](const ContentItem* row) { return row->files.empty(); });
    if (rows.empty()) return;
    const std::optional<std::string> folder = SetPathDialog(context_, UsualFolder(rows));
    // A cancelled dialog or a refused entry leaves the destinations of all rows as they were.
    if (!folder) return;
    // One answer serves the whole selection: with three rows selected, all three get the same
    // folder.
    for (ContentItem* row : rows) row->SetDestination(*folder);
    TreePaneUpdate(tree_);
}

}  // namespace satchel::contentmanager
