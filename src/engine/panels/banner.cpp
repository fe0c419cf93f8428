/*
 * Moves a one-line caption box across the back buffer: five frames in, a wait for confirm, five
 * frames out. Each frame first puts the saved screen back, so the box leaves no trail, and a
 * closing game ends the run at the next check.
 */
#include "engine/panels/banner.h"

#include <initializer_list>

#include "data/session_state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/panels/continue_wait.h"
#include "engine/text/text_draw.h"
#include "engine/text/window_box.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"

namespace {

constexpr int kBoxY = 200;
constexpr int kBoxWidth = 520;
constexpr int kBoxHeight = 29;

// False when the game closed meanwhile.
bool Slide(const plat::Bitmap& screen, std::string_view text, std::initializer_list<int> lefts) {
  ResetFrameClock();
  for (int x : lefts) {
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, screen, 0, 0, plat::SRCCOPY);
    DrawTexturedWindow(x, kBoxY, kBoxWidth, kBoxHeight, 0);
    DrawOutlinedText(x + 20, kBoxY + 4, text);
    PresentBackBuffer();
    FrameWait80();
    if (Quitting()) return false;
  }
  return true;
}

}  // namespace

void SlideBanner(std::string_view text) {
  plat::CanvasState& canvas = Gfx.BackBuffer.canvas;
  // Only the height goes back afterwards; the face, colour and style stay.
  plat::RestoreOnExit<int> height(canvas.FontHeight, 21);
  canvas.FontName = "ＭＳ ゴシック"_sj;
  canvas.FontColor = plat::kWhiteColor;
  canvas.FontStyle = plat::kFontBold;
  // Taken before the first frame, while the box is not yet in the picture.
  const plat::Bitmap screen = Gfx.BackBuffer;
  // The box is 520 wide, so at -600 its right edge is at -80, out of view; steps of 160 bring it
  // to 40.
  if (!Slide(screen, text, {-600, -440, -280, -120, 40})) return;
  WaitConfirm();
  if (Quitting()) return;
  Slide(screen, text, {40, 200, 360, 520, 680});
}
