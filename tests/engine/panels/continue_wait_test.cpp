/*
 * Checks when the wait for a confirm ends, using scheduled keys and buttons and the fixture's
 * clock. Input that must already be held when a wait begins is scheduled first, then the clock is
 * advanced and the messages processed before the call. The elapsed time afterwards tells which
 * input ended the wait.
 */
#include "data/session_state.h"
#include "engine/panels/continue_wait.h"

#include <gtest/gtest.h>

#include "engine/panels/message_window.h"
#include "engine/panels/panel_fixture.h"
#include "engine/graphics/pixel_fixtures.h"
#include "platform/raster.h"

namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kDown = 40;

class ContinueWaitTest : public k3test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    UseContinueCursorIdle();
  }
};

TEST_F(ContinueWaitTest, AFreshConfirmEndsTheWaitWithTheCursorShownMeanwhile) {
  bool cursor_up = false;
  plat::ctl::Rect cursor_at;
  backend().ScheduleAction(start_time_ + 100, [&] {
    cursor_up = form->B5H.Visible();
    cursor_at = form->B5H.Bounds();
  });
  TapKey(kEnter, 400);
  WaitConfirm();
  EXPECT_EQ(elapsed(), 400);
  EXPECT_TRUE(cursor_up);
  EXPECT_EQ(cursor_at.left, 550);
  EXPECT_EQ(cursor_at.top, 390);
  EXPECT_FALSE(form->B5H.Visible());
  EXPECT_EQ(Session.MenuResult, 1);
}

// The key that ended one page must not end the next: it is let go and pressed again.
TEST_F(ContinueWaitTest, AConfirmHeldFromThePageBeforeDoesNotCount) {
  // Both keys are down when the wait begins at 50 and are let go at 300 and 350. Ending at 600
  // shows that neither the held keys nor their release counted, only the new press.
  HoldKey(kEnter, 0, 300);
  HoldKey(kDown, 0, 350);  // a direction held counts the same way
  TapKey(kEnter, 600);
  backend().Advance(50);
  plat::App().ProcessMessages();
  WaitConfirmNextPage();
  EXPECT_EQ(elapsed(), 600);
}

TEST_F(ContinueWaitTest, TheNextPageStartsOnAnEmptyWindow) {
  DrawMessageWindow();
  const plat::ctl::Rect area = MessageTextArea();
  plat::FillPixels(Gfx.BackBuffer, area.left, area.top, area.width, area.height, 0xFFFFFF);
  TapKey(kEnter, 100);
  WaitConfirmNextPage();
  EXPECT_EQ(k3pix::At(Gfx.BackBuffer, area.left + 300, area.top + 50),
            k3pix::At(Panels.MessageWindowBackdrop, 300, 50));
}

TEST_F(ContinueWaitTest, CancelOrTheRightButtonHeldSkipsTheWait) {
  for (bool right : {false, true}) {
    SCOPED_TRACE(right ? "right button" : "cancel key");
    const int start = elapsed();
    if (right) {
      RightButtonAt(start + 10, true);
      RightButtonAt(start + 1000, false);
    } else {
      HoldKey(kEscape, start + 10, start + 1000);
    }
    backend().Advance(20);
    plat::App().ProcessMessages();
    // A marker value: a skipped wait must leave MenuResult alone, while a confirmed one sets it to
    // 1.
    Session.MenuResult = 42;
    WaitConfirm();
    EXPECT_EQ(elapsed(), start + 20);
    EXPECT_EQ(Session.MenuResult, 42);
    EXPECT_FALSE(form->B5H.Visible());
    // Moves on to start + 1020, past the release at start + 1000, so the second pass does not
    // begin with the cancel key still held.
    backend().Advance(1000);
    plat::App().ProcessMessages();
  }
}

// After a battle's right click the button is first let go; it then no longer skips.
TEST_F(ContinueWaitTest, ABattleCanAskForTheRightButtonToBeLetGoFirst) {
  RightButtonAt(10, true);
  RightButtonAt(200, false);
  TapKey(kEnter, 500);
  backend().Advance(20);
  plat::App().ProcessMessages();
  // Without this request the button, held from 10 to 200, would skip the wait at 20. The request
  // holds for one wait: it is back at 0 afterwards.
  Panels.WaitRightRelease = 1;
  WaitConfirm();
  EXPECT_EQ(elapsed(), 500);
  EXPECT_EQ(Panels.WaitRightRelease, 0);
}

TEST_F(ContinueWaitTest, ClosingTheGameEndsTheWaitAtOnce) {
  QuitAt(300);
  WaitConfirm();
  EXPECT_EQ(elapsed(), 300);
  EXPECT_EQ(Session.QuitRequested, 1);
  const int after = elapsed();
  // QuitRequested is still set, so a further wait must return without any time passing.
  WaitConfirmNextPage();
  EXPECT_EQ(elapsed(), after);
}

}  // namespace
