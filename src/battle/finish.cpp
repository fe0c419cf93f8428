#include "battle/finish.h"

#include <algorithm>
#include <string>

#include "battle/entry.h"
#include "battle/screen/captions.h"
#include "battle/state.h"
#include "data/saves/save_file.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/equipment.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "engine/input/input_poll.h"
#include "engine/panels/continue_wait.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/message_window.h"
#include "engine/panels/panels.h"
#include "engine/ports.h"
#include "engine/sound/music.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_draw.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"

namespace {

constexpr int kLastMember = 4;
constexpr int kMaxLevel = 500;
constexpr int kGameOverWaitMs = 5000;
constexpr int kExitWon = 0;
constexpr int kExitLost = 1;
constexpr int kExitRetreated = 2;

TUnitSlot& Unit(int slot) { return Game.Units[size_t(slot)]; }

// What a battle changes only for its own length goes back.
void PutBattleStateAway() {
  PresentBackBuffer();
  PumpMessages();
  for (int c = 0; c < kBattleGridColumns; ++c) {
    for (int r = 0; r <= 12; ++r) Battle.BattleGrid[size_t(c * kBattleGridRows + r)] = 1;
  }
  for (size_t s = 0; s < kBattleSlotCount; ++s) {
    Battle.SlotX[s] = Battle.SlotY[s] = 0;
    Battle.HitFlags[s] = 0;
    Battle.SleepCount[s] = Battle.PoisonDamage[s] = Battle.MagicSealed[s] = 0;
    Battle.BattleCommand[s] = Battle.BattleParam[s] = 0;
  }
  Game.ScenarioVars[sv::ShowEnemyNumbers] = Battle.SavedShowEnemyNumbers;
  Session.ScreenViewState = 0;
  Battle.InBattle = 0;
  Battle.StatusStripRedraw = 0;
  for (size_t s = 0; s <= size_t(kLastMember); ++s) {
    TUnitSlot& unit = Game.Units[s];
    unit.SlotMove = Battle.BaseMove[s];
    unit.SlotAttack = Battle.BaseAttack[s];
    unit.SlotDefence = Battle.BaseDefence[s];
    unit.SlotMagic = Battle.BaseMagic[s];
  }
  for (int s = 0; s <= std::min<int>(Game.PartyLast, kLastMember); ++s) {
    if (Unit(s).SlotHP == 0) Unit(s).SlotHP = 1;
  }
}

void BackToTheField() {
  RestoreFieldView();
  const int field_music = Game.ScenarioVars[sv::FieldMusic];
  if (Game.ScenarioVars[sv::BattleMusic] != 0) PlayMusic(field_music);
  PresentBackBuffer();
  if (Battle.FixedBattle == 0) {
    Session.InputMode = TInputMode::Field;
    Session.MouseWalkHeld = 0;
    BringGameToFront();
  }
}

void CloseMessageWindow() {
  if (plat::ctl::Control* panel = FormControl(fc::B4G)) ClosePanel(*panel);
  Session.MessageWindowOpen = 0;
}

void ShowLines(std::initializer_list<std::string> lines) {
  DrawMessageWindow();
  OpenMessageWindow();
  int n = 0;
  for (const std::string& line : lines) ShowMessageWindowLine(n++, line);
  PresentBackBuffer();
  WaitConfirm();
}

int CountWearers(int item) {
  int n = 0;
  for (int s = 0; s <= std::min<int>(Game.PartyLast, kLastMember); ++s) n += MemberHasItemEquipped(s, item) ? 1 : 0;
  return n;
}

// The victory's messages: experience for everyone, the gold into the purse.
void TakeTheSpoils() {
  constexpr int kDoubleExpItem = 110;
  constexpr int kDoubleGoldItem = 113;
  if (Battle.BattleEnd != 2 && Battle.BattleEnd != 4) {
    Game.ExpReward = std::max(Game.ExpReward, 0);
    DrawMessageWindow();
    OpenMessageWindow();
    int line = 0;
    ShowMessageWindowLine(line++, "戦いに勝った！"_sj);
    ShowMessageWindowLine(line++, "経験値"_sj + std::to_string(Game.ExpReward) + "ポイント獲得！"_sj);
    if (Battle.GoldReward > 0) {
      const int gold = Battle.GoldReward * (1 + CountWearers(kDoubleGoldItem));
      ShowMessageWindowLine(line++, std::to_string(gold) + "ゴールド手に入れた！"_sj);
      Game.Gold += gold;
    }
    PresentBackBuffer();
    WaitConfirm();
    for (int s = 0; s <= std::min<int>(Game.PartyLast, kLastMember); ++s) {
      TUnitSlot& unit = Unit(s);
      if (unit.SlotKind == 0) continue;
      if (unit.SlotLevel < kMaxLevel) unit.SlotExp += Game.ExpReward;
      if (unit.SlotLevel < kMaxLevel && MemberHasItemEquipped(s, kDoubleExpItem)) unit.SlotExp += Game.ExpReward;
    }
    CloseMessageWindow();
  }
  BackToTheField();
  Battle.BattleExitCode = kExitWon;
  ShowMessageLine("");
}

void GameOver() {
  ShowLines({Battle.BattleEnd == 3 ? "・・死亡した・・"_sj : "・・全滅した・・"_sj});
  PlayMusic(0);
  CloseMessageWindow();
  ShowCaption(10, 10, "ゲームオーバー"_sj);
  PresentBackBuffer();
  if (Game.LastSaveSlot == 0) {
    TerminateGame();
    return;
  }
  if (Quitting()) return;
  WaitMs(kGameOverWaitMs);
  ShowLines({"直前のデータをロードします。"_sj});
  CloseMessageWindow();
  Battle.BattleExitCode = kExitLost;
  LoadSaveFile(Game.LastSaveSlot);
}

}  // namespace

void FinishBattle() {
  PutBattleStateAway();
  if (Battle.RetreatFlag == 1) {
    BackToTheField();
    Battle.BattleExitCode = kExitRetreated;
    return;
  }
  if (Battle.BattleOutcome == 1) {
    TakeTheSpoils();
  } else if (Game.BattleNumber == 25 && Battle.FixedBattle == 1) {
    constexpr int kBattle25LostVar = 510;
    WaitMs(1500);
    RestoreFieldView();
    Game.ScenarioVars[kBattle25LostVar] = 1;
    Battle.BattleExitCode = kExitWon;
  } else {
    GameOver();
  }
}
