/*
 * Closes a battle that has been fought or ended by script. FinishBattle first puts the battle's
 * temporary state away whatever the result, then branches on RetreatFlag, on BattleOutcome and on
 * the one story battle that may be lost, and sets the exit code for the caller. The field's
 * picture comes back in each branch except the game over, which goes on to the last save, the
 * title or the game's end.
 */
#include "battle/finish.h"

#include <algorithm>
#include <string>

#include "battle/entry.h"
#include "battle/screen/captions.h"
#include "battle/state.h"
#include "battle/victory.h"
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
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/ports.h"
#include "engine/sound/music.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_draw.h"
#include "engine/timing/frame_clock.h"
#include "platform/input_state.h"
#include "platform/raster.h"

namespace {

constexpr int kLastMember = 4;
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
    // Undoes what equipment and the fight did to these four stats. It happens before
    // SettleVictory, so a stat raised by the victory is not overwritten.
    unit.SlotMove = Battle.BaseMove[s];
    unit.SlotAttack = Battle.BaseAttack[s];
    unit.SlotDefence = Battle.BaseDefence[s];
    unit.SlotMagic = Battle.BaseMagic[s];
  }
  for (int s = 0; s <= std::min<int>(Game.PartyLast, kLastMember); ++s) {
    // A member at 0 HP leaves the battle with 1, also after a retreat.
    if (Unit(s).SlotHP == 0) Unit(s).SlotHP = 1;
  }
}

void BackToTheField() {
  RestoreFieldView();
  const int field_music = Game.ScenarioVars[sv::FieldMusic];
  if (Game.ScenarioVars[sv::BattleMusic] != 0) PlayMusic(field_music);
  PresentBackBuffer();
  // Only a random battle hands control back to the walking field; after a story battle the input
  // mode stays as it is.
  if (Battle.FixedBattle == 0) {
    Session.InputMode = TInputMode::Field;
    Session.MouseWalkHeld = 0;
    BringGameToFront();
  }
}

// The pages that follow start on a clean work picture, and a right button
// held from the battle does not skip them.
void PrepareThePages() {
  Gfx.WorkBitmap.Resize(kScreenWidth, kScreenHeight);
  plat::FillPixels(Gfx.WorkBitmap, 0, 0, kScreenWidth, kScreenHeight, plat::kWhiteColor);
  if (plat::MouseButtonHeld(plat::MouseButton::Right)) Panels.WaitRightRelease = 1;
}

// The last save again; a save that no longer reads leaves the player at the
// title rather than in the lost battle's story.
void ReloadLastSave() {
  Battle.BattleExitCode = kExitLost;
  if (LoadSaveFile(Game.LastSaveSlot) != LoadResult::Broken) return;
  WaitConfirm();
  ReturnToTitle();
}

void GameOver() {
  ShowBattlePage({Battle.BattleEnd == 3 ? "・・死亡した・・"_sj : "・・全滅した・・"_sj});
  PlayMusic(0);
  CloseBattlePages();
  ShowCaption(10, 10, "ゲームオーバー"_sj);
  PresentBackBuffer();
  // Slot 0 means there is no save to go back to, so the game ends.
  if (Game.LastSaveSlot == 0) {
    TerminateGame();
    return;
  }
  if (Quitting()) return;
  WaitMs(kGameOverWaitMs);
  ShowBattlePage({"直前のデータをロードします。"_sj});
  CloseBattlePages();
  ReloadLastSave();
}

}  // namespace

void FinishBattle() {
  PutBattleStateAway();
  // A retreat returns before any pages or reward.
  if (Battle.RetreatFlag == 1) {
    BackToTheField();
    Battle.BattleExitCode = kExitRetreated;
    return;
  }
  PrepareThePages();
  if (Battle.BattleOutcome == 1) {
    SettleVictory();
    BackToTheField();
    Battle.BattleExitCode = kExitWon;
    ShowMessageLine("");
  } else if (Game.BattleNumber == 25 && Battle.FixedBattle == 1) {
    // Losing story battle 25 is no game over: variable 510 records the defeat and the exit code
    // still says won, so the caller goes on. The FixedBattle test matters because a random battle
    // is chosen by its group and may find an old 25 in BattleNumber.
    constexpr int kBattle25LostVar = 510;
    WaitMs(1500);
    RestoreFieldView();
    Game.ScenarioVars[kBattle25LostVar] = 1;
    Battle.BattleExitCode = kExitWon;
  } else {
    GameOver();
  }
}
