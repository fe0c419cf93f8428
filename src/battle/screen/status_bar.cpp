/*
 * Composes the party's status cells on the back buffer and keeps copies for later repairs. A cell
 * is built from the bare FieldFrame upwards: overlay, window, face, values, marks. The result goes
 * into FieldBackdrop and StatusStrip, so erasing a unit that overlaps the bar, or calling
 * PutBackStatusCells, brings the current cell back. Battle.StatusMember tells DrawMemberStatusCell
 * which cell to draw.
 */
#include "battle/screen/status_bar.h"

#include <algorithm>
#include <string_view>

#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/sprites.h"
#include "engine/text/text_draw.h"
#include "engine/text/window_box.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"

namespace {

constexpr int kSchemeNeutral = 0;
constexpr int kSchemeFallen = 2;
constexpr int kSchemeBarrier = 4;
// One count covers 38 pixels and two cover 76; three would be 114 of 115, so a full barrier
// recolours the whole window instead.
constexpr int kBarrierStep = 38;  // the barrier's share of the cell per count
constexpr int kFullBarrier = 3;
constexpr int kShownValueLimit = 99999;
// The marks are written 3 points (4 pixels at 96 dots per inch) smaller.
constexpr int kMarkFontShrink = 4;
constexpr int kWideFaceKind = 85;  // the one kind whose face takes the whole 40x40 frame

int CellLeft(int member) { return kStatusCellPitch * member; }

void DrawCellFrame(int member, const TUnitSlot& unit) {
  const int x = CellLeft(member);
  // Tested before the HP, so that an empty place with 0 HP is not shown in the fallen scheme.
  if (unit.SlotKind == 0) {
    DrawNoticeWindow(x, kStatusBarTop, kStatusCellWidth, kStatusCellHeight, kSchemeNeutral);
    return;
  }
  if (unit.SlotHP <= 0) {
    DrawNoticeWindow(x, kStatusBarTop, kStatusCellWidth, kStatusCellHeight, kSchemeFallen);
    return;
  }
  // The barrier count is shown in the first member's cell alone.
  const int barrier = member == 0 ? Game.BarrierCount : 0;
  if (barrier >= kFullBarrier) {
    DrawNoticeWindow(x, kStatusBarTop, kStatusCellWidth, kStatusCellHeight, kSchemeBarrier);
    return;
  }
  DrawNoticeWindow(x, kStatusBarTop, kStatusCellWidth, kStatusCellHeight, kSchemeNeutral);
  // Laid over the neutral window, whose right part stays visible as the missing share.
  if (barrier > 0) DrawNoticeWindow(x, kStatusBarTop, kBarrierStep * barrier, kStatusCellHeight, kSchemeBarrier);
}

void DrawFace(int member, const TUnitSlot& unit) {
  // Goes through WorkBitmap and replaces the picture loaded there.
  LoadPicture(UnitPictureName("P", member));
  const int x = CellLeft(member) + 1;
  if (unit.SlotKind == kWideFaceKind) {
    DrawTransparent(Gfx.BackBuffer, x, kStatusBarTop - 1, 40, 40, Gfx.WorkBitmap, 0, 0);
  } else {
    DrawTransparent(Gfx.BackBuffer, x, kStatusBarTop + 5, 25, 40, Gfx.WorkBitmap, 0, 0);
  }
}

// Asleep and poisoned share the lower line; sealed goes where a place is free,
// above poisoned when both others are there.
void DrawStatusMarks(int member) {
  const size_t s = size_t(member);
  const bool asleep = Battle.SleepCount[s] > 0;
  const bool poisoned = Battle.PoisonDamage[s] > 0;
  const bool sealed = Battle.MagicSealed[s] > 0;
  plat::Bitmap& b = Gfx.BackBuffer;
  // The smaller font lasts until this function returns, when the guard puts the old height back.
  plat::RestoreOnExit<int> height(b.canvas.FontHeight, b.canvas.FontHeight - kMarkFontShrink);
  const int x = CellLeft(member);
  constexpr int kLower = kStatusBarTop + 23;
  constexpr int kUpper = kStatusBarTop + 8;
  if (asleep) DrawTextDBCS(b, x + 5, kLower, plat::ColorRef(255, 0, 255), "眠"_sj);
  if (poisoned) DrawTextDBCS(b, x + (asleep ? 23 : 5), kLower, plat::ColorRef(64, 255, 64), "毒"_sj);
  if (sealed) {
    const int others = int(asleep) + int(poisoned);
    // Sealed alone stands at x + 5; with one other mark it moves to x + 23 on the lower line. With
    // both it keeps x + 23 but goes to the upper line, since poisoned already has that place
    // below.
    const int mx = x + (others == 0 ? 5 : 23);
    DrawTextDBCS(b, mx, others == 2 ? kUpper : kLower, plat::ColorRef(255, 255, 0), "封"_sj);
  }
  // The guard covers the font height and not the colour, so the colour is set back to white by
  // hand.
  b.canvas.FontColor = plat::kWhiteColor;
}

}  // namespace

