// The story's last two scenes: the end card, and the end of the game, which
// first marks the player's last save as the completed game.
#include "data/saves/save_file.h"
#include "data/session_state.h"
#include "data/text.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/panels/continue_wait.h"
#include "engine/ports.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_draw.h"

namespace {

void DrawAtHeight(int x, int y, int height, uint32_t color, std::string_view text) {
  Gfx.BackBuffer.canvas.FontHeight = height;
  DrawTextDBCS(Gfx.BackBuffer, x, y, color, text);
}

// One step of the card's fade-in: each step writes over the last, a shade lighter.
void DrawEndCard(int grey) {
  const uint32_t color = GreyColour(grey);
  DrawAtHeight(340, 362, 16, color, "翠の旅団記"_sj);
  DrawAtHeight(340, 380, 10, color, "Varek the RiftWarden");
  DrawAtHeight(500, 368, 14, color, "The END");
}

}  // namespace

void SaveClearDataAndQuit() {
  SetBoldFont(Gfx.BackBuffer, "ＭＳ ゴシック"_sj);
  // Marks the completed game in the last save when the story says so; the
  // re-save checks the save it reads and replaces the file whole, so a bad
  // read or a failed write leaves the last save as it was.
  ResaveLastSaveForEnding();
  if (Quitting()) return;
  ShowMessageLine("ゲーム終了します。"_sj);
  WaitConfirm();
  TerminateGame();
}

void ShowTheEndCard() {
  SetBoldFont(Gfx.BackBuffer, "ＭＳ ゴシック"_sj);
  FillBox(Gfx.BackBuffer, 0, 0, kScreenWidth - 1, kScreenHeight - 1, plat::ColorRef(0, 0, 0));
  PresentBackBuffer();
  KeepFrameInSceneSave();
  SetBoldFont(Gfx.BackBuffer, "ＭＳ 明朝"_sj);
  RunPhase(32, FramePeriod::Ms90, [](int i) { DrawEndCard(8 * i); });
  SetBoldFont(Gfx.BackBuffer, "ＭＳ ゴシック"_sj);
  KeepAsLastingPicture();
  Hold(7000);
}
