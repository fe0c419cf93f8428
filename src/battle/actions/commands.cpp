// Defending: the unit braces itself; the hits it takes this round are
// quartered when they are settled. Fleeing: an enemy leaves the field and
// takes its share of the rewards with it.
#include "battle/actions.h"
#include "battle/screen/captions.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/timing/frame_clock.h"

void DoDefend() {
  const int slot = Game.ActingSlot;
  if (!IsBattleSlot(slot)) return;
  ShowCaption(10, 40, "防御"_sj);
  PresentBackBuffer();
  SaveScreen();
  const auto [x, y, w, h] = RectOf(slot);
  ResetFrameClock();
  for (int c = 0; c <= w / 8 && !Quitting(); ++c) {
    FillEllipse(Gfx.BackBuffer, x + w / 2, y + h / 2, 4 * c, plat::ColorRef(0, 255, 255), 1.0);
    PresentBackBuffer();
    FrameWait65();
  }
  WaitScaled(800);
  RestoreScreen();
}

void DoFlee() {
  const int slot = Game.ActingSlot;
  if (!IsBattleSlot(slot)) return;
  ShowCaption(10, 40, "逃走"_sj);
  PresentBackBuffer();
  Game.Units[size_t(slot)].SlotHP = 0;
  FlashActor();
  Battle.FallenFlag[size_t(slot)] = 1;
  Game.ExpReward -= Game.EnemyExp[size_t(slot)];
  Battle.GoldReward -= Game.EnemyGold[size_t(slot)];
}
