/*
 * Checks how mouse clicks turn into walking steps, menus and window changes, then the start-up
 * rules for colour depth, window position and the display probe. The geometry and start-up tests
 * run free functions over small cases, while the form tests build a real TForm1 on the headless
 * backend and call its handlers directly. Such a handler can stay busy while a walk, a menu or a
 * question runs, so whatever must happen meanwhile is scheduled on the backend before the call.
 * Results are read from shared globals such as Session, Field, Shell and Gfx, which the tests also
 * set by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "data/session_state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/text/text_state.h"
#include "platform/controls/form.h"
#include "platform/fake_system_facts.h"
#include "platform/input_state.h"
#include "platform/runtime_error.h"
#include "scenario/field/field_state.h"
#include "scenario/field/walk_state.h"
#include "shell/field_bridge.h"
#include "shell/main_form.h"
#include "shell/mouse_input.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "support/headless.h"

namespace {

using plat::MouseButton;

// A click in the leader's own row or column steps straight along it; elsewhere the longer distance
// from the centre decides. For (400, 260) the offsets are 180 and 40, so the step is right; for
// (180, 60) they are -40 and -160, so it is up. The tie at (260, 180), 40 against -40, goes right.
TEST(ClickDirection, FollowsTheLeadersRowColumnAndQuadrants) {
  struct Case {
    const char* name;
    int px, py;
    ClickStep step;
  };
  // The leader's sprite at (200, 200): its cell is 200..239, its centre (220, 220).
  const Case cases[] = {
      {"inside the leader's cell", 230, 215, {0, 0}},
      {"same column above", 210, 50, {0, -1}},
      {"same column below", 239, 400, {0, 1}},
      {"same row left", 10, 239, {-1, 0}},
      {"same row right", 599, 200, {1, 0}},
      {"three right, one up", 340, 180, {1, 0}},
      {"one right, three up", 260, 100, {0, -1}},
      {"up-left, steeper than wide", 180, 60, {0, -1}},
      {"up-left, wider than steep", 60, 180, {-1, 0}},
      {"down-right, steeper than wide", 260, 400, {0, 1}},
      {"down-right, wider than steep", 400, 260, {1, 0}},
      {"down-left, nearer the left", 20, 250, {-1, 0}},
      {"down-left, nearer the bottom", 190, 400, {0, 1}},
      {"up-right on the anti-diagonal goes right", 260, 180, {1, 0}},
      {"on the centre column outside the cell", 220, 100, {0, -1}},
  };
  for (const Case& c : cases) EXPECT_EQ(ClickDirection(c.px, c.py, 200, 200), c.step) << c.name;
  // A point on a centre line outside the leader's row and column moves nothing.
  EXPECT_EQ(ClickDirection(300, 220, 200, 190), (ClickStep{1, 0}));
  // A sprite top of 180 puts the centre at y 200, exactly the height of this click, and no step
  // comes out. In the check before it the centre is at 210 and the click ten below, which is
  // enough for a step right.
  EXPECT_EQ(ClickDirection(300, 200, 200, 180), (ClickStep{0, 0}));
}

// The points close in on the edges: x 619 is out and 621 in, 625 in and 636 out, y 449 still in
// and 475 out.
TEST(CloseAreas, FullScreenClosesOnlyRightOfTheMessageBar) {
  SetScreenLayout(1);
  EXPECT_TRUE(InFullScreenCloseArea(625, 460));
  EXPECT_FALSE(InFullScreenCloseArea(619, 460));
  EXPECT_TRUE(InFullScreenCloseArea(621, 449));
  EXPECT_FALSE(InFullScreenCloseArea(636, 460));
  EXPECT_FALSE(InFullScreenCloseArea(625, 475));
  // The layout is global and must not leak into later tests. The checks above are EXPECTs, so a
  // failed one still reaches this line.
  ResetGraphicsState();
}

class FormMouseTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
    form = std::make_unique<TForm1>();
    Form1 = form.get();
    plat::ctl::SetMainForm(form.get());
    form->AttachToLoop();
    form->InitControlTables();
  }
  void TearDown() override {
    // Both global pointers are cleared before the form is destroyed, so the rest of the teardown
    // cannot reach a dead form through them.
    plat::ctl::SetMainForm(nullptr);
    Form1 = nullptr;
    form.reset();
    HeadlessTest::TearDown();
  }
  // The button as the system sees it at the moment of the event.
  void Hold(MouseButton b, bool down) {
    plat::Event e;
    e.type = down ? plat::EventType::MouseDown : plat::EventType::MouseUp;
    e.button = b;
    // This updates the input state alone; the tests call FormMouseDown or FormMouseUp themselves.
    // On a press it goes first, so that code asking whether the button is held sees it down.
    plat::Input().Apply(e);
  }
  std::unique_ptr<TForm1> form;
};

// A click that comes in while a field click is being handled (the timer, a
// mouse move) is dropped: one step, not two.
TEST_F(FormMouseTest, ANestedClickIsDroppedWhileAClickIsHandled) {
  Session.InputMode = TInputMode::Field;
  Field.MemberCellX[0] = 5;
  Field.MemberCellY[0] = 5;
  // With the sprite at (200, 200) the click at (400, 210) falls in the leader's row, 200..239, so
  // each step goes right: cell 5 becomes 6, or 7 if the second click counted too.
  Field.MemberScreenX[0] = 200;
  Field.MemberScreenY[0] = 200;
  Game.ScenarioVars[sv::WalkWait] = 80;
  // The second click comes in while the party walks the first one's step.
  int nested = 0;
  backend().ScheduleAction(now() + 1, [&] {
    ++nested;
    form->FormMouseDown(MouseButton::Left, 0, 400, 210);
  });
  // The button stays down after the handler returns, because the repeat timer checked below
  // belongs to a held button.
  Hold(MouseButton::Left, true);
  form->FormMouseDown(MouseButton::Left, 0, 400, 210);
  // Without this check the test would also pass if the second click had never arrived during the
  // walk.
  ASSERT_EQ(nested, 1) << "the walk took the second click in";
  EXPECT_EQ(Field.MemberCellX[0], 6) << "one step to the right, not two";
  EXPECT_EQ(Session.WalkState, 0);
  EXPECT_TRUE(form->A2M.Enabled()) << "the click-walk repeats the step";
  EXPECT_EQ(Session.MouseWalkHeld, 1);
  // Released: the timer stops and turns itself off.
  Hold(MouseButton::Left, false);
  form->FormMouseUp(MouseButton::Left, 0, 400, 210);
  EXPECT_FALSE(form->A2M.Enabled());
}

// The camp menu comes up over the field and its "戻る" puts back the field's
// picture exactly, with the input.
TEST_F(FormMouseTest, ARightClickOnTheFieldOpensTheCampMenu) {
  Session.InputMode = TInputMode::Field;
  // Neighbouring rows differ, so a picture put back a row too high or low is noticed: row 17 gets
  // 18 times 0x010203, which is 0x122436. The factor ends at 50, so no colour byte carries into
  // the next (50 times 3 is 150).
  for (int y = 0; y < 440; ++y) plat::FillPixels(Gfx.BackBuffer, 0, y, 600, 1, 0x010203u * uint32_t(y % 50 + 1));
  plat::Bitmap field;
  field.Resize(600, 440);
  plat::Blit(field, 0, 0, 600, 440, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  bool menu_up = false;
  // It starts as a mode the check does not expect, so an action that never ran cannot pass for a
  // menu in Menu mode.
  TInputMode mode_in_menu = TInputMode::Script;
  backend().ScheduleAction(now() + 50, [&] {
    menu_up = form->B3V.Visible();
    mode_in_menu = Session.InputMode;
    EXPECT_EQ(Session.CampMenuBusy, 1) << "field clicks are ignored meanwhile";
    // FormMouseDown returns only after the menu is closed, so the closing click has to come from
    // inside this scheduled action.
    form->Command1.Click();
  });
  Hold(MouseButton::Right, true);
  form->FormMouseDown(MouseButton::Right, 0, 300, 300);
  Hold(MouseButton::Right, false);
  EXPECT_TRUE(menu_up);
  EXPECT_EQ(mode_in_menu, TInputMode::Menu);
  EXPECT_FALSE(form->B3V.Visible());
  EXPECT_EQ(Session.InputMode, TInputMode::Field);
  EXPECT_EQ(Session.CampMenuBusy, 0);
  EXPECT_EQ(Session.CampMenuOpen, 0);
  EXPECT_EQ(FieldWalk.WalkSource, 0);
  for (int y : {0, 17, 200, 439}) {
    for (int x : {0, 41, 81, 300, 599}) ASSERT_EQ(Gfx.BackBuffer.Row(y)[x], field.Row(y)[x]) << x << "," << y;
  }
}

// While the camp menu runs, a right click that reaches the field opens no
// second one and leaves the field its input.
TEST_F(FormMouseTest, ARightClickWhileTheCampMenuRunsOpensNoOther) {
  Session.InputMode = TInputMode::Field;
  // Only the flag is set and no menu is really up, so the flag alone must be enough to refuse the
  // click.
  Session.CampMenuBusy = 1;
  Hold(MouseButton::Right, true);
  form->FormMouseDown(MouseButton::Right, 0, 300, 300);
  EXPECT_EQ(Session.InputMode, TInputMode::Field);
  EXPECT_FALSE(form->B3V.Visible());
  EXPECT_EQ(FieldWalk.WalkSource, 0);
}

// A run-time error abandons the click's handler on its way to the message
// loop, here from inside the camp menu's wait; what the menu took must be
// free for the next click.
TEST_F(FormMouseTest, ACampMenuAbandonedByARunTimeErrorLeavesTheFieldListening) {
  Session.InputMode = TInputMode::Field;
  backend().ScheduleAction(now() + 50, [] { throw plat::RuntimeError(plat::RuntimeError::Kind::Conversion, "fault"); });
  Hold(MouseButton::Right, true);
  // The exception skips whatever the menu does after its wait, so the state checked below has to
  // be released during unwinding as well as on a normal close.
  EXPECT_THROW(form->FormMouseDown(MouseButton::Right, 0, 300, 300), plat::RuntimeError);
  EXPECT_EQ(Session.InputMode, TInputMode::Field) << "the field has the input again";
  EXPECT_EQ(FieldWalk.WalkSource, 0);
  EXPECT_EQ(Session.CampMenuBusy, 0) << "field clicks are heard again";
  EXPECT_EQ(Session.CampMenuOpen, 0) << "a right click is no menu's back any more";
}

TEST_F(FormMouseTest, TheMaximisedStripRestoresAndMinimises) {
  Shell.MaximizedWindow = 1;
  // The frame is enlarged by hand so that the later 600 by 467 proves the restore resized it.
  Gfx.FormFrame.Resize(1024, 768);
  form->FormMouseDown(MouseButton::Left, 0, 610, 35);
  // Minimising must keep the maximised flag, since the next click still counts as one on the
  // strip: at the same x, y 35 minimises and y 20 restores.
  EXPECT_TRUE(Shell.Minimized);
  EXPECT_EQ(Shell.MaximizedWindow, 1);
  form->FormMouseDown(MouseButton::Left, 0, 610, 20);
  EXPECT_EQ(Shell.MaximizedWindow, 0);
  EXPECT_EQ(Gfx.FormFrame.Width(), 600);
  EXPECT_EQ(Gfx.FormFrame.Height(), 467);
}

TEST_F(FormMouseTest, MaximisingCopiesTheGameAreaBesideTheWindowButtons) {
  plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, 0x123456);
  form->WMSysCommand(TForm1::SC_MAXIMIZE);
  ASSERT_EQ(Shell.MaximizedWindow, 1);
  form->WMEraseBkgnd();
  // Column 599 is the last one of the game area, so a copy that is too narrow fails here, while
  // column 630 catches one that runs on into the window buttons.
  EXPECT_EQ(Gfx.MaximizedScreen.Row(100)[599], 0x123456u);
  EXPECT_NE(Gfx.MaximizedScreen.Row(100)[630], 0x123456u) << "only the 600 columns that exist are copied";
  EXPECT_EQ(Gfx.FormFrame.Row(100)[599], 0x123456u);
}

TEST_F(FormMouseTest, AFullScreenClickAsksToCloseOnlyInTheCloseArea) {
  SetScreenLayout(1);
  bool asked = false;
  // The look at 20 ms and the N key at 50 ms are meant for the second click's question. The first
  // click must return without waiting, or it would use them up.
  backend().ScheduleAction(backend().Now() + 20, [&] { asked = form->Panel1.Visible(); });
  KeyAt(50, 'N', true);
  KeyAt(60, 'N', false);
  form->FormMouseDown(MouseButton::Left, 0, 619, 460);
  EXPECT_FALSE(form->Panel1.Visible());
  EXPECT_EQ(elapsed(), 0) << "no question, no wait";
  form->FormMouseDown(MouseButton::Left, 0, 625, 460);
  EXPECT_TRUE(asked);
  EXPECT_FALSE(form->Panel1.Visible());
  EXPECT_EQ(Texts.QuitDialogState, 0);
}

}  // namespace

namespace {

TEST(StartUpRules, FullScreenDepthFallsBackInItsOrder) {
  struct Case {
    std::vector<int> offered;
    int depth;
  };
  // When both are offered 16 wins over 24, whichever is listed first, and 24 is taken only without
  // 32 and 16. With 8 alone, or nothing, the answer is 16 although it was not offered.
  const Case cases[] = {{{16, 24, 32}, 32}, {{24, 16}, 16}, {{24}, 24}, {{8}, 16}, {{}, 16}};
  for (const Case& c : cases) {
    std::vector<int> asked;
    const int depth = ChooseFullScreenDepth([&](int d) {
      asked.push_back(d);
      return std::find(c.offered.begin(), c.offered.end(), d) != c.offered.end();
    });
    EXPECT_EQ(depth, c.depth) << "offered " << c.offered.size() << " depths";
    EXPECT_EQ(asked.front(), 32);
  }
}

TEST(StartUpRules, AStoredWindowPositionBeyondTheScreenIsPulledBack) {
  struct Case {
    int left, top, want_left, want_top;
  };
  // Each axis is judged by itself and moved only when strictly beyond the screen: top 2000 becomes
  // 301 and left 3000 becomes 424, while 1024 is not past 1024 and stays.
  const Case cases[] = {
      {100, 2000, 100, 768 - 467},  // below the screen
      {3000, 50, 1024 - 600, 50},   // right of it
      {1024, 768, 1024, 768},       // exactly at the edge stays
      {-20, -30, -20, -30},         // the save raises negatives, not the clamp
  };
  for (const Case& c : cases) {
    int left = c.left, top = c.top;
    ClampWindowPosition(left, top, 1024, 768, 600, 467);
    EXPECT_EQ(left, c.want_left);
    EXPECT_EQ(top, c.want_top);
  }
}

TEST(StartUpRules, OnlyWindows95AsksForTheDisplayLibrary) {
  struct Case {
    std::optional<plat::OsVersionInfo> os;
    bool probe;
  };
  // Version 4.0 alone does not decide, as an NT row has it too, and neither does the 9x platform,
  // as 4.10 is refused. An unknown version means no probe.
  const Case cases[] = {
      {plat::OsVersionInfo{plat::kPlatformWin9x, 4, 0, 950}, true},
      {plat::OsVersionInfo{plat::kPlatformWin9x, 4, 10, 1998}, false},
      {plat::OsVersionInfo{plat::kPlatformNT, 4, 0, 1381}, false},
      {plat::OsVersionInfo{plat::kPlatformNT, 5, 1, 2600}, false},
      {std::nullopt, false},
  };
  for (const Case& c : cases) {
    k3test::ScopedFakeFacts facts;
    facts->version = c.os;
    EXPECT_EQ(NeedsDisplayProbe(), c.probe);
  }
}

}  // namespace
