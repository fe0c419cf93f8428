/*
 * Draws the enemy HP bars by painting a strip into LayerA and copying as much of it to the back
 * buffer as the HP calls for. The strip has to be painted again before use, because other drawing
 * shares LayerA. DrawEnemyGauges also carries the boss's revival: a FallenFlag of 2 starts
 * captions, glow, refill and flash, after which the HP is full and the flag is 0. The other two
 * entry points draw gauges without touching battle state.
 */
#include "battle/screen/gauges.h"

#include <algorithm>
#include <string>

#include "battle/screen/captions.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/rounding.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"
#include "engine/text/text_draw.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"

namespace {

constexpr int kFirstEnemy = 10;
constexpr int kGaugeLeft = 20;
constexpr int kGaugeTop = 10;
constexpr int kGaugePitch = 15;
constexpr int kGaugeFull = 500;
constexpr int kGaugeHeight = 12;
constexpr int kBarLightRows = 9;
// Light and dark rows make 13, while a gauge copies 12, so three dark rows show.
constexpr int kBarDarkRows = 4;
constexpr int kHealthyRow = 0;  // where the bars stand in LayerA
// Row 20 lies below the 13 rows of the healthy bar, so both bars can stand in LayerA at once.
constexpr int kWeakRow = 20;
// The units' frame is put back over the gauges' band only.
constexpr int kBandWidth = 520;
constexpr int kBandHeight = 300;

// Slot 10 stands at y 10, slot 12 at 10 + 15 * 2 = 40.
int GaugeY(int slot) { return kGaugeTop + kGaugePitch * (slot - kFirstEnemy); }
int RowY(int row) { return kGaugeTop + kGaugePitch * row; }

// The labels beside the bars are written two pixels smaller than the screen's font.
void DrawGaugeLabel(int row, const std::string& text) {
  constexpr int kLabelX = 530;
  int& font_height = Gfx.BackBuffer.canvas.FontHeight;
  plat::RestoreOnExit<int> font(font_height, font_height - 2);
  DrawOutlinedText(kLabelX, RowY(row), text);
}

void PaintBar(int top, int width, uint32_t light, uint32_t dark) {
  plat::FillPixels(Gfx.LayerA, 0, top, width, kBarLightRows, light);
  plat::FillPixels(Gfx.LayerA, 0, top + kBarLightRows, width, kBarDarkRows, dark);
}

// An enemy without a maximum has nothing to measure: its gauge stays empty.
int GaugeWidth(const TUnitSlot& unit) {
  if (unit.SlotMaxHP <= 0) return 0;
  // Widened to 64 bits before the multiplication, so large HP cannot overflow. 150 HP of 200 gives
  // 75000 / 200 = 375 pixels.
  return int(RoundHalfEven(int64_t(unit.SlotHP) * kGaugeFull, unit.SlotMaxHP));
}

// Or-ing sets bits and clears none, so a pixel can gain red and green but never darken.
void OrScreenWith(uint32_t pixel) {
  plat::Bitmap& b = Gfx.BackBuffer;
  for (int y = 0; y < b.Height(); ++y) {
    uint32_t* row = b.Row(y);
    for (int x = 0; x < b.Width(); ++x) row[x] |= pixel;
  }
}

// The boss's gauge fills again in 25-pixel steps. The captions have used
// LayerA meanwhile, so the bar is painted anew.
void RefillBossGauge(int y) {
  constexpr int kRefillWidth = 100;
  constexpr int kRefillSteps = 20;
  constexpr int kRefillRightmost = 420;
  PaintBar(kHealthyRow, kRefillWidth, plat::PixelRGB(0, 200, 0), plat::PixelRGB(0, 128, 0));
  ResetFrameClock();
  for (int j = 0; j <= kRefillSteps && !Quitting(); ++j) {
    // The cap is reached at j = 16 (20 + 25 * 16 = 420), where the 100-pixel piece ends at 520,
    // the end of a full gauge. The remaining four steps hold that picture.
    const int x = std::min(kGaugeLeft + 25 * j, kRefillRightmost);
    plat::Blit(Gfx.BackBuffer, x, y, kRefillWidth, kGaugeHeight, Gfx.LayerA, 0, kHealthyRow, plat::SRCCOPY);
    PresentBackBuffer();
    FrameWait65();
  }
}

// The screen flashes yellow up and down again.
void FlashYellow() {
  plat::Blit(Gfx.SceneSave, 0, 0, kScreenWidth, kScreenHeight, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  ResetFrameClock();
  // Each frame starts from the saved screen. Or-ing onto the previous frame would pile the bits
  // up, and the way down could not dim the flash.
  auto frame = [](int v) {
    plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneSave, 0, 0, plat::SRCCOPY);
    OrScreenWith(plat::PixelRGB(v, v, 0));
    PresentBackBuffer();
    FrameWait80();
  };
  for (int v = 0; v <= 224 && !Quitting(); v += 32) frame(v);
  // Eight frames run from 255 down to 31, mirroring the eight from 0 to 224.
  for (int v = 255; v >= 31 && !Quitting(); v -= 32) frame(v);
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, Gfx.SceneSave, 0, 0, plat::SRCCOPY);
  PresentBackBuffer();
}

