/*
 * Runs a battle round by round until it is won, lost or left. A round gathers the party's
 * commands, gives turns to one unit at a time, cleans up after each action, and may end with one
 * extra action. The helpers work together through the shared Battle and Game state: ActingSlot
 * names whose turn it is, BattleCommand and BattleParam what it does, and HasActed who is
 * finished. They answer with a Flow or a bool that sends the loops on or out, and Quitting() is
 * tested along the way and ends them too.
 */
#include "battle/rounds.h"

#include <algorithm>
#include <string>

#include "battle/actions.h"
#include "battle/actions/attack.h"
#include "battle/actions/summons.h"
#include "battle/command_panels.h"
#include "battle/grid.h"
#include "battle/ports.h"
#include "battle/screen/captions.h"
#include "battle/screen/fallen_units.h"
#include "battle/screen/gauges.h"
#include "battle/screen/popups.h"
#include "battle/screen/status_bar.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "battle/targeting.h"
#include "data/random.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/enemies.h"
#include "data/tables/enemy_actions.h"
#include "data/tables/equipment.h"
#include "data/tables/spells.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/present.h"
#include "engine/input/input_poll.h"
#include "engine/panels/choice_dialog.h"
#include "engine/panels/form_controls.h"
#include "engine/panels/panel_state.h"
#include "engine/panels/panels.h"
#include "engine/text/message_bar.h"
#include "engine/text/text_draw.h"
#include "engine/timing/frame_clock.h"

