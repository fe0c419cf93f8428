/*
 * Checks where the back buffer lands in the frame given to the backend, in window and in
 * full-screen layout, and when a present is skipped. The back buffer holds noise and the checks
 * read the corners of the copied area and the pixels just outside it, so an offset wrong by one
 * shows. The save and restore pair is tested to work without a present.
 */
#include <gtest/gtest.h>

#include "data/session_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/graphics/pixel_fixtures.h"
#include "engine/timing/timing_state.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace {

using k3pix::At;
using k3pix::Noise;
using k3pix::SamePixels;

class PresentTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
    Gfx.BackBuffer = Noise(600, 440, 1);
  }
  // The recorded frame at (x, y) of the form's client area.
  uint32_t Shown(int x, int y) const {
    // The frame is one flat array, row after row, and its width changes from 600 to 640 with the
    // layout, so the index uses the recorded width.
    return backend_->last_frame()[size_t(y) * size_t(backend_->last_frame_width()) + size_t(x)];
  }
};

TEST_F(PresentTest, WindowShowsTheBackBufferAtTheOriginAboveTheMessageBar) {
  // The bar fills rows 440 to 466 of the 467-row form, directly below the picture, and a present
  // must not overwrite it.
  plat::FillPixels(Gfx.FormFrame, 0, 440, 600, 27, 0x0000FF);  // a message bar drawn earlier
  PresentBackBuffer();
  ASSERT_EQ(backend().presents().size(), 1u);
  ASSERT_EQ(backend().last_frame_width(), 600);
  ASSERT_EQ(backend().last_frame_height(), 467);
  EXPECT_EQ(Shown(0, 0), At(Gfx.BackBuffer, 0, 0));
  EXPECT_EQ(Shown(599, 439), At(Gfx.BackBuffer, 599, 439));
  EXPECT_EQ(Shown(300, 440), 0x0000FFu);
  // Ties the recorded present to FormFrame: what was shown is the whole form, message bar
  // included.
  EXPECT_EQ(backend().presents()[0].hash, plat::HashPixels(Gfx.FormFrame.View()));
}

// The name means the point (20, 8). The 600x440 picture then covers columns 20 to 619 and rows 8
// to 447 of the 640x480 screen, with black around it.
TEST_F(PresentTest, FullScreenShowsItAtTwentyEight) {
  SetScreenLayout(1);
  PresentBackBuffer();
  ASSERT_EQ(backend().last_frame_width(), 640);
  ASSERT_EQ(backend().last_frame_height(), 480);
  EXPECT_EQ(Shown(20, 8), At(Gfx.BackBuffer, 0, 0));
  EXPECT_EQ(Shown(619, 447), At(Gfx.BackBuffer, 599, 439));
  EXPECT_EQ(Shown(19, 8), 0u);
  EXPECT_EQ(Shown(620, 447), 0u);
  EXPECT_EQ(Shown(20, 7), 0u);
}

TEST_F(PresentTest, NothingOnceClosing) {
  Session.QuitRequested = 1;
  const plat::Bitmap before = Gfx.FormFrame;
  PresentBackBuffer();
  EXPECT_TRUE(backend().presents().empty());
  EXPECT_TRUE(SamePixels(Gfx.FormFrame, before));
}

TEST_F(PresentTest, ControlAreaCopiesOnlyItsRectangleEvenWhileClosing) {
  SetScreenLayout(1);
  // Unlike PresentBackBuffer, this call must still present when the program is closing.
  Session.QuitRequested = 1;
  PresentControlArea(100, 50, 30, 20);
  ASSERT_EQ(backend().presents().size(), 1u);
  // Offset by (20, 8), the 30x20 area at (100, 50) covers columns 120 to 149 and rows 58 to 77;
  // the pixels right of it and above it stay black.
  EXPECT_EQ(Shown(120, 58), At(Gfx.BackBuffer, 100, 50));
  EXPECT_EQ(Shown(149, 77), At(Gfx.BackBuffer, 129, 69));
  EXPECT_EQ(Shown(150, 77), 0u);
  EXPECT_EQ(Shown(120, 57), 0u);
}

TEST_F(PresentTest, SaveAndRestoreRoundTripWithoutPresenting) {
  const plat::Bitmap picture = Gfx.BackBuffer;
  SaveScreen();
  // Different noise replaces the picture, so it can come back only from the saved copy.
  Gfx.BackBuffer = Noise(600, 440, 2);
  RestoreScreen();
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, picture));
  EXPECT_TRUE(backend().presents().empty());
}

}  // namespace
