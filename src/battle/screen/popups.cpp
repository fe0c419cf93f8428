/*
 * Draws a small text box near the top of a unit's rectangle. Callers set Battle.PopupText first to
 * show words instead of the action's power, and the text serves one popup.
 */
#include "battle/screen/popups.h"

#include <string>

#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/text/text_draw.h"
#include "engine/text/window_box.h"

void ShowBattlerPopup(int slot, int scheme) {
  constexpr int kBoxWidth = 51;
  constexpr int kBoxHeight = 30;
  if (!IsBattleSlot(slot)) return;
  const UnitRect r = RectOf(slot);
  // Half of the 51-pixel box is 25: a unit at x 100 and 80 wide has its middle at 140 and its box
  // at 115.
  const int x = r.x + r.w / 2 - 25;
  const int y = r.y + r.h / 20;
  DrawTexturedWindow(x, y, kBoxWidth, kBoxHeight, scheme);
  const std::string text = Battle.PopupText.empty() ? std::to_string(Game.Action.ActionPower) : Battle.PopupText;
  // Centred on half-width characters, with a black shadow either side.
  const int tx = x - 4 * int(text.size()) + 24;
  plat::Bitmap& b = Gfx.BackBuffer;
  DrawTextDBCS(b, tx - 1, y + 6, plat::kBlackColor, text);
  DrawTextDBCS(b, tx + 1, y + 8, plat::kBlackColor, text);
  DrawTextDBCS(b, tx, y + 7, plat::kWhiteColor, text);
  Battle.PopupText.clear();
}