namespace {

constexpr int kFirstEnemy = 10;
constexpr int kLastEnemy = 19;
constexpr int kLastMember = 4;
constexpr int kBoss = 10;
constexpr int kExtraActor = 9;
// Enough draws for any enemy that has a usable code; past them the enemy
// loses its turn rather than drawing for ever.
constexpr int kActionDraws = 1000;

// What follows an action: Continue picks the next actor, RoundDone goes on to EndRound, NewRound
// skips EndRound and asks for commands again, and Over leaves the battle.
enum class Flow { Continue, RoundDone, NewRound, Over };

TUnitSlot& Unit(int slot) { return Game.Units[size_t(slot)]; }
int& Command(int slot) { return Battle.BattleCommand[size_t(slot)]; }
int PartyLast() { return std::clamp<int>(Game.PartyLast, 0, kLastMember); }
bool RandomBattle() { return Battle.FixedBattle == 0; }
bool AutoWin() { return RandomBattle() && Game.ScenarioVars[sv::SwitchAutoWin] == 1; }
bool CanTakeCommands(int s) {
  return Unit(s).SlotHP >= 1 && Battle.SleepCount[size_t(s)] <= 0 && Unit(s).SlotKind != 0;
}

void ClosePanelOf(FormRef ref) {
  if (plat::ctl::Control* panel = FormControl(ref)) ClosePanel(*panel);
}

int WaitForChoice() {
  // Cleared before the wait, or an answer left by an earlier panel could pass for this one.
  Session.MenuResult = 0;
  WaitMenuResult();
  return Session.MenuResult;
}

void ShowActorName() { ShowCaption(10, 10, Unit(Game.ActingSlot).SlotName); }

// --- the party's commands ---

// Members wearing one of these may cast a spell twice in a row.
bool CastsTwice(int s) { return MemberHasItemEquipped(s, 85) || MemberHasItemEquipped(s, 98); }

// 1 when the member casts once, 2 twice; 0 when the player took the spell back.
int AskCastCount(int s) {
  Game.CurrentSpell.SpellId = Battle.BattleParam[size_t(s)];
  Game.CurrentSpell.SpellLevel = Panels.MemberSpellLevel[size_t(s)];
  LoadSpell();
  if (!CastsTwice(s)) return 1;
  const std::string title = Game.CurrentSpell.SpellName + std::to_string(Game.CurrentSpell.SpellLevel) + " 連続魔法"_sj;
  const int answer = AskChoice(title, {"１回"_sj, "ダブル"_sj, "キャンセル"_sj});
  return answer == 0 || answer == 1 ? answer + 1 : 0;
}

// One member's command panel until a command or a step back comes.
int AskMemberCommand(int s) {
  // A result other than a command or a step back, such as a spell taken back at the cast question,
  // clears the command and opens the panel again. A forced close returns at once, so the caller
  // tests Quitting() before looking at the result.
  for (;;) {
    UpdateActorCommands();
    OpenBattleCommandPanel();
    int result = WaitForChoice();
    if (Quitting()) return kClosedByForce;
    ShowMessageLine("");
    Battle.CastCount[size_t(s)] = 1;
    if (result == kCommandChosen && Command(s) == int(TBattleCommand::Magic)) {
      const int casts = AskCastCount(s);
      if (Quitting()) return kClosedByForce;
      if (casts == 0) result = kBackToThisMember;
      Battle.CastCount[size_t(s)] = std::max(casts, 1);
    }
    if (result == kCommandChosen || result == kBackToPreviousMember) {
      ClosePanelOf(fc::B4E);
      return result;
    }
    Command(s) = 0;
    ClosePanelOf(fc::B4E);
  }
}

// The previous member who can take a command, -1 when there is none.
int PreviousMember(int s) {
  // Steps back at least once, then past members who can't take commands: from 3, with 2 asleep, it
  // returns 1. Running off the front leaves s at -1.
  for (--s; s >= 0 && !CanTakeCommands(s); --s) {
  }
  return s;
}

enum class Gathered { Fight, Again, Over };

// Asks members in slot order. Stepping back from the first able member gives Again, which sends
// StartRound back to its opening panel with the commands cleared; a party in which nobody can
// choose falls straight through to Fight.
Gathered GatherCommands() {
  int s = 0;
  while (s <= PartyLast()) {
    if (!CanTakeCommands(s)) {
      ++s;
      continue;
    }
    if (AutoWin()) {
      Battle.BattleOutcome = 1;
      return Gathered::Over;
    }
    Game.ActingSlot = s;
    const int result = AskMemberCommand(s);
    if (Quitting()) return Gathered::Over;
    if (result == kCommandChosen) {
      ++s;
    } else if ((s = PreviousMember(s)) < 0) {
      return Gathered::Again;
    }
  }
  return Gathered::Fight;
}

// True when the party got away; otherwise every member defends this round.
bool TryRetreat() {
  constexpr int kSureEscapeItem = 45;
  SaveTopBand();
  // The item counts as a draw of 100. Otherwise draws 6 to 99 succeed, 94 in 100, but a fixed
  // battle can't be left even with the item.
  const int draw = AnyMemberHasItemEquipped(kSureEscapeItem) ? 100 : Random(100);
  if (draw > 5 && RandomBattle()) {
    Session.ScreenViewState = 0;
    ShowCaption(10, 10, "撤退した"_sj);
    PresentBackBuffer();
    WaitScaled(1500);
    RestoreTopBand();
    Battle.RetreatFlag = 1;
    return true;
  }
  ShowCaption(10, 10, "撤退失敗！"_sj);
  for (int s = 0; s <= PartyLast(); ++s) Command(s) = int(TBattleCommand::Defend);
  PresentBackBuffer();
  WaitScaled(1500);
  RestoreTopBand();
  return false;
}

void ClearCommands() {
  Game.ActingSlot = 0;
  for (size_t s = 0; s < kBattleSlotCount; ++s) {
    Battle.BattleCommand[s] = Battle.BattleParam[s] = 0;
    Battle.CastCount[s] = 1;
  }
}

// The fight-or-retreat panel and the commands; false once the battle is over.
bool StartRound() {
  for (;;) {
    ClearCommands();
    Panels.ListMode = 2;
    Session.InputMode = TInputMode::Menu;
    ClosePanelOf(fc::B4E);
    Panels.CurrentPanel = FormControl(fc::B4D);
    OpenPanel(TPanelType::FightRetreat);
    Session.ScreenViewState = 1;
    const int choice = WaitForChoice();
    if (Quitting()) return false;
    ClosePanelOf(fc::B4D);
    if (choice == kChoseRetreat) {
      if (TryRetreat()) return false;
      // A failed retreat leaves the loop without asking for commands, since TryRetreat has already
      // set them to Defend.
      break;
    }
    if (choice != kChoseFight) continue;
    const Gathered g = GatherCommands();
    if (g == Gathered::Over) return false;
    if (g == Gathered::Fight) break;
  }
  battle_ports::FocusMainForm();
  Session.InputMode = TInputMode::Script;
  Session.ScreenViewState = 0;
  WaitConfirmReleased();
  // Member slots without a unit are marked at once so they can't hold the round open. The fallen
  // are caught later, by the HP test in AfterAction.
  Battle.HasActed.fill(0);
  for (int s = 0; s <= PartyLast(); ++s) {
    if (Unit(s).SlotKind == 0) Battle.HasActed[size_t(s)] = 1;
  }
  if (Battle.FixedBattle == 1 && Game.BattleNumber == 25 && Battle.RoundNumber <= 2) {
    battle_ports::RunSubScenario(Battle.RoundNumber == 1 ? 1558 : 1560);
  }
  // State 0 makes PickBossHalf draw the first half afresh, and the attack order starts again from
  // place 0.
  Battle.BossSideState = 0;
  Battle.OrderCounter = 0;
  return !Quitting();
}

// --- who acts next ---

bool LeftToAct(int first, int last) {
  for (int s = first; s <= last; ++s) {
    if (Unit(s).SlotHP > 0 && Battle.HasActed[size_t(s)] == 0) return true;
  }
  return false;
}

int DrawEnemyActor() {
  // Draws slots 10 to 19 until one is alive and still to act, marking the dead as done on the way.
  // If 1000 draws find nobody, the scan below takes the first one left.
  for (int draws = 0; draws < kActionDraws; ++draws) {
    const int s = kFirstEnemy + Random(10);
    if (Battle.HasActed[size_t(s)] != 0) continue;
    if (Unit(s).SlotHP > 0) return s;
    Battle.HasActed[size_t(s)] = 1;
  }
  for (int s = kFirstEnemy; s <= kLastEnemy; ++s) {
    if (Battle.HasActed[size_t(s)] == 0 && Unit(s).SlotHP > 0) return s;
  }
  return kEveryoneActed;
}

// The member whose place in the attack order comes next. An order that does
// not hold every place once cannot stall the round: the first member left
// takes the turn.
int NextMemberInOrder() {
  // OrderCounter outlives the call, so each turn resumes where the last stopped. With PartyOrder
  // 2, 0, 1 the slots act in the order 1, 2, 0.
  while (Battle.OrderCounter <= kLastMember) {
    const int place = Battle.OrderCounter++;
    for (int s = 0; s <= PartyLast(); ++s) {
      if (Game.PartyOrder[size_t(s)] != place || Battle.HasActed[size_t(s)] != 0) continue;
      if (Unit(s).SlotHP > 0) return s;
      Battle.HasActed[size_t(s)] = 1;
    }
  }
  for (int s = 0; s <= PartyLast(); ++s) {
    if (Battle.HasActed[size_t(s)] == 0 && Unit(s).SlotHP > 0) return s;
  }
  return kEveryoneActed;
}

bool TwoHalvesAct() {
  return (Game.BossKind == 18 && Battle.RoundNumber > 1) || Game.BossKind == 20;
}

// The boss of two halves acts with one half, then the other.
bool SecondHalfActs = false;

void PickBossHalf() {
  if (Battle.BossSideState == 0) {
    // Draws 0 to 50 pick half 2, so it starts 51 times in 100; the boss's next turn in the round
    // takes the other.
    Battle.BossSideState = Random(100) < 51 ? 2 : 1;
    SecondHalfActs = false;
  } else {
    Battle.BossSideState = Battle.BossSideState == 1 ? 2 : 1;
    SecondHalfActs = true;
  }
  Unit(kBoss).SlotName = Battle.BossSideState == 1 ? "ＶＲＷライト"_sj : "ＶＲＷレフト"_sj;
}

// --- the turn ---

// The poison bites at the start of the turn; true when it killed.
bool PoisonTick() {
  const int s = Game.ActingSlot;
  const int damage = Battle.PoisonDamage[size_t(s)];
  if (damage == 0) return false;
  ShowCaption(10, 40, "毒"_sj);
  PresentBackBuffer();
  Unit(s).SlotHP = std::max(Unit(s).SlotHP - damage, 0);
  // The screen is saved before the pop-up and put back after it, so the number disappears; the
  // bars are then redrawn from the lowered HP.
  SaveScreen();
  Game.Action.ActionPower = damage;
  ShowBattlerPopup(s, 2);
  Game.Action.ActionPower = 0;
  PresentBackBuffer();
  WaitScaled(800);
  RestoreScreen();
  if (!IsEnemySlot(s)) {
    Battle.StatusMember = s;
    DrawMemberStatusCell();
    PresentBackBuffer();
  }
  RestoreTopBand();
  DrawPartyStatusBar();
  DrawEnemyGauges();
  ShowActorName();
  PresentBackBuffer();
  WaitScaled(1000);
  if (Unit(s).SlotHP != 0) return false;
  // ResolveDamage isn't involved here, so the fall must be marked by hand.
  Battle.FallenFlag[size_t(s)] = 1;
  Battle.CastCount[size_t(s)] = 1;
  return true;
}

// A sleeper sleeps the turn away and may wake for the next.
bool SleepTick() {
  const size_t s = size_t(Game.ActingSlot);
  if (Battle.SleepCount[s] == 0) return false;
  ShowCaption(10, 40, "眠り"_sj);
  // Replaces the command chosen earlier, so AfterAction doesn't take the sleeper for an attacker
  // or a caster.
  Battle.BattleCommand[s] = int(TBattleCommand::Asleep);
  PresentBackBuffer();
  // Draws 31 to 99 shorten the sleep, 69 in 100. A count of 2 needs two such draws, while -1 ends
  // with one; the current turn is lost either way.
  if (Random(100) > 30) Battle.SleepCount[s] = Battle.SleepCount[s] == -1 ? 0 : Battle.SleepCount[s] - 1;
  PresentBackBuffer();
  WaitScaled(800);
  return true;
}

// A code the enemy may not use now: a buff it already cast, the skill it used, a heal with nobody hurt.
bool UnusableNow(const EnemyAction& a) {
  if (a.Command == 2 && a.Param == 6 && Battle.EnemyAttackUpDone == 1) return true;
  if (a.Command == 2 && a.Param == 5 && Battle.EnemyDefenceUpDone == 1) return true;
  if (a.Command == 23 && a.Param == 6 && Battle.EnemySkill6Done == 1) return true;
  if (a.Command == 2 && a.Param == 1) {
    for (int s = kFirstEnemy; s <= kLastEnemy; ++s) {
      if (Unit(s).SlotHP > 0 && Unit(s).SlotHP < Unit(s).SlotMaxHP) return false;
    }
    return true;
  }
  return false;
}

std::string DrawActionCode() {
  // Of 101 values, 0 to 45 pick the first action, 46 to 75 the second and 76 to 100 the third: 46,
  // 30 and 25 chances.
  const int d = Random(101);
  std::string code = Game.EnemyActions[d <= 45 ? 0 : d <= 75 ? 1 : 2];
  // This boss keeps its devouring for a leader already worn down.
  const TUnitSlot& leader = Unit(0);
  // A leader with 300 of 500 HP is still too healthy (600 > 500), so the code is replaced, and the
  // done flags decide by which. At half or below, or fallen, the drawn code stands.
  if (Game.BossKind == 12 && code == "21000" && int64_t(leader.SlotHP) * 2 > leader.SlotMaxHP && leader.SlotHP > 0) {
    if (Battle.EnemySkill6Done == 0) return "23006";
    return Battle.EnemyDefenceUpDone == 1 ? "0200807" : "0200507";
  }
  return code;
}

// Stands for the unstable member whose power breaks loose now and then.
void CountUnstableMember() {
  const int s = Game.ActingSlot;
  if (IsEnemySlot(s) || s > kLastMember || Unit(s).SlotKind != 11 || !RandomBattle()) return;
  constexpr int kCalmingFlag = 500;
  Game.UnstableCount = Game.ScenarioVars[kCalmingFlag] == 1 ? 0 : Game.UnstableCount + 1;
  // TakeTurn calls this after poison and sleep, so turns lost to them aren't counted, and before
  // Dispatch, which reads the command. From a count of 0, the ninth counted turn is the first to
  // have its command replaced.
  if (Game.UnstableCount > 8) Command(s) = int(TBattleCommand::AbnormalEffect);
}

void Dispatch() {
  // Cleared before the action so that the flags standing afterwards belong to this action.
  for (auto& f : Battle.FallenFlag) f = 0;
  Battle.BattleOutcome = 0;
  Battle.TargetCursorActive = 0;
  ParkTargetCursor();
  Battle.TargetingMode = 0;
  Battle.TargetingStep = 0;
  DispatchBattleCommand(Command(Game.ActingSlot));
  Battle.TargetCursorActive = 0;
  Battle.TargetingMode = 0;
}

// The forced actors of some battles take the turn the draw gave.
bool ForceActor() {
  if (AutoWin()) {
    Battle.BattleOutcome = 1;
    return false;
  }
  if (Battle.FixedBattle == 1 && Game.BattleNumber == 3) {
    Game.ActingSlot = 0;
    Command(0) = int(TBattleCommand::AbnormalEffect);
  }
  constexpr int kScriptedTurnFlag = 369;
  if (Game.ScenarioVars[kScriptedTurnFlag] == 1) battle_ports::RunSubScenario(135);
  if (Game.BossKind == 13) Game.ActingSlot = kBoss;
  if ((Game.BossKind == 17 || Game.BossKind == 18) && Battle.RoundNumber == 1 && Battle.HasActed[kBoss] == 0) {
    Game.ActingSlot = kBoss;
    // The boss takes a turn that may have been drawn for a member whose place in the order is
    // already used up. Starting the order again lets that member be found later; those who have
    // acted are skipped.
    Battle.OrderCounter = 0;
  }
  return true;
}

// The turn of the unit chosen: its statuses, its choice, its action. False
// when the battle ended with it.
bool TakeTurn() {
  const int s = Game.ActingSlot;
  if (TwoHalvesAct() && s == kBoss) PickBossHalf();
  // Set before the action is chosen, since ChooseEnemyAction clears it again for the first of the
  // boss's two halves; the other way round the second half would get no turn.
  Battle.HasActed[size_t(s)] = 1;
  ClearCaptionGrid();
  Battle.SummonMirrored = 0;
  Battle.AddedMagicReady = 0;
  SaveTopBand();
  PresentBackBuffer();
  ShowActorName();
  PresentBackBuffer();
  ClearWalkTrail();
  // The turn is spent, but the battle goes on and AfterAction still runs, so a death by poison is
  // dealt with there.
  if (PoisonTick() || SleepTick()) return true;
  if (IsEnemySlot(s)) ChooseEnemyAction();
  CountUnstableMember();
  Dispatch();
  // Value 4 ends the battle on the spot, without the usual AfterAction pass.
  if (Battle.BattleEnd == 4) {
    Battle.BattleOutcome = 1;
    return false;
  }
  return true;
}

// --- after each action ---

// A member drawn whole, then once more with the status cells put back over it.
void DrawMemberOverTheBar(int s) {
  Battle.StatusStripRedraw = 0;
  DrawCombatant(s);
  Battle.StatusStripRedraw = 1;
  DrawCombatant(s);
}

void RefreshScreen() {
  RestoreTopBand();
  constexpr int kSteppedForwardX = 560;
  for (int s = 0; s <= PartyLast(); ++s) {
    if (Unit(s).SlotHP > 0 && Battle.SlotX[size_t(s)] == kSteppedForwardX) DrawMemberOverTheBar(s);
  }
  DrawPartyStatusBar();
  DrawEnemyGauges();
  DrawEnemyNumbers();
  PresentBackBuffer();
  RemoveDefeated();
}

// The gauge of a member who attacked fills; when it is full (or the member
// is badly hurt) the special move comes. True when it came.
bool GrowSpecialGauge(int s) {
  TUnitSlot& unit = Unit(s);
  int& gauge = unit.SpecialGauge;
  if (Game.ScenarioVars[sv::SwitchGaugeFull] == 1) gauge = 999;
  if (unit.SlotKind == 2 && Game.BarrierCount >= 1) {
    const int chance = Game.BarrierCount == 1 ? 40 : Game.BarrierCount == 2 ? 70 : 100;
    if (Random(100) < chance) gauge = 999;
  }
  int bonus = 0;
  // Later tests overwrite earlier ones, so bonuses don't add up: the strongest one worn wins.
  if (MemberHasItemEquipped(s, 27)) bonus = 2;
  if (MemberHasItemEquipped(s, 39) && unit.SlotKind == 11) bonus = 2;
  if (MemberHasItemEquipped(s, 120) && unit.SlotKind == 29) bonus = 2;
  if (MemberHasItemEquipped(s, 52) || MemberHasItemEquipped(s, 58) || MemberHasItemEquipped(s, 114)) bonus = 3;
  if (MemberHasItemEquipped(s, 94)) bonus = 4;
  gauge += 1 + bonus;
  if (AnyMemberHasItemEquipped(123)) gauge += 100;
  const int r = Random(30);
  // With r from 0 to 29, only a member below 29% HP can trigger the move by injury: at 20%, r must
  // be 21 or more, 9 in 30. Otherwise the gauge decides, and with no bonus the eighth attack from
  // 0 brings it to 8.
  const bool fires = unit.SlotHP * 100 < r * unit.SlotMaxHP || gauge > 7;
  const BattleActionRow* move = FindBattleAction(int(TBattleCommand::SpecialMove));
  if (!fires || !move || !move->routine) return false;  // the move itself is still to come
  ClearCaptionGrid();
  SaveTopBand();
  ShowActorName();
  for (auto& f : Battle.FallenFlag) f = 0;
  // The new command keeps AfterAction from seeing an attack on its next pass, so the move can't
  // set off another.
  Command(s) = int(TBattleCommand::SpecialMove);
  move->routine();
  gauge = unit.SlotKind == 2 ? 1 : 0;
  return true;
}

// The spell the member's gear adds to an attack that left its target
// standing. True when it was cast.
bool CastAddedMagic(int s) {
  const int spell = ChooseAddedMagic(s);
  if (Battle.AddedMagicReady != 1 || spell == 0) return false;
  ClearCaptionGrid();
  SaveTopBand();
  ShowActorName();
  for (auto& f : Battle.FallenFlag) f = 0;
  Command(s) = int(TBattleCommand::AddedMagic);
  Battle.BattleParam[size_t(s)] = spell;
  DispatchBattleCommand(Command(s));
  return true;
}

// A caster who chose to cast twice casts again, unless sealed meanwhile.
void CastAgain(int s) {
  // The count drops before the test: 2 allows one repeat, 1 allows none.
  while (--Battle.CastCount[size_t(s)] > 0 && Battle.MagicSealed[size_t(s)] == 0 && Unit(s).SlotHP > 0 && !Quitting()) {
    SaveTopBand();
    ShowActorName();
    Dispatch();
  }
}

// This boss, half beaten, heals the party, changes its shape and starts over.
bool ChangeBossShape() {
  constexpr int kSecondShape = 74;
  // MarkFallen can hold this boss at half its HP, which is low enough to pass this test. Moving
  // PictureSet to 2 below keeps the change from firing again while it stays there.
  if (Game.BossKind != 17 || Pictures.PictureSet != 1 || Unit(kBoss).SlotHP > Unit(kBoss).SlotMaxHP / 2) return false;
  for (int s = 0; s <= PartyLast(); ++s) {
    Unit(s).SlotHP = Unit(s).SlotMaxHP;
    // Fallen members are healed as well, so their cells must hold the living unit's value again,
    // such as 102 for slot 2.
    SetUnitCells(s, kCellUnit + s);
  }
  battle_ports::RunSubScenario(1835);
  Game.ActingSlot = kBoss;
  Pictures.PictureSet = 2;
  Tables.EnemyTypeIn = kSecondShape;
  Tables.EnemyLoadDryRun = 0;
  LoadEnemy();
  Battle.EnemyType[kBoss] = kSecondShape;
  Unit(kBoss).SlotHP = Unit(kBoss).SlotMaxHP / 2;
  for (int s = 0; s <= PartyLast(); ++s) DrawMemberOverTheBar(s);
  DrawPartyStatusBar();
  DrawEnemyGauges();
  PresentBackBuffer();
  battle_ports::RunSubScenario(1838);
  // NewRound skips the increment in EndRound, so the next round really is number 11.
  Battle.RoundNumber = 11;
  return true;
}

bool EveryoneActed() {
  for (uint8_t acted : Battle.HasActed) {
    if (acted == 0) return false;
  }
  return true;
}

Flow AfterAction() {
  // A special move or an added spell is an action of its own, so the loop goes round again to
  // redraw, test for the end and mark the dead after it.
  for (;;) {
    WaitMs(500);
    Battle.LastActor = Game.ActingSlot;
    RefreshScreen();
    if (Battle.BattleEnd == 3) {
      Battle.BattleOutcome = 2;
      return Flow::Over;
    }
    if (Battle.BattleEnd != 0) {
      Battle.BattleOutcome = 1;
      return Flow::Over;
    }
    CheckBattleEnd();
    if (Battle.BattleOutcome != 0) return Flow::Over;
    // EveryoneActed looks at each slot, so units without HP must count as done or the round would
    // seem unfinished.
    for (int s = 0; s < kBattleSlotCount; ++s) {
      if (Unit(s).SlotHP < 1) Battle.HasActed[size_t(s)] = 1;
    }
    const int last = Battle.LastActor;
    const bool living_member = last >= 0 && last <= kLastMember && Unit(last).SlotHP > 0;
    // GrowSpecialGauge fills the gauge even when it returns false, so an ordinary attack gets its
    // growth first and the chance of an added spell second.
    if (living_member && Command(last) == int(TBattleCommand::Attack) && GrowSpecialGauge(last)) continue;
    if (living_member && Command(last) == int(TBattleCommand::Attack) && CastAddedMagic(last)) continue;
    if (living_member && Command(last) == int(TBattleCommand::Magic)) CastAgain(last);
    if (ChangeBossShape()) return Flow::NewRound;
    break;
  }
  if (Quitting()) return Flow::Over;
  if (EveryoneActed()) {
    Game.ActingSlot = kEveryoneActed;
    return Flow::RoundDone;
  }
  return Flow::Continue;
}

Flow RunTurns() {
  for (;;) {
    if (!ChooseNextActor()) return Flow::Over;
    if (Game.ActingSlot == kEveryoneActed) return Flow::RoundDone;
    if (!TakeTurn()) return Flow::Over;
    const Flow f = AfterAction();
    if (f != Flow::Continue) return f;
  }
}

// --- the round's end ---

void RunExtraActor(int param) {
  Game.ActingSlot = kExtraActor;
  Battle.BattleParam[kExtraActor] = param;
  Game.Action.TargetSide = 0;
  Command(kExtraActor) = int(TBattleCommand::ExtraActor);
  DispatchBattleCommand(int(TBattleCommand::ExtraActor));
}

void RunSixGodSummon(const std::string& caption) {
  Battle.BossSideState = 0;
  Game.ActingSlot = kBoss;
  Game.Action.TargetSide = 0;
  ShowCaption(10, 10, caption);
  DispatchBattleCommand(int(TBattleCommand::SixGodSummon));
}

// The one extra action some battles have between rounds; false when none ran.
bool RunExtraAction() {
  constexpr int kQuietFlag = 416;
  const int kind = Game.BossKind;
  // EndRound has already raised RoundNumber, so the tests see the coming round: kind 18 first
  // summons here after round 2, when the number is 3.
  if (RandomBattle() && Battle.EncounterGroup == 5 && kind == 0 && Battle.RoundNumber % 2 == 1 &&
      Game.ScenarioVars[kQuietFlag] == 0) {
    RunExtraActor(1);
  } else if (kind == 17 && Pictures.PictureSet == 1) {
    RunExtraActor(2);
  } else if (kind == 17 && Pictures.PictureSet == 2) {
    RunExtraActor(Battle.RoundNumber % 2 == 0 ? 3 : 7);
  } else if (kind == 18 && Battle.RoundNumber > 2) {
    RunSixGodSummon("ヴァレク"_sj);
  } else if (kind == 20 && Random(100) > 35) {
    // Draws 36 to 99 give the extra actor, 64 in 100; the other 36 fall to the summon below.
    Battle.BossSideState = 0;
    RunExtraActor(6);
  } else if (kind == 20) {
    RunSixGodSummon("ＶＲＷ"_sj);
  } else {
    return false;
  }
  return true;
}

// False once the battle is over.
bool EndRound() {
  for (;;) {
    ++Battle.RoundNumber;
    if (Battle.ExtraActorDone == 1 || !RunExtraAction()) break;
    Battle.ExtraActorDone = 1;
    // The raise is undone because the loop raises it again: after round 4 the number goes 5, 4, 5.
    // ExtraActorDone then stops a second extra action, and the aftermath runs under the old
    // number.
    --Battle.RoundNumber;
    const Flow f = AfterAction();
    if (f == Flow::Over) return false;
    if (f == Flow::NewRound) return true;
  }
  Battle.ExtraActorDone = 0;
  SaveScreen();
  DrawEnemyNumbers();
  return true;
}

}  // namespace

