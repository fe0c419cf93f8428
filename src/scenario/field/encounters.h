#pragma once
#include <functional>

// Random encounters on the field and the hand-over to the battle system.

struct BattleRequest {
  int FixedBattle = 0;
  int BattleNumber = 0;
  int EncounterGroup = 0;
};

struct EncounterState {
  // The area's setting (the script's encounter command) and the steps left;
  // a count of 0 means no random battles here.
  int EncounterBase = 0;
  int EncounterCount = 0;
  int EncounterGroup = 0;  // the enemy group a random battle draws from
  int EncounterHold = 0;   // 1 while the no-encounter switch holds this step's count
  // 1 the story's battle Game.BattleNumber, 0 a random battle of EncounterGroup;
  // the battle entry reads it.
  int FixedBattle = 0;
  // What the battle entry was asked while no battle system took it.
  int UnansweredBattles = 0;
  BattleRequest LastUnansweredBattle{};
};

extern EncounterState Encounters;

void ResetEncounterState();

// The battle system's entry. It reads Encounters.FixedBattle, Game.BattleNumber
// and Encounters.EncounterGroup and returns when the battle is over, the field
// restored. Installed once by the battle system at start-up.
extern std::function<void()> StartBattleHook;

// Starts the battle through StartBattleHook; unset, the request is only
// counted and kept in Encounters.
void EnterBattle();

// One walked step's count-down: unless the no-encounter switch holds it, a
// non-zero count drops by one, moves by the encounter items the party wears
// (each wearer's test drawn on its own), never below 1; a count of 1 starts a
// random battle.
void CountEncounterStep();
