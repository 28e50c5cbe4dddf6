/*
 * Posts a form in the host and answers it as a user would, to check how hints steer visibility,
 * enabling and limits. The handler given to OnNextDialog runs inside Post() and serves a single
 * dialog.
 */
#include "standin/ui/forms.h"

#include "standin/core/services.h"
#include "support/form.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

using testing::ElementsAre;
using FormTest = HostTest;

TEST_F(FormTest, HintsDecideWhatShowsWhatIsEnabledAndWhatCanBeEntered) {
    enum : FormID { kMode = 1, kSize, kName, kSized, kNamed, kStack };
    constexpr satchel::FormRow kRows[] = {{kMode, "Mode", "iPopChoice", "integer"},
                                          {kSize, "Size", "float", "float"},
                                          {kName, "Name", "string", "string"}};
    satchel::Hints hints;
    // Mode 0 shows Size and mode 1 shows Name, which is then disabled, because the Enable hint
    // wants a mode of 0. The range turns the entered 9 into 5.
    hints.Group(kSized, {kSize}).Group(kNamed, {kName}).Stack(kStack, kMode, {kSized, kNamed});
    hints.Range(kSize, 1, 5).Enable(kMode, satchel::kEnabledWhileZero, {kNamed});
    satchel::Form form = satchel::Form::Dialog(FindService<FormFuncs>(), kRows, hints);

    OnNextDialog([](FormPanel& dialog) {
        EXPECT_THAT(dialog.VisibleControls(), ElementsAre(kMode, kSize));
        dialog.Set(kSize, 9);
        dialog.Set(kMode, 1);
        EXPECT_THAT(dialog.VisibleControls(), ElementsAre(kMode, kName));
        EXPECT_FALSE(dialog.IsEnabled(kName));
        return true;
    });
    EXPECT_TRUE(form.Post());
    EXPECT_EQ(form.Number(kSize), 5);
    EXPECT_FALSE(form.Post()) << "nobody answers";
}

}  // namespace
}  // namespace standin