bool ChooseNextActor() {
  int r = Random(100);
  // For a lone member, 25 picks the party's side first, and once that member has acted the test
  // below switches to the enemies.
  if (Game.PartyLast == 0) r = 25;
  const bool enemies_left = LeftToAct(kFirstEnemy, kLastEnemy);
  const bool members_left = LeftToAct(0, PartyLast());
  if (!enemies_left && !members_left) {
    Game.ActingSlot = kEveryoneActed;
    return true;
  }
  // Draws 0 to 49 stand for the party and 50 to 99 for the enemies. Someone is known to be left by
  // now, so a side with nobody to act hands the turn to the other.
  if (r > 49 && !enemies_left) r = 25;
  if (r <= 49 && !members_left) r = 75;
  Game.ActingSlot = r > 49 ? DrawEnemyActor() : NextMemberInOrder();
  return ForceActor();
}

void ChooseEnemyAction() {
  const int s = Game.ActingSlot;
  Tables.EnemyLoadDryRun = 1;
  Tables.EnemyTypeIn = Battle.EnemyType[size_t(s)];
  if (TwoHalvesAct() && s == kBoss) {
    Tables.EnemyTypeIn = Battle.BossSideState == 1 ? 90 : 91;
    if (!SecondHalfActs) Battle.HasActed[kBoss] = 0;
  }
  LoadEnemy();
  EnemyAction action{};
  for (int draws = 0; draws < kActionDraws; ++draws) {
    action = ParseEnemyActionCode(DrawActionCode()).value_or(EnemyAction{});
    if (!UnusableNow(action)) break;
    if (draws + 1 == kActionDraws) action = EnemyAction{};  // nothing it may do: the turn is lost
  }
  Command(s) = action.Command;
  Battle.BattleParam[size_t(s)] = action.Param;
  Battle.EnemySpellLevel[size_t(s)] = EnemySpellLevelOf(action.LevelSelector);
  Tables.EnemyLoadDryRun = 0;
  Battle.EnemyCritTries = action.Command == int(TBattleCommand::Attack) ? action.Param : 0;
  // The opening moves override the draw, so they come after it.
  if (s == kBoss && Battle.RoundNumber == 1 && Game.BossKind == 17) Command(s) = int(TBattleCommand::HeavenJudgement);
  if (s == kBoss && Battle.RoundNumber == 1 && Game.BossKind == 18) Command(s) = int(TBattleCommand::SixGodSummon);
}

void BattleRoundLoop() {
  Battle.BattleOutcome = 0;
  while (!Quitting()) {
    // False covers a retreat, an instant win and quitting alike; RetreatFlag and BattleOutcome
    // tell the first two apart.
    if (!StartRound()) return;
    const Flow f = RunTurns();
    if (f == Flow::Over) return;
    if (f == Flow::NewRound) continue;
    if (!EndRound()) return;
  }
}
