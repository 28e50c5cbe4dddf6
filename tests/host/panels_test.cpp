/*
 * Drives panels from both sides: through the satchel wrappers, as a plug-in does, and through the
 * host's own view of them, as a user does. A moved slider calls DialMoved, which asks for a
 * redraw, and DrawDial then reads the slider's current value.
 */
#include "standin/ui/panels.h"

#include "standin/core/services.h"
#include "standin/ui/forms.h"
#include "support/callback.h"
#include "support/panel.h"
#include "tests/harness/test_host.h"

namespace standin {
namespace {

using satchel::Callback;
using testing::ElementsAre;
using PanelTest = HostTest;

/// A plug-in's panel that writes the position of its slider.
struct Dial {
    // Must stay ahead of slider, whose initialiser uses it; members are initialised in the order
    // of their declaration.
    satchel::Panel panel{FindService<PanelServices>(), "Dial"};
    satchel::Control slider = panel.AddSlider(100, 0, 10);
};

void DialMoved(HostControl*, Dial* dial) { dial->panel.Redraw(); }

void DialResized(HostPanel*, Dial* dial, int width) { dial->slider.SetWidth(width); }

void DrawDial(HostPanel*, Dial* dial) {
    dial->panel.Fill(PanelColor::Background, {0, 30, 100, 20});
    dial->panel.DrawText(std::to_string(dial->slider.Integer()).c_str(), PanelColor::Text, dial->slider.Integer(), 35);
}

TEST_F(PanelTest, TheUserWorksWhatIsEnabledAndSeesWhatWasDrawnLast) {
    Dial dial;
    dial.slider.OnEvent(Callback<DialMoved>, &dial);
    dial.panel.SetCallbacks({.draw = Callback<DrawDial>, .resize = Callback<DialResized>}, &dial);
    dial.panel.Set(PanelTag::MinWidth, 150);
    dial.panel.Set(PanelTag::Height, 60);
    ASSERT_TRUE(dial.panel.Open(0));

    HostPanel& shown = OpenedPanel("Dial");
    PanelControl& slider = shown.Control("HSlideControl");
    // The slider was made 100 wide; DialResized passed on the panel's minimum width.
    EXPECT_EQ(slider.box.width, 150);
    // Beyond the slider's range of 0 to 10, so 10 is stored and drawn.
    slider.Set(12);
    EXPECT_THAT(shown.Texts(), ElementsAre("10"));
    EXPECT_EQ(shown.Screenshot().height, 60);

    dial.slider.Enable(false);
    slider.Set(3);
    // Collects the deliberate violation before ~TestHost can report it as a failure.
    EXPECT_EQ(TakeViolations().size(), 1U);
    EXPECT_EQ(dial.slider.Integer(), 10);
}

TEST_F(PanelTest, TakesItsFormWithIt) {
    satchel::Panel panel{FindService<PanelServices>(), "Outer"};
    panel.AddForm(satchel::Form::Dialog(FindService<FormFuncs>(), {}, {}));
    const FormPanel* const form = Panels().back()->Control("XPanelControl").description.form;
    EXPECT_FALSE(form->IsReleased());
    panel = {};
    EXPECT_TRUE(form->IsReleased());
}

}  // namespace
}  // namespace standin
