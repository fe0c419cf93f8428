#include "engine/panels/message_window.h"

#include <gtest/gtest.h>

#include "data/session_state.h"
#include "engine/panels/panels.h"
#include "engine/panels/panel_fixture.h"
#include "engine/graphics/pixel_fixtures.h"
#include "platform/raster.h"

namespace {

using k3pix::At;
using k3pix::SamePixels;

class MessageWindowTest : public k3test::PanelTest {
 protected:
  // The text area's part of BackBuffer.
  static plat::Bitmap TextAreaOfScreen() {
    const plat::ctl::Rect a = MessageTextArea();
    plat::Bitmap out(a.width, a.height);
    plat::Blit(out, 0, 0, a.width, a.height, Gfx.BackBuffer, a.left, a.top, plat::SRCCOPY);
    return out;
  }
};

TEST_F(MessageWindowTest, TheBackdropIsTheScreenDarkenedIntoBlueInsideABevel) {
  const plat::Bitmap screen = Gfx.BackBuffer;
  DrawMessageWindow();
  // The window is not up: only the cache is built and nothing shows yet.
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, screen));
  EXPECT_EQ(Session.MessageWindowOpen, 1);
  const plat::Bitmap& w = Panels.MessageWindowBackdrop;
  ASSERT_EQ(w.Width(), 584);
  ASSERT_EQ(w.Height(), 94);
  EXPECT_EQ(At(w, 0, 50), 0x808080u);
  EXPECT_EQ(At(w, 300, 0), 0x808080u);
  EXPECT_EQ(At(w, 1, 50), 0u);
  EXPECT_EQ(At(w, 583, 50), 0xFFFFFFu);
  EXPECT_EQ(At(w, 582, 50), 0xE0E0E0u);
  // Left only blue is left of the screen; far right everything is black.
  for (int y : {10, 50, 85}) {
    EXPECT_EQ(At(w, 20, y) & 0xFFFF00, 0u);
    EXPECT_NE(At(w, 20, y), 0u);
    EXPECT_EQ(At(w, 560, y), 0u);
  }
}

TEST_F(MessageWindowTest, OpeningShowsTheCachedBackdropUnderTheStripWithoutPresenting) {
  DrawMessageWindow();
  const size_t presents = backend().presents().size();
  OpenMessageWindow();
  EXPECT_TRUE(form->B4G.Visible());
  EXPECT_EQ(Panels.PanelType, TPanelType::MessageWindow);
  EXPECT_EQ(Panels.CurrentPanel, &form->B4G);
  EXPECT_TRUE(SamePixels(TextAreaOfScreen(), Panels.MessageWindowBackdrop));
  EXPECT_EQ(At(Gfx.BackBuffer, 200, 20), At(Gfx.PanelBackdrop, 200, 20));
  EXPECT_EQ(backend().presents().size(), presents);
  // Opening it again changes nothing but the strip.
  OpenMessageWindow();
  EXPECT_TRUE(SamePixels(TextAreaOfScreen(), Panels.MessageWindowBackdrop));
}

// With the window up, the backdrop is built once and then only repainted:
// a change of the screen under it does not show.
TEST_F(MessageWindowTest, AnOpenWindowIsRepaintedFromItsCache) {
  DrawMessageWindow();
  OpenMessageWindow();
  const plat::Bitmap first = Panels.MessageWindowBackdrop;
  plat::FillPixels(Gfx.PanelUnderlay, 0, 0, 640, 440, 0xFFFFFF);
  plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, 0x00FF00);
  DrawMessageWindow();
  EXPECT_TRUE(SamePixels(TextAreaOfScreen(), first));
  EXPECT_TRUE(SamePixels(Panels.MessageWindowBackdrop, first));
  // Cleared by a script runner, it is built again from the screen under the panel.
  Session.MessageWindowOpen = 0;
  DrawMessageWindow();
  EXPECT_FALSE(SamePixels(Panels.MessageWindowBackdrop, first));
  EXPECT_TRUE(SamePixels(TextAreaOfScreen(), Panels.MessageWindowBackdrop));
}

// A saved screen of a scene in between does not become the window.
TEST_F(MessageWindowTest, SavingTheScreenLeavesTheBackdropAlone) {
  DrawMessageWindow();
  OpenMessageWindow();
  const plat::Bitmap backdrop = Panels.MessageWindowBackdrop;
  plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, 0x00FF00);
  SaveScreen();
  RestoreScreen();
  RedrawMessageWindow();
  EXPECT_TRUE(SamePixels(TextAreaOfScreen(), backdrop));
}

TEST_F(MessageWindowTest, ClosingTheWindowPutsBackTheScreen) {
  const plat::Bitmap screen = Gfx.BackBuffer;
  DrawMessageWindow();
  OpenMessageWindow();
  ClosePanel(form->B4G);
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, screen));
}

}  // namespace
