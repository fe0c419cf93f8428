// The search trace: two scan bars sweep onto the aimed cell, a ring closes on
// it, and the enemy found there is shown in a window (name, HP, weaknesses and
// whether it can be won as a summon) until the player confirms. Nothing found:
// a question mark rises instead.
#include "effects/pictures/enemy_analysis.h"

#include <algorithm>
#include <string>

#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/enemies.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "effects/effect_table.h"
#include "effects/scene_frame.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/panels/continue_wait.h"
#include "engine/panels/panel_state.h"
#include "engine/text/text_draw.h"
#include "engine/text/window_box.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kBlack = plat::ColorRef(0, 0, 0);
constexpr uint32_t kWhite = plat::ColorRef(255, 255, 255);
constexpr uint32_t kBarEdge = plat::ColorRef(0, 0, 255);
constexpr uint32_t kBarFill = plat::ColorRef(0, 0, 128);
constexpr uint32_t kBarLine = plat::ColorRef(0, 128, 255);
constexpr uint32_t kYellow = plat::ColorRef(255, 255, 0);
constexpr int kCell = 40;
constexpr int kAnalysedSlots = 20;
constexpr int kFirstEnemySlot = 10;
constexpr int kHoldPerLine = 200;

// A scan bar across the screen at row y (or down it at column x when
// `vertical`): a blue frame 41 px wide, a navy core and a bright middle line.
void DrawScanBar(plat::Bitmap& layer, int at, bool vertical) {
  FillLayer(layer, kBlack);
  auto box = [&](int from, int to, uint32_t color, bool filled) {
    const int x1 = vertical ? at + from : 0, x2 = vertical ? at + to : kScreenWidth - 1;
    const int y1 = vertical ? 0 : at + from, y2 = vertical ? kScreenHeight - 1 : at + to;
    if (filled) {
      FillBox(layer, x1, y1, x2, y2, color);
    } else {
      FrameBox(layer, x1, y1, x2, y2, color);
    }
  };
  box(-20, 20, kBarEdge, false);
  box(-10, 10, kBarFill, true);
  box(0, 0, kBarLine, true);
}

void OrLayerOntoScreen(const plat::Bitmap& layer) {
  plat::Blit(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, layer, 0, 0, plat::SRCPAINT);
}

// The bars start as far up-left as the screen allows and meet at the centre.
void SweepOnto(ScenePoint centre) {
  const int k = 2 * std::min(Battle.EffectCellX, Battle.EffectCellY) + 2;
  const int first_x = centre.x - 20 * k, first_y = centre.y - 20 * k;
  RunPhase(k + 1, FramePeriod::Ms80, [&](int i) {
    RestoreFromBackdrop();
    DrawScanBar(Gfx.LayerA, first_y + 20 * i, false);
    DrawScanBar(Gfx.LayerB, first_x + 20 * i, true);
    OrLayerOntoScreen(Gfx.LayerA);
    OrLayerOntoScreen(Gfx.LayerB);
  });
}

void CloseRingOnto(ScenePoint centre) {
  KeepFrameInSceneSave();
  RunPhase(9, FramePeriod::Ms80, [&](int i) {
    const int r = 400 - 40 * i;
    RestoreFromSceneSave();
    FillLayer(Gfx.LayerA, kBlack);
    FillEllipse(Gfx.LayerA, centre.x, centre.y, r + 1, kBarEdge, 1.0);
    FillEllipse(Gfx.LayerA, centre.x, centre.y, r, kBlack, 1.0);
    OrLayerOntoScreen(Gfx.LayerA);
  });
}

void RaiseQuestionMark(ScenePoint centre) {
  KeepFrameInSceneSave();
  const int x = Battle.EffectCellX * kCell + 12;
  const std::string& mark = "？"_sj;
  RunPhase(6, FramePeriod::Ms80, [&](int i) {
    const int y = centre.y - 10 - 5 * i;
    RestoreFromSceneSave();
    DrawTextDBCS(Gfx.BackBuffer, x + 1, y + 1, kBlack, mark);
    DrawTextDBCS(Gfx.BackBuffer, x - 1, y - 1, kBlack, mark);
    DrawTextDBCS(Gfx.BackBuffer, x, y, kYellow, mark);
  });
  // The screen's text is white again for whatever draws next.
  Gfx.BackBuffer.canvas.FontColor = kWhite;
  PresentBackBuffer();
  Hold(1000);
}

int LowestHitSlot() {
  for (int s = 0; s < kAnalysedSlots; ++s) {
    if (Battle.HitFlags[size_t(s)] == 1) return s;
  }
  return -1;
}

bool ShowLine(const std::string& text, int y) {
  DrawTextDBCS(Gfx.BackBuffer, 116, y, kWhite, text);
  PresentBackBuffer();
  return Hold(kHoldPerLine);
}

bool ShowNameLine(const std::string& name) {
  Gfx.BackBuffer.canvas.FontHeight += 2;
  DrawOutlinedText(116, 310, name);
  Gfx.BackBuffer.canvas.FontHeight -= 2;
  FrameBox(Gfx.BackBuffer, 112, 328, 484, 330, kBlack);
  FrameBox(Gfx.BackBuffer, 112, 329, 484, 329, kWhite);
  PresentBackBuffer();
  return Hold(kHoldPerLine);
}

bool CanBeWonAsSummon(int slot) {
  Tables.EnemyLoadDryRun = 1;
  Tables.EnemyTypeIn = Battle.EnemyType[size_t(slot)];
  LoadEnemy();
  Tables.EnemyLoadDryRun = 0;
  return Game.EnemyRewardCode < 0;
}

void ShowEnemyData(int slot) {
  TUnitSlot& unit = Game.Units[size_t(slot)];
  if (Game.BossKind == 20) unit.SlotName = "ＶＲＷ"_sj;
  if (!ShowNameLine(unit.SlotName)) return;
  const std::string hp = "HP " + std::to_string(unit.SlotHP) + " / " + "最大HP "_sj + std::to_string(unit.SlotMaxHP);
  if (!ShowLine(hp, 334)) return;
  if (!ShowLine(WeaknessLine(Game.ElementResist[size_t(slot)]), 352)) return;
  if (CanBeWonAsSummon(slot)) DrawTextDBCS(Gfx.BackBuffer, 116, 370, kWhite, "召喚可能"_sj);
  PresentBackBuffer();
  Hold(kHoldPerLine);
}

// The window stays while the right button is held, then until a confirm.
void WaitForTheReader() {
  PumpMessages();
  if (Quitting()) return;
  Panels.WaitRightRelease = 1;
  WaitConfirm();
}

}  // namespace

std::string WeaknessLine(const std::string& element_digits) {
  static const char* const kLetters[] = {"風", "水", "炎", "雷", "天", "冥"};
  std::string letters;
  for (size_t i = 0; i < 6 && i < element_digits.size(); ++i) {
    if (element_digits[i] == '3') letters += ToGameText(kLetters[i]);
  }
  return "弱点: "_sj + (letters.empty() ? "無し"_sj : letters);
}

void ShowSearchTrace() {
  const ScenePoint centre = EffectPoint();
  SweepOnto(centre);
  if (Quitting()) return;
  CloseRingOnto(centre);
  if (Quitting()) return;
  const int slot = LowestHitSlot();
  if (slot < 0) {
    RaiseQuestionMark(centre);
    return;
  }
  DrawTexturedWindow(100, 300, 400, 100, 0);
  PresentBackBuffer();
  if (slot < kFirstEnemySlot) return;
  ShowEnemyData(slot);
  WaitForTheReader();
}
