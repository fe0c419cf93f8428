/*
 * Animates a change of money on the message bar. RollMoney shows the old line, draws 15 frames
 * into Texts.A9Picture, repainting the bar and waiting after each, and ends with the new line; it
 * returns early when the game is quitting.
 */
#include "engine/panels/money_roll.h"

#include <algorithm>
#include <cstdio>

#include "data/session_state.h"
#include "data/text.h"
#include "engine/graphics/draw.h"
#include "engine/panels/continue_wait.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_state.h"
#include "engine/timing/frame_clock.h"
#include "engine/timing/timing_state.h"
#include "platform/font.h"
#include "platform/raster.h"

namespace {

constexpr int kRollFrames = 15;
constexpr int kBlueStep = 255 / kMessageBarHeight;  // 9 a row

std::string Amount(const char* format, int gold) {
  char digits[32];
  std::snprintf(digits, sizeof digits, format, gold);
  return digits;
}

// The figures alone, placed where the money line has its eight blanks.
std::string RollingFigures(int gold) { return "　　　　　　　　"_sj + Amount(" %8d ", gold); }

// The new figures stay 30 pixels above the old ones and both sink 2 pixels a frame: from y = -27
// and 3 at k = 0 to 1 and 31 at k = 14.
void DrawRollFrame(plat::Bitmap& bar, int old_gold, int new_gold, int k) {
  bar.Resize(kMessageBarWidth, kMessageBarHeight);
  for (int row = 0; row <= kMessageBarHeight; ++row) {
    DrawLine(bar, 0, row, kMessageBarWidth, row, plat::ColorRef(0, 0, std::max(0, 255 - kBlueStep * row)));
  }
  bar.canvas.FontName = "ＭＳ ゴシック"_sj;
  bar.canvas.FontHeight = 21;
  bar.canvas.FontStyle = plat::kFontBold;
  bar.canvas.FontColor = plat::kWhiteColor;
  plat::TextOut(bar, 10, -27 + 2 * k, RollingFigures(new_gold));
  plat::TextOut(bar, 10, 3 + 2 * k, RollingFigures(old_gold));
  // The label stays at y = 3, with blanks where the figures move.
  plat::TextOut(bar, 10, 3, "現在の所持金‥‥ "_sj + "        " + " G");
  // The edge lines come last so that figures passing the top do not cover them.
  DrawLine(bar, 0, 0, kMessageBarWidth, 0, plat::ColorRef(128, 128, 128));
  DrawLine(bar, 0, 1, kMessageBarWidth, 1, plat::kBlackColor);
}

}  // namespace

std::string MoneyBarText(int gold) { return "現在の所持金‥‥ "_sj + Amount("%8d", gold) + " G"; }

void RollMoney(int old_gold, int new_gold) {
  ShowMessageLine(MoneyBarText(old_gold));
  if (old_gold < new_gold) WaitConfirm();
  if (Quitting()) return;
  // The clock is reset after the wait, which can last as long as the player likes.
  ResetFrameClock();
  for (int k = 0; k < kRollFrames; ++k) {
    DrawRollFrame(Texts.A9Picture, old_gold, new_gold, k);
    RepaintMessageBar();
    FrameWait45();
    if (Quitting()) return;
  }
  ShowMessageLine(MoneyBarText(new_gold));
}
