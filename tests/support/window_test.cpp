/*
 * Builds a small window from the support wrappers, plays input to it, and checks the selection,
 * the scrolling and the closing. The list's callbacks are member functions that get the ListWindow
 * as their instance, and the rows are pointers into its array of names.
 */
#include "support/window.h"

#include "standin/ui/components.h"
#include "standin/ui/tree_pane.h"
#include "support/callback.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

using satchel::Callback;
using testing::ElementsAre;

/// A window with a flat list and a button that closes it.
struct ListWindow {
    const char* Text(const char* const* row) const { return *row; }
    // A null row stands for the top level, which has three rows; the rows themselves have no
    // children.
    std::int32_t Count(const void* row) const { return row ? 0 : 3; }
    // Gives out the address of the array element, which is what Text gets back as its row. It
    // stays valid as long as the ListWindow does.
    void* Child(const void* /*top*/, std::int32_t index) { return &names[index]; }
    void OnButton() const { WObjClose(window.Get()); }

    ListWindow() {
        tree = window.AddTree(this,
                              {.text = Callback<&ListWindow::Text>,
                               .count = Callback<&ListWindow::Count>,
                               .child = Callback<&ListWindow::Child>},
                              std::array{"Name"});
        TreePaneSelectType(tree, TreeSelection::Multiple, nullptr);
        st_WinPane* const pane = window.AddComponentPane(this);
        // Needs both the pane and the tree, so it comes after them. The window opens last, once it
        // is complete.
        satchel::AddTreeScroller(pane, tree, Orientation::Vertical);
        satchel::AddDialogButtons(pane, std::array{satchel::DialogButton{"Done", ButtonMode::Default}},
                                  Callback<&ListWindow::OnButton>);
        TreePaneUpdate(tree);
        WObjOpen(window.Get());
    }

    const char* names[3]{"a", "b", "c"};
    satchel::Window window{this, {"List", WindowFrame::Resizable, FourCC("list"), {300, 200}, {100, 100}}};
    st_WinPane* tree;
};

using Window = HostTest;

TEST_F(Window, TakesInputUntilItIsClosed) {
    ListWindow list;
    OnNextInput([](st_WindowObj& window) {
        EXPECT_EQ(window.Tree().Outline(), "a b c");
        window.Tree().Click(2);
        window.Tree().Click(0, 0, kQualifierControl);
        window.Scroller(Orientation::Vertical).ScrollTo(1);
        EXPECT_EQ(window.Tree().topItem, 1);
    });
    // Return presses the default button, Done, whose callback closes the window.
    OnNextInput([](st_WindowObj& window) { ICompDLGDualKey(&window.Buttons(), KeyReturn); });

    EXPECT_EQ(WManGetInput(list.window.Get(), true), 0);
    // Rows come in the order they were clicked, not in list order.
    EXPECT_THAT(satchel::SelectedRows<const char*>(list.tree), ElementsAre(&list.names[2], &list.names[0]));
    // The window is closed by now, so there is no more input to take.
    EXPECT_EQ(WManGetInput(list.window.Get(), true), -1);
}

TEST_F(Window, LeavesNothingBehindWhenTheHostRefusesAHandle) {
    for (int handles = 0; handles < 5; ++handles) {
        AllocationFault().After(handles);
        // The constructor throws halfway, so no destructor of ListWindow runs; only members
        // already built, such as the window, can clean up.
        EXPECT_THROW(ListWindow{}, std::bad_alloc) << handles;
    }
}

}  // namespace
}  // namespace standin