std::string StatusValueText(const char* label, int value) {
  std::string text = label;
  text += std::to_string(std::min(value, kShownValueLimit));
  return text;
}

void DrawMemberStatusCell() {
  const int member = Battle.StatusMember;
  if (member < 0 || member >= kBattleSlotCount) return;
  const TUnitSlot& unit = Game.Units[size_t(member)];
  const int x = CellLeft(member);
  // Takes the full pitch of 120, so the 5-pixel gap beside the 115-pixel window is cleaned too.
  // Without this step new digits would be drawn over the old ones.
  plat::Blit(Gfx.BackBuffer, x, kStatusBarTop, kStatusCellPitch, kStatusCellHeight, Gfx.FieldFrame, x, kStatusBarTop,
             plat::SRCCOPY);
  ApplyOverlay(x, kStatusBarTop, kStatusCellPitch, kStatusCellHeight);
  DrawCellFrame(member, unit);
  if (unit.SlotKind != 0) {
    DrawFace(member, unit);
    DrawOutlinedText(x + 38, kStatusBarTop + 3, StatusValueText("HP:", unit.SlotHP));
    DrawOutlinedText(x + 38, kStatusBarTop + 20, StatusValueText("MP:", unit.SlotMP));
    DrawStatusMarks(member);
  }
  // Later erasing copies from FieldBackdrop and later repairs from StatusStrip; a stale copy in
  // either would bring back old values.
  for (plat::Bitmap* copy : {&Gfx.FieldBackdrop, &Gfx.StatusStrip}) {
    plat::Blit(*copy, x, kStatusBarTop, kStatusCellPitch, kStatusCellHeight, Gfx.BackBuffer, x, kStatusBarTop,
               plat::SRCCOPY);
  }
}

void DrawPartyStatusBar() {
  if (Battle.HideStatusBar == 1) return;
  for (int member = 0; member <= Game.PartyLast && member < kBattleSlotCount; ++member) {
    // StatusMember is not put back afterwards: it stays at the last member drawn.
    Battle.StatusMember = member;
    DrawMemberStatusCell();
  }
  plat::Blit(Gfx.StatusStrip, 0, kStatusBarTop, kScreenWidth, kScreenHeight - kStatusBarTop, Gfx.BackBuffer, 0,
             kStatusBarTop, plat::SRCCOPY);
}

void PutBackStatusCells(int width, int height) {
  for (int member = 0; member <= Game.PartyLast && member < kBattleSlotCount; ++member) {
    const int x = CellLeft(member);
    // Relies on the bar having been drawn into StatusStrip before. SaveTopBand shares that bitmap
    // but writes rows 0 to 199, well above the bar.
    plat::Blit(Gfx.BackBuffer, x, kStatusBarTop, width, height, Gfx.StatusStrip, x, kStatusBarTop, plat::SRCCOPY);
  }
}