// The boss of a boss battle never falls by damage: at 0 HP it boosts itself
// back to full.
void ReviveBoss(int slot) {
  TUnitSlot& boss = Game.Units[size_t(slot)];
  PresentBackBuffer();
  WaitMs(1000);
  // Must come before the captions: their plates end at y 68, inside the 120 rows that
  // RestoreTopBand puts back.
  SaveTopBand();
  ShowCaption(10, 10, boss.SlotName);
  PresentBackBuffer();
  ShowCaption(10, 40, "ＨＰ ブースター"_sj);
  PresentBackBuffer();
  ShowActorGlow(slot);
  WaitMs(1000);
  RestoreTopBand();
  // Leaving here or after the refill keeps the HP and the flag as they were; both change once the
  // whole show has run.
  if (Quitting()) return;
  RefillBossGauge(GaugeY(slot));
  if (Quitting()) return;
  FlashYellow();
  WaitMs(500);
  boss.SlotHP = boss.SlotMaxHP;
  // A flag still at 2 would start the revival again at the next DrawEnemyGauges.
  Battle.FallenFlag[size_t(slot)] = 0;
}

}  // namespace

void DrawEnemyGauges() {
  plat::Blit(Gfx.BackBuffer, 0, 0, kBandWidth, kBandHeight, Gfx.UnitsFrame, 0, 0, plat::SRCCOPY);
  // UnitsFrame holds the units without the overlay, so the copied band needs it applied again.
  ApplyOverlay(0, 0, kBandWidth, kBandHeight);
  PaintBar(kHealthyRow, kGaugeFull, plat::PixelRGB(0, 200, 0), plat::PixelRGB(0, 128, 0));
  PaintBar(kWeakRow, kGaugeFull, plat::PixelRGB(168, 240, 168), plat::PixelRGB(104, 168, 104));
  for (int slot = kFirstEnemy; slot < kBattleSlotCount; ++slot) {
    const TUnitSlot& unit = Game.Units[size_t(slot)];
    const int y = GaugeY(slot);
    if (unit.SlotHP > 0) {
      // Copying the band back wiped any number standing in it.
      DrawEnemyNumber(slot);
      // Exactly half counts as weak. With a maximum of 101 the integer half is 50, so 50 HP shows
      // the pale bar and 51 the green one.
      const int source = unit.SlotHP > unit.SlotMaxHP / 2 ? kHealthyRow : kWeakRow;
      plat::Blit(Gfx.BackBuffer, kGaugeLeft, y, GaugeWidth(unit), kGaugeHeight, Gfx.LayerA, 0, source,
                 plat::SRCCOPY);
    }
    // Stands outside the HP test because the boss to be revived is at 0 HP.
    if (Battle.FallenFlag[size_t(slot)] == 2) ReviveBoss(slot);
    if (Quitting()) return;
  }
}

void GrowGaugeRows(std::span<const int> rows, int labels) {
  constexpr int kBar = 100;
  constexpr int kSteps = 6;
  constexpr int kRightmost = 420;
  PaintBar(kHealthyRow, kBar, plat::PixelRGB(0, 200, 0), plat::PixelRGB(0, 128, 0));
  ResetFrameClock();
  for (int j = 0; j < kSteps && !Quitting(); ++j) {
    // The pieces start at 20, 120, 220, 320 and 420; the sixth step would be 520 and is capped,
    // repeating the last.
    const int x = std::min(kGaugeLeft + kBar * j, kRightmost);
    for (const int row : rows) plat::Blit(Gfx.BackBuffer, x, RowY(row), kBar, kGaugeHeight, Gfx.LayerA, 0, kHealthyRow, plat::SRCCOPY);
    FrameWait80();
    PresentBackBuffer();
  }
  for (const int row : rows) {
    if (labels == kGaugeLabelPlain) DrawGaugeLabel(row, "EnemyHP");
    if (labels == kGaugeLabelNumbered) DrawGaugeLabel(row, "Enemy0" + std::to_string(row));
  }
  PresentBackBuffer();
}

void DrawLoneEnemyGauge() {
  const TUnitSlot& enemy = Game.Units[size_t(kFirstEnemy)];
  PaintBar(kWeakRow, kGaugeFull, plat::PixelRGB(168, 240, 168), plat::PixelRGB(104, 168, 104));
  // Truncated, not rounded: the gauge never looks fuller than the enemy is.
  const int width = enemy.SlotMaxHP > 0 ? int(int64_t(enemy.SlotHP) * kGaugeFull / enemy.SlotMaxHP) : 0;
  // 999 HP of 1000 gives 499 pixels here. The pale bar is used whatever the share of HP.
  plat::Blit(Gfx.BackBuffer, kGaugeLeft, kGaugeTop, width, kGaugeHeight, Gfx.LayerA, 0, kWeakRow, plat::SRCCOPY);
  DrawGaugeLabel(0, "EnemyHP");
}
