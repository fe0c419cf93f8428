/*
 * Checks which control gets the focus and the mouse, and in which order the handlers run on the
 * way. Most tests drive two buttons on a panel, by code or by clicks through the loop, and compare
 * the shared log with an exact sequence. They clear the log after the setup steps, so only the
 * action under test is in it. The hit tests build their own overlapping controls and read just the
 * first log entry of a press.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/controls/controls_support.h"

namespace {

using ::testing::ElementsAre;
using namespace plat::ctl;

class FocusTest : public k3test::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    panel.SetBounds(0, 0, 300, 200);
    panel.SetParent(&form);
    a.SetBounds(10, 10, 80, 25);
    a.SetParent(&panel);
    b.SetBounds(10, 50, 80, 25);
    b.SetParent(&panel);
    Watch(a);
    Watch(b);
  }
  // Members are destroyed in reverse order, so the buttons go before their panel, and the panel
  // before the form in the base class. Keep children declared after their parents.
  Panel panel{"Panel"};
  Button a{"A"};
  Button b{"B"};
};

TEST_F(FocusTest, ClickOrderIsExitEnterDownClickUp) {
  ASSERT_TRUE(a.SetFocus());
  log.clear();
  // The form point 20,60 is 10,10 inside b, which sits at 10,50 on a panel at the form's origin.
  // Handlers get the point relative to their control.
  ClickAt(20, 60);
  EXPECT_THAT(log, ElementsAre("A.exit", "B.enter", "B.down 10,10", "B.click", "B.up 10,10"));
  EXPECT_EQ(form.ActiveControl(), &b);
}

TEST_F(FocusTest, SetFocusRunsTheOldExitBeforeTheNewEnter) {
  a.SetFocus();
  b.SetFocus();
  b.SetFocus();  // already there: nothing
  EXPECT_THAT(log, ElementsAre("A.enter", "A.exit", "B.enter"));
  EXPECT_TRUE(b.Focused());
  EXPECT_FALSE(a.Focused());
}

TEST_F(FocusTest, AnExitHandlerMayMoveTheFocusElsewhere) {
  Button c{"C"};
  c.SetBounds(100, 10, 80, 25);
  c.SetParent(&panel);
  Watch(c);
  a.SetFocus();
  // This takes the place of the handler from Watch, so it has to log the exit itself before it
  // moves the focus.
  a.OnExit = [&](Control&) {
    log.push_back("A.exit");
    c.SetFocus();
  };
  log.clear();
  // The call reports failure because the focus ended on c. B gets no enter, and so it needs no
  // exit either.
  EXPECT_FALSE(b.SetFocus());
  EXPECT_EQ(form.ActiveControl(), &c);
  EXPECT_THAT(log, ElementsAre("A.exit", "C.enter"));
}

struct Unfocusable {
  // The name becomes the end of the test's name, so it must be unique and hold only letters,
  // digits or underscores.
  const char* name;
  std::function<void(Panel&, Button&)> arrange;
};

class NoFocusTable : public FocusTest, public ::testing::WithParamInterface<Unfocusable> {};

TEST_P(NoFocusTable, TakesNoFocus) {
  // With a focused first, a refused SetFocus can be told from one that cleared the focus: a must
  // stay active and see no exit.
  a.SetFocus();
  log.clear();
  GetParam().arrange(panel, b);
  EXPECT_FALSE(b.CanFocus());
  EXPECT_FALSE(b.SetFocus());
  EXPECT_EQ(form.ActiveControl(), &a);
  EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoFocusTable,
    ::testing::Values(Unfocusable{"Hidden", [](Panel&, Button& b) { b.Hide(); }},
                      Unfocusable{"Disabled", [](Panel&, Button& b) { b.SetEnabled(false); }},
                      Unfocusable{"NoTabStop", [](Panel&, Button& b) { b.SetTabStop(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FocusTest, ControlsOfAParkedOrHiddenPanelTakeNoFocus) {
  Panel parked{"Parked"};
  // The panel is visible and enabled here, but lies wholly above the form, from -9999 to -9799.
  // That alone keeps its button from the focus.
  parked.SetBounds(0, -9999, 300, 200);
  parked.SetParent(&form);
  Button c{"C"};
  c.SetBounds(10, 10, 80, 25);
  c.SetParent(&parked);
  EXPECT_FALSE(c.SetFocus());
  parked.SetTop(0);
  parked.Hide();
  EXPECT_FALSE(c.SetFocus());
  // Disabled before it is shown again, so that one obstacle at a time is left: first the position,
  // then hiding, then disabling. Only when the last is lifted does the same call succeed.
  parked.SetEnabled(false);
  parked.Show();
  EXPECT_FALSE(c.SetFocus());
  parked.SetEnabled(true);
  EXPECT_TRUE(c.SetFocus());
}

TEST_F(FocusTest, HidingThePanelOfTheFocusedControlRunsItsExit) {
  b.SetFocus();
  log.clear();
  panel.Hide();
  EXPECT_THAT(log, ElementsAre("B.exit"));
  EXPECT_EQ(form.ActiveControl(), nullptr);
}

TEST_F(FocusTest, TheRightButtonNeitherFocusesNorClicks) {
  a.SetFocus();
  log.clear();
  ClickAt(20, 60, plat::MouseButton::Right);
  EXPECT_THAT(log, ElementsAre("B.down 10,10", "B.up 10,10"));
  EXPECT_TRUE(a.Focused());
}

TEST_F(FocusTest, ADoubleClickIsTwoClicks) {
  ClickAt(20, 20);
  // The clock moves on by just 50 between the clicks, and the second still has to arrive as a full
  // click.
  backend().Advance(50);
  ClickAt(20, 20);
  EXPECT_EQ(std::count(log.begin(), log.end(), "A.click"), 2);
}

TEST_F(FocusTest, TheCaptureKeepsTheMouseFromDownToUp) {
  Down(20, 20);
  Move(200, 150);
  Up(20, 60);  // released over b: the press belonged to a
  // There is no A.click, since the release was outside a. The point is still measured from a: 60 -
  // 10 gives 50, beyond its height of 25.
  EXPECT_THAT(log, ElementsAre("A.enter", "A.down 10,10", "A.up 10,50"));
  log.clear();
  // After the release the mouse goes where it points again.
  ClickAt(20, 60);
  EXPECT_THAT(log, ElementsAre("A.exit", "B.enter", "B.down 10,10", "B.click", "B.up 10,10"));
}

TEST_F(FocusTest, APressDraggedOffAndBackStillClicks) {
  Down(20, 20);
  Move(300, 300);
  // The capture still belongs to a, but it shows as pressed only while the mouse is over it.
  // Coming back restores the press, and the release then clicks.
  EXPECT_FALSE(a.Pressed());
  Move(21, 21);
  EXPECT_TRUE(a.Pressed());
  Up(21, 21);
  EXPECT_FALSE(a.Pressed());
  EXPECT_EQ(std::count(log.begin(), log.end(), "A.click"), 1);
}

TEST_F(FocusTest, AProgrammaticClickRunsOnAHiddenButton) {
  panel.Hide();
  // Click calls the handler directly: no focus change and no mouse events, so neither the hidden
  // panel nor the missing enter matters.
  b.Click();
  EXPECT_THAT(log, ElementsAre("B.click"));
}

TEST_F(FocusTest, KeysNeverPressTheDefaultOrCancelButton) {
  a.SetDefault(true);
  b.SetCancel(true);
  a.SetFocus();
  std::vector<int> keys;
  // The form's handler proves that the keys did arrive, so the empty log means that the buttons
  // ignored them.
  form.OnKeyDown = [&](int vk, uint32_t) { keys.push_back(vk); };
  log.clear();
  for (int vk : {13, 32, 27}) {
    KeyAt(0, vk, true);
    KeyAt(0, vk, false);
  }
  plat::App().ProcessMessages();
  EXPECT_TRUE(log.empty());
  EXPECT_THAT(keys, ElementsAre(13, 32, 27));
}

TEST_F(FocusTest, TheFocusedButtonShowsAsTheDefaultOne) {
  a.SetDefault(true);
  EXPECT_TRUE(a.ShowsAsDefault());
  b.SetFocus();
  EXPECT_FALSE(a.ShowsAsDefault());
  EXPECT_TRUE(b.ShowsAsDefault());
  // With no button focused, the look goes back to the one marked as default.
  form.FocusControl(nullptr);
  EXPECT_TRUE(a.ShowsAsDefault());
  EXPECT_FALSE(b.ShowsAsDefault());
}

class HitTest : public k3test::FormTest {};

TEST_F(HitTest, TheTopmostControlTakesTheClick) {
  Panel panel{"Panel"};
  panel.SetBounds(100, 100, 200, 100);
  panel.SetParent(&form);
  Button under{"Under"};
  under.SetBounds(0, 0, 100, 50);
  under.SetParent(&panel);
  Button over{"Over"};
  over.SetBounds(50, 0, 100, 50);
  over.SetParent(&panel);
  Label label{"Label"};  // created last, but graphic controls lie under windowed ones
  label.SetBounds(0, 0, 200, 100);
  label.SetParent(&panel);
  Shape disabled{"Disabled"};
  disabled.SetBounds(0, 60, 50, 30);
  disabled.SetEnabled(false);
  disabled.SetParent(&panel);
  for (Control* c : std::initializer_list<Control*>{&panel, &under, &over, &label, &disabled}) Watch(*c);
  Watch(form);

  struct Probe {
    int x, y;
    const char* expected;
  };
  // Right presses bring no enter or click, so the down event is the first entry. For 160,110 the
  // panel takes off 100,100 and Over another 50,0, which leaves 10,10. The point 110,170 lies
  // inside the disabled shape and falls through to the label.
  for (Probe p : {Probe{160, 110, "Over.down 10,10"}, Probe{120, 110, "Under.down 20,10"},
                  Probe{250, 170, "Label.down 150,70"}, Probe{110, 170, "Label.down 10,70"},
                  Probe{400, 300, "Form1.down 400,300"}}) {
    log.clear();
    Down(p.x, p.y, plat::MouseButton::Right);
    Up(p.x, p.y, plat::MouseButton::Right);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), p.expected) << p.x << "," << p.y;
  }
  label.Hide();
  log.clear();
  Down(250, 170, plat::MouseButton::Right);
  EXPECT_EQ(log.front(), "Panel.down 150,70");
  Up(250, 170, plat::MouseButton::Right);
  over.BringToFront();
  // Raised last, Under now wins the strip from 50 to 100 that both buttons cover: 160 - 100 gives
  // 60.
  under.BringToFront();
  log.clear();
  Down(160, 110, plat::MouseButton::Right);
  EXPECT_EQ(log.front(), "Under.down 60,10");
}

}  // namespace
