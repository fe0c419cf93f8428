// Scripted battles, effect scenes at a place and the scripted enemy gauges.
#include <algorithm>
#include <array>
#include <string>

#include "battle/screen/status_bar.h"
#include "battle/state.h"
#include "data/random.h"
#include "data/session_state.h"
#include "data/state.h"
#include "effects/dispatcher.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/text/text_draw.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"
#include "platform/scope_guard.h"
#include "scenario/commands/party_items.h"
#include "scenario/field/camera.h"
#include "scenario/field/encounters.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace cmd {

// B4 > battle: after a defeat that reloaded the last save the script goes on
// where that save resumes.
CommandResult ScriptedBattle(ScriptArgs& args) {
  Game.BattleNumber = args.Strict();
  Encounters.FixedBattle = 1;
  EnterBattle();
  Game.BattleNumber = 0;
  Encounters.FixedBattle = 0;
  Game.BossKind = 0;
  if (Battle.BattleExitCode != kBattleDefeatReloaded) return CommandResult::Continue;
  Session.NoPresent = 0;
  JumpToRecord(Game.ResumeRecord);
  return CommandResult::Jumped;
}

CommandResult PlayScene33(ScriptArgs&) {  // DC
  PlayEffect(Effect::RedFlash);
  return CommandResult::Continue;
}

CommandResult PlayScene32(ScriptArgs&) {  // AY
  PlayEffect(Effect::BlueFlash);
  return CommandResult::Continue;
}

// G5 > scene > side
CommandResult PlaySceneAtSide(ScriptArgs& args) {
  const int scene = args.Strict();
  Game.Action.TargetSide = args.Strict();
  PlayEffect(Effect(scene));
  return CommandResult::Continue;
}

}  // namespace cmd

namespace {

// The scene's target is battle slot 0 standing on the cell, as a sprite stands.
void PlaySceneOnCell(int x, int y) {
  x = ClampMapColumn(x);
  y = ClampMapRow(y);
  SetSlotRect(0, CellViewX(x), CellViewY(y) - Field.SpriteLift, kCellSize, kCellSize);
  Game.ActingSlot = 0;
  PlayEffect(Effect::HeartPulse);
}

}  // namespace

namespace cmd {

// GM > x > y
CommandResult PlaySceneOnGivenCell(ScriptArgs& args) {
  const int x = args.Strict();
  const int y = args.Strict();
  PlaySceneOnCell(x, y);
  return CommandResult::Continue;
}

// NP > member
CommandResult PlaySceneOnMember(ScriptArgs& args) {
  const int member = args.Strict();
  if (member < 0 || member >= kFieldMembers) {
    ScenarioError();
    return CommandResult::Continue;
  }
  PlaySceneOnCell(Field.MemberCellX[size_t(member)], Field.MemberCellY[size_t(member)]);
  return CommandResult::Continue;
}

// KF
CommandResult DrawStatusBar(ScriptArgs&) {
  DrawPartyStatusBar();
  return CommandResult::Continue;
}

}  // namespace cmd

namespace {

// Enemy gauges: a bar row per enemy 15 px apart from y 10; rows that would
// start below the screen are not drawn.
constexpr int kGaugeTop = 10;
constexpr int kGaugePitch = 15;
constexpr int kGaugeRowsOnScreen = (kScreenHeight - kGaugeTop + kGaugePitch - 1) / kGaugePitch;
constexpr int kGaugeHeight = 12;
constexpr int kGaugeLightRows = 9;
constexpr int kGaugeSegment = 100;
constexpr int kGaugeLabelX = 530;

// Rows 0..last, as many as the screen shows.
int GaugeRows(int last) { return last < 0 ? 0 : std::min(last, kGaugeRowsOnScreen - 1) + 1; }
int GaugeY(int row) { return kGaugeTop + kGaugePitch * row; }

void DrawGaugeBar(int x, int y, int width) {
  plat::FillPixels(Gfx.BackBuffer, x, y, width, kGaugeLightRows, plat::PixelRGB(0, 200, 0));
  plat::FillPixels(Gfx.BackBuffer, x, y + kGaugeLightRows, width, kGaugeHeight - kGaugeLightRows,
                   plat::PixelRGB(0, 128, 0));
}

// "Enemy00", "Enemy01"... beside the bars, two pixels smaller than the canvas's font.
void DrawGaugeLabels(int rows) {
  int& font_height = Gfx.BackBuffer.canvas.FontHeight;
  plat::RestoreOnExit<int> font(font_height, font_height - 2);
  for (int k = 0; k < rows; ++k) DrawOutlinedText(kGaugeLabelX, GaugeY(k), "Enemy0" + std::to_string(k));
}

}  // namespace

namespace cmd {

// KG > n: n + 1 gauges fill up in five segments.
CommandResult AnimateEnemyGauges(ScriptArgs& args) {
  constexpr int kSegmentWaitMs = 50;
  const int rows = GaugeRows(args.Strict());
  for (int x = 20; x <= 420; x += kGaugeSegment) {
    for (int k = 0; k < rows; ++k) DrawGaugeBar(x, GaugeY(k), kGaugeSegment);
    WaitMs(kSegmentWaitMs);
    PresentBackBuffer();
  }
  DrawGaugeLabels(rows);
  PresentBackBuffer();
  return CommandResult::Continue;
}

}  // namespace cmd

namespace {

struct FixedPoints {
  int hp = 0;
  int mp = 0;
};
constexpr std::array<std::array<FixedPoints, 4>, 2> kFixedPartyPoints = {{
    {{{2000, 600}, {1768, 572}, {1800, 500}, {1643, 742}}},
    {{{2120, 636}, {1972, 638}, {1908, 530}, {1736, 784}}},
}};

}  // namespace

namespace cmd {

// KM > set: fixed HP and MP for the first four members, the status bar and
// set + 1 gauges of random length; nothing is presented.
CommandResult FixedPartyWithGauges(ScriptArgs& args) {
  constexpr int kShortestGauge = 300;
  constexpr int kGaugeSpread = 200;
  const int set = args.Strict();
  if (set == 0 || set == 1) {
    for (size_t s = 0; s < 4; ++s) {
      Game.Units[s].SlotHP = kFixedPartyPoints[size_t(set)][s].hp;
      Game.Units[s].SlotMP = kFixedPartyPoints[size_t(set)][s].mp;
    }
  }
  DrawPartyStatusBar();
  const int rows = GaugeRows(set);
  for (int k = 0; k < rows; ++k) DrawGaugeBar(20, GaugeY(k), kShortestGauge + Random(kGaugeSpread));
  DrawGaugeLabels(rows);
  return CommandResult::Continue;
}

}  // namespace cmd
