#pragma once
#include <array>
#include <cstdint>
#include <string>

// The battle's own state: the arrays indexed by battle slot (0..9 the party
// side, 10..19 the enemies), the grid, the effect cell the scenes aim at and
// the round. One instance, `Battle`. The enemies' resistances and rewards, the
// acting slot and the target side sit lower, with the table lookups that
// write them (`Game`).

inline constexpr int kBattleSlotCount = 20;
inline constexpr int kBattleGridColumns = 16;
inline constexpr int kBattleGridRows = 14;
// The caption plates stand on a 5x5 grid, 200 pixels by 30 apart.
inline constexpr int kCaptionColumns = 5;
inline constexpr int kCaptionRows = 5;
// An area pattern: weights around the centre at column 14, row 10. The whole
// field's pattern needs the thirtieth column too (grid.h says why).
inline constexpr int kAreaPatternColumns = 30;
inline constexpr int kAreaPatternRows = 21;
// The target cursor's "no cell": the aim was cancelled, or the shape is parked.
inline constexpr int kNoTarget = 999;

template <typename T>
using PerBattleSlot = std::array<T, kBattleSlotCount>;

struct BattleState {
  // The screen rectangle of each slot, which the scenes and the grid read.
  PerBattleSlot<int> SlotX{};
  PerBattleSlot<int> SlotY{};
  PerBattleSlot<int> SlotW{};
  PerBattleSlot<int> SlotH{};
  PerBattleSlot<uint8_t> HitFlags{};  // 1 = hit by the current effect

  // Commands and status counters.
  PerBattleSlot<int> BattleCommand{};  // a TBattleCommand value
  PerBattleSlot<int> BattleParam{};
  PerBattleSlot<uint8_t> HasActed{};
  PerBattleSlot<int> CastCount{};
  PerBattleSlot<int> SleepCount{};
  PerBattleSlot<int> PoisonDamage{};  // 0 = not poisoned
  PerBattleSlot<int> MagicSealed{};
  PerBattleSlot<int> FallenFlag{};  // 1 fell during the action, 2 the boss's special fall
  PerBattleSlot<int> SlotFacing{};
  PerBattleSlot<int> DefenceBuff{};
  PerBattleSlot<int> AttackBuff{};
  PerBattleSlot<int> MagicFactor{};
  PerBattleSlot<int> EnemyType{};
  PerBattleSlot<int> EnemySpellLevel{};

  // Column-major, one cell per 40x40 pixels: 0 free, 1 blocked, 100 + s a
  // unit, 200 + s a fallen unit's body.
  std::array<int, kBattleGridColumns * kBattleGridRows> BattleGrid{};
  // The centre cell of the current effect on the grid.
  int EffectCellX = 0;
  int EffectCellY = 0;

  // The weights of the last area shape built, column-major like the grid.
  std::array<uint8_t, kAreaPatternColumns * kAreaPatternRows> AreaPattern{};

  // The target cursor, in pixels on the 40-pixel grid (kNoTarget = cancelled),
  // and how the next SelectEffectArea uses it: -1 the automatic centre only,
  // 0 normal, 1 redraw at the cursor only, 2 the player's chosen cell. The
  // mouse and the keys steer it while TargetCursorActive is 1; TargetingStep
  // is 128 while one of them is busy with it.
  int TargetX = 0;
  int TargetY = 0;
  int TargetingMode = 0;
  int TargetingStep = 0;
  int TargetCursorActive = 0;

  // The battle screen.
  int CurrentFacing = 0;      // 1 = the next unit drawn is mirrored; the drawer sets it back to 0
  int StatusStripRedraw = 0;  // 1 = after a unit, the party status cells are put back over it
  int StatusMember = 0;       // the party slot whose status cell is drawn next
  int HideStatusBar = 0;      // 1 = story scenes: neither units nor status cells are drawn
  // The remembered caption plates, [row][column]; empty = no plate.
  // No "{}" here: clang 14 crashes on one around arrays of arrays of strings, which start empty anyway.
  std::array<std::array<std::string, kCaptionColumns>, kCaptionRows> CaptionGrid;
  std::string PopupText;  // the next pop-up's text instead of the action's number
  int PathState = 0;      // 3 while a party member swaps places during a walk: no presents
  int BossSideState = 0;  // which helper of a two-part boss takes its glow: 1 slot 11, 2 slot 12
  int BattleEnd = 0;      // 3 = a member was eaten: its body vanishes

  int RoundNumber = 0;     // 1 in the first round
  int SummonMirrored = 0;  // 1 while a summoned monster is on the screen: it faces the enemies
  int Summoner = 0;        // the member who called the summoned monster
  int BattleExitCode = 0;  // for the script: 1 a defeat reloaded the last save, 2 a retreat
  // 1 = the caller of the next effect has saved the screen itself (area
  // targeting saves the undimmed one), so the effect keeps that copy.
  int KeepSavedScreen = 0;

  // What the field asked for: 1 the story's battle Game.BattleNumber, 0 a
  // random one of EncounterGroup (1..17).
  int FixedBattle = 0;
  int EncounterGroup = 0;
  int InBattle = 0;        // 1 from the set-up to the battle's end
  int BossBattle = 0;      // 1 in the boss battles that end by script
  int BattleOutcome = 0;   // 0 goes on, 1 victory, 2 defeat
  int RetreatFlag = 0;     // 1 after a retreat that worked
  int WonSummon = 0;       // the summon won by eating in this battle
  int RetryCount = 1;      // the last boss battle: the wave fighting now (1..4)
  int HpBoosterUsed = 0;   // 1 once the HP booster revived the party (again 0 for a new wave)
  int GoldReward = 0;
  int SavedShowEnemyNumbers = 0;  // the option as it was when the battle began
  // The members' own values, before their equipment is added.
  std::array<int, 5> BaseMove{};
  std::array<int, 5> BaseAttack{};
  std::array<int, 5> BaseDefence{};
  std::array<int, 5> BaseMagic{};
  int PlaceOk = 0;  // whether the last PlaceBattler found its cells free

  // The round: who acts, who acted last, the next attack-order place of the
  // party, and what the enemies' choice avoids once done.
  int LastActor = 0;
  int OrderCounter = 0;
  int EnemyCritTries = 0;
  int ExtraActorDone = 0;
  int EnemyDefenceUpDone = 0;
  int EnemyAttackUpDone = 0;
  int EnemySkill6Done = 0;
  int InstantKillUsed = 0;     // 1 once an enemy's instant kill worked: later ones only wound
  int SixGodSummonActive = 0;  // 1 while the six gods strike: their fallen victims cannot be healed
  int DoubleCasting = 0;       // 1 while the caster casts more than once this turn: its caption says so
  int AddedMagicReady = 0;
  int AddedMagicTarget = 0;

  // The plain attack's walk: where the actor stood this turn, the goal it
  // walks to and the target it struck last.
  std::array<int, 50> WalkTrailX{};
  std::array<int, 50> WalkTrailY{};
  int WalkDone = 0;
  int StepGoalX = 0;
  int StepGoalY = 0;
  int SearchMode = 0;
  int NoGoal = 0;
  int LastHitTarget = 0;

  bool operator==(const BattleState&) const = default;
};

extern BattleState Battle;

// The battle's state and its ports back to program start.
void ResetBattleLayer();

// The screen rectangle of battle slot `slot` (0..19).
void SetSlotRect(int slot, int x, int y, int width, int height);
