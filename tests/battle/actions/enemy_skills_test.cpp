// The skills of enemies, bosses, summoned monsters and the extra actor: what
// each hit does to the numbers, which scenes play, and the rules that last
// over a battle (one instant kill, the six gods' victims).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/actions.h"
#include "battle/grid.h"
#include "battle/ports.h"
#include "battle/screen/fallen_units.h"
#include "battle/grid_fixture.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/input/input_poll.h"
#include "engine/timing/frame_clock.h"
#include "battle/pinned_draws.h"

namespace {

using k3battle::BattleGridTest;
using k3battle::PinnedDraws;

// These are slot numbers into Game.Units and the per-slot Battle arrays. The party fills the low
// slots and the enemies start at 10. Slot 9 is shared by the summoned monster and the extra actor.
constexpr int kMember = 0;
constexpr int kEnemy = 10;
constexpr int kOtherEnemy = 11;
constexpr int kSummon = 9;
// Higher than the damage any test here deals to a unit readied with it, unless a kill is meant.
// The heaviest run, the six gods, takes 43100, so HP lost can be read as the exact sum of the
// powers.
constexpr int kHP = 90000;

// A member on the right and an enemy on the left of a free grid, the main
// form's cursor shape parked, and every scene the battle asks for written down.
class EnemySkillTest : public BattleGridTest {
 protected:
  void SetUp() override {
    BattleGridTest::SetUp();
    PaintGround();
    MakeParty(1);
    // Empties the grid after the party is made, so that the Stand calls alone decide who is on the
    // field and which cells an area attack can reach.
    Battle.BattleGrid.fill(0);
    Stand(kMember, 13, 6);
    Stand(kEnemy, 2, 6);
    for (int s : {kMember, kEnemy}) Ready(s);
    Game.Units[kMember].SlotLevel = 40;
    Game.Units[kEnemy].SlotKind = 359;
    Battle.EnemyType[kEnemy] = 1;
    Game.ActingSlot = kEnemy;
    // A factor of 1 means magic that has not been raised. Overdrive turns it into 2 and fails on a
    // unit that already has 2, so a leftover value would change its outcome.
    Battle.MagicFactor.fill(1);
    // One string of resistance digits per slot, all zero here. The instant-kill test makes a
    // target death-proof by setting the fourth digit to 2.
    for (std::string& digits : Game.StatusResist) digits = "00000";
    // The scene number is stored before the hook runs, so a hook already finds it in `effects`.
    // The hook is called in the middle of the action, which lets a test see state that the action
    // puts back before it returns.
    BattlePort.PlayEffect = [this](int effect) {
      effects.push_back(effect);
      if (on_effect) on_effect(effect);
    };
    BattlePort.RunSubScenario = [this](int record) { records.push_back(record); };
    BattlePort.BuildBackdrop = [this](int style) { backdrops.push_back(style); };
  }
  void TearDown() override {
    // The port functions capture this fixture, so they have to be dropped before it is destroyed.
    ClearBattlePorts();
    BattleGridTest::TearDown();
  }

  // Plenty of HP and nothing to soften a hit, so a hit shows as its power.
  void Ready(int slot) {
    // Restores HP and the softening values only. Fallen flags, grid cells, poison and commands
    // keep what the last action left, so a test that loops over cases has to reset those itself.
    TUnitSlot& unit = Game.Units[size_t(slot)];
    unit.SlotHP = unit.SlotMaxHP = kHP;
    unit.SlotDefence = unit.SlotMagic = 0;
    unit.SlotName = "unit";
  }
  // `slot` uses its command with `param`.
  void Use(int slot, TBattleCommand command, int param) {
    // The acting slot, its command and its parameter must all be stored before the dispatch, which
    // gets only the command number. The action may rewrite the stored command, and several tests
    // check the value it leaves there.
    Game.ActingSlot = slot;
    Battle.BattleCommand[size_t(slot)] = int(command);
    Battle.BattleParam[size_t(slot)] = param;
    DispatchBattleCommand(int(command));
  }
  // A summoned monster of member 0 acts as slot 9.
  void SummonActs() {
    // The monster gets a screen rectangle instead of a grid cell. SummonMirrored stays 1 until
    // something clears it, so tests that mix summoned and enemy actors set it back to 0 between
    // cases.
    Battle.SummonMirrored = 1;
    Battle.Summoner = kMember;
    SetSlotRect(kSummon, 300, 200, 40, 40);
    Ready(kSummon);
  }
  // Holds only for a slot whose HP started at kHP. Tests that start from another value compare the
  // HP directly.
  int Lost(int slot) const { return kHP - Game.Units[size_t(slot)].SlotHP; }

  // The three records grow over the whole test. A loop that compares a complete list has to clear
  // it before each case.
  std::vector<int> effects;
  std::vector<int> records;
  std::vector<int> backdrops;
  // Some tests store a lambda that refers to locals of one loop pass. It must be replaced or
  // cleared before another action plays a scene.
  std::function<void(int)> on_effect;
};

// --- the instant kill ---

TEST_F(EnemySkillTest, AnInstantKillFellsOnlyUnlessTheTargetIsProofOrLuckyOrOneAlreadyWorked) {
  // The first two rows pin the edge of the luck draw: 50 kills and 49 spares. The fourth and fifth
  // rows differ only in who acts: a kill already used stops an enemy but not a summoned monster.
  // The last row shows that a summon's kill leaves the counter at 0.
  struct Case {
    const char* what;
    bool summon;
    const char* resist;
    int used_before;
    int draw;  // of 0..99; below 50 spares the target
    bool fells;
    int used_after;
  } cases[] = {
      {"an enemy's first kill", false, "00000", 0, 50, true, 1},
      {"a lucky target", false, "00000", 0, 49, false, 0},
      {"a death-proof target", false, "00020", 0, 99, false, 0},
      {"after an enemy's kill worked", false, "00000", 1, 99, false, 1},
      {"a summoned monster, after an enemy's kill", true, "00000", 1, 99, true, 1},
      {"a summoned monster's kill counts for nothing", true, "00000", 0, 99, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PinnedDraws draws;
    draws.Next(100, {c.draw});
    const int actor = c.summon ? kSummon : kEnemy;
    const int target = c.summon ? kEnemy : kMember;
    if (c.summon) SummonActs();
    Ready(target);
    // Ready does not touch this flag, so a target felled in an earlier case would still count as
    // fallen.
    Battle.FallenFlag.fill(0);
    Game.StatusResist[size_t(target)] = c.resist;
    Battle.InstantKillUsed = c.used_before;
    Use(actor, TBattleCommand::EnemySkill, 1);
    // A kill that fails still lands as a blow of 1300, leaving 90000 - 1300 = 88700. The same
    // scene, 139, plays either way.
    EXPECT_EQ(Game.Units[size_t(target)].SlotHP, c.fells ? 0 : kHP - 1300);
    EXPECT_EQ(Battle.FallenFlag[size_t(target)], c.fells ? 1 : 0);
    EXPECT_EQ(Battle.InstantKillUsed, c.used_after);
    EXPECT_EQ(effects.back(), 139);
    Battle.SummonMirrored = 0;
  }
}

// Two enemies, two members: the first blow kills, the second only wounds,
// and the enemy that would die with its target only wounds as well.
TEST_F(EnemySkillTest, OnceAnEnemysInstantKillWorkedEveryLaterOneOnlyWounds) {
  MakeParty(2);
  Battle.BattleGrid.fill(0);
  for (int s : {0, 1, kOtherEnemy}) Ready(s);
  Stand(0, 13, 6);
  Stand(1, 13, 2);
  Stand(kEnemy, 2, 6);
  Stand(kOtherEnemy, 2, 2);
  Game.Units[kOtherEnemy].SlotKind = 359;
  PinnedDraws draws;
  // A 99 beats the luck check, so when the later blows only wound, the reason is the instant kill
  // already spent and not the draw.
  draws.Next(100, {99, 99, 99});
  Use(kEnemy, TBattleCommand::EnemySkill, 1);
  // Either member may be the one struck, so the test reads off who fell. If nobody did, `felled`
  // becomes 1 and the assertion below stops the test, because member 1 still has HP.
  const int felled = Game.Units[0].SlotHP == 0 ? 0 : 1;
  const int other = 1 - felled;
  ASSERT_EQ(Game.Units[size_t(felled)].SlotHP, 0);
  // Takes the felled member off the field, so that the second enemy can only strike the survivor.
  RemoveDefeated();
  Use(kOtherEnemy, TBattleCommand::EnemySkill, 1);
  EXPECT_EQ(Lost(other), 1300);
  Use(kOtherEnemy, TBattleCommand::EnemySkill, 5);
  // The wounds add up on the same member: 1300 from skill 1, then 2500 from skill 5, 3800 in all.
  EXPECT_EQ(Lost(other), 1300 + 2500);
  EXPECT_EQ(Game.Units[kOtherEnemy].SlotHP, kHP);
}

TEST_F(EnemySkillTest, AnEnemysMutualKillTakesItselfAndItsTargetOffTheFieldAndSpendsTheInstantKill) {
  PinnedDraws draws;
  // A draw of 30 would spare the target of skill 1, which needs 50, but it is enough for the
  // mutual kill.
  draws.Next(100, {30});
  Use(kEnemy, TBattleCommand::EnemySkill, 5);
  EXPECT_EQ(Game.Units[kMember].SlotHP, 0);
  EXPECT_EQ(Game.Units[kEnemy].SlotHP, 0);
  EXPECT_EQ(Battle.InstantKillUsed, 1);
  // Removed at once: the member's body lies on its cell, the enemy's cell is free.
  EXPECT_EQ(GridCell(13, 6), kCellFallen + kMember);
  EXPECT_EQ(GridCell(2, 6), 0);
  // The flag is already back at 0 because the removal has happened within the action. After a
  // summoned monster's mutual kill it is still 1.
  EXPECT_EQ(Battle.FallenFlag[kMember], 0);

  // The next one only wounds.
  Ready(kMember);
  Ready(kOtherEnemy);
  // The enemy's cell was freed and the member's holds a body, so both have to be stood on the grid
  // again before the next blow.
  Stand(kOtherEnemy, 2, 6);
  Stand(kMember, 13, 6);
  draws.Next(100, {99});
  Use(kOtherEnemy, TBattleCommand::EnemySkill, 5);
  EXPECT_EQ(Lost(kMember), 2500);
  EXPECT_EQ(Game.Units[kOtherEnemy].SlotHP, kHP);
}

TEST_F(EnemySkillTest, ASummonedMonstersMutualKillFellsOnlyItsTarget) {
  SummonActs();
  PinnedDraws draws;
  draws.Next(100, {50});
  Use(kSummon, TBattleCommand::EnemySkill, 5);
  EXPECT_EQ(Game.Units[kEnemy].SlotHP, 0);
  EXPECT_EQ(Battle.FallenFlag[kEnemy], 1);
  EXPECT_EQ(Game.Units[kSummon].SlotHP, kHP);
  EXPECT_EQ(Battle.InstantKillUsed, 0);
}

// --- the other skills ---

TEST_F(EnemySkillTest, EachSkillPlaysItsSceneAndLandsItsPowerOnTheParty) {
  // Skill 8 adds a draw from 0 to 599 to its 3500, so the pinned 599 gives 4099. Skill 17 costs
  // the actor all its HP. The skills that exist change the stored command to 1 or 2, while the
  // unknown 11 leaves the number that Use put there.
  struct Case {
    int param;
    int effect;
    int lost;      // by the member
    int command;   // the actor's afterwards
    int actor_hp;  // the actor's afterwards
  } cases[] = {
      {2, 143, 1400, 1, kHP},
      {8, 106, 3500 + 599, 1, kHP},
      {13, 142, 6400, 2, kHP},
      {15, 67, 4000, 2, kHP},
      {17, 29, 2500, 2, 0},
      {11, 29, 0, 23, kHP},  // no such skill: its scene, nothing else
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    PinnedDraws draws;
    draws.Next(600, {599});
    Ready(kMember);
    // The actor is refilled too, since skill 17 leaves it at 0 HP and the next case needs it
    // alive.
    Ready(kEnemy);
    effects.clear();
    Use(kEnemy, TBattleCommand::EnemySkill, c.param);
    EXPECT_EQ(effects, std::vector<int>{c.effect});
    EXPECT_EQ(Lost(kMember), c.lost);
    EXPECT_EQ(Battle.BattleCommand[kEnemy], c.command);
    EXPECT_EQ(Game.Units[kEnemy].SlotHP, c.actor_hp);
  }
}

TEST_F(EnemySkillTest, DisintegrationHalvesOnlyWithTheRightDrawAndSparesTheEnemiesOfAStoryBattle) {
  // The rows come in pairs around the limits: skill 4 works at 51 and not at 50, skill 12 at 46
  // and not at 45. Halving drops the remainder, so 1001 becomes 500, and a target with 4 HP keeps
  // them. A story battle protects the enemy from the summon but not the member from the enemy.
  struct Case {
    int param;
    int draw;
    int fixed_battle;
    bool summon;  // the summon strikes the enemy instead of the enemy the member
    int hp;
    int hp_after;
  } cases[] = {
      {4, 51, 0, false, 1001, 500},  {4, 50, 0, false, 1001, 1001}, {4, 51, 1, false, 1001, 500},
      {4, 51, 0, false, 4, 4},       {12, 46, 0, false, 10, 5},     {12, 45, 0, false, 10, 10},
      {12, 46, 0, true, 10, 5},      {12, 46, 1, true, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.param << " draw " << c.draw << " story " << c.fixed_battle << " summon "
                                    << c.summon);
    PinnedDraws draws;
    draws.Next(100, {c.draw});
    Battle.FixedBattle = c.fixed_battle;
    Battle.SummonMirrored = 0;
    if (c.summon) SummonActs();
    const int target = c.summon ? kEnemy : kMember;
    Ready(target);
    // Has to come after Ready, which would fill the HP up again.
    Game.Units[size_t(target)].SlotHP = c.hp;
    Use(c.summon ? kSummon : kEnemy, TBattleCommand::EnemySkill, c.param);
    EXPECT_EQ(Game.Units[size_t(target)].SlotHP, c.hp_after);
  }
}

TEST_F(EnemySkillTest, OverdriveDoublesTheMagicOfTheOwnSideOnceAndFailsOnThoseAlreadyRaised) {
  for (int s : {kOtherEnemy, 12}) {
    Ready(s);
    Game.Units[size_t(s)].SlotKind = 359;
    Battle.EnemyType[size_t(s)] = 6;  // a caster of magic 410
  }
  Stand(kOtherEnemy, 3, 6);
  Stand(12, 2, 5);
  Game.Units[kEnemy].SlotMagic = 123;
  Game.Units[12].SlotMagic = 77;
  Battle.MagicFactor[12] = 2;
  Use(kEnemy, TBattleCommand::EnemySkill, 6);
  EXPECT_EQ(effects, std::vector<int>{149});
  EXPECT_EQ(Battle.MagicFactor[kOtherEnemy], 2);
  // Ready left this unit's magic at 0, so the result is built from its type and not from the
  // current value: 410 * 2 = 820.
  EXPECT_EQ(Game.Units[kOtherEnemy].SlotMagic, 820);
  EXPECT_EQ(Battle.MagicFactor[kEnemy], 2);
  EXPECT_EQ(Game.Units[kEnemy].SlotMagic, 123);  // the caster's own stays
  EXPECT_EQ(Game.Units[12].SlotMagic, 77);       // already raised: it failed
  EXPECT_EQ(Battle.EnemySkill6Done, 1);
  EXPECT_EQ(Lost(kMember), 0);

  // A summoned monster raises the party: the member's values are built again.
  SummonActs();
  Battle.EnemySkill6Done = 0;
  // A member's magic is rebuilt from this base, 300 * 2 = 600. The done mark is cleared first, to
  // show that a summoned monster's overdrive does not set it.
  Battle.BaseMagic[kMember] = 300;
  Use(kSummon, TBattleCommand::EnemySkill, 6);
  EXPECT_EQ(Battle.MagicFactor[kMember], 2);
  EXPECT_EQ(Game.Units[kMember].SlotMagic, 600);
  EXPECT_EQ(Battle.EnemySkill6Done, 0);
}

TEST_F(EnemySkillTest, ACompanionStrikesFromSlot19sPlaceAndLeavesTheFieldAsItWas) {
  struct Case {
    int param;
    std::vector<int> effects;  // the companion's entrance, then its strike
    int x, y;                  // where slot 19 stands meanwhile
    int lost;
  } cases[] = {
      {9, {94, 132}, 240, 200, 3800},
      {10, {156, 130}, 80, 240, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    Ready(kMember);
    SetSlotRect(19, 0, 0, 0, 0);
    // Any value other than 1 would do. The scenes must see backdrop 1, and the 7 must be back once
    // the action is over.
    Game.ScenarioVars[sv::BackdropStyle] = 7;
    effects.clear();
    std::vector<int> styles;
    std::vector<std::pair<int, int>> slot19;
    // Runs once for the entrance and once for the strike. It is the only way to see slot 19 in
    // place, because its rectangle is zero again when Use returns.
    on_effect = [&](int) {
      styles.push_back(Game.ScenarioVars[sv::BackdropStyle]);
      slot19.push_back({Battle.SlotX[19], Battle.SlotY[19]});
    };
    Use(kEnemy, TBattleCommand::EnemySkill, c.param);
    EXPECT_EQ(effects, c.effects);
    EXPECT_EQ(styles, (std::vector<int>{1, 1}));
    EXPECT_EQ(slot19, (std::vector<std::pair<int, int>>(2, {c.x, c.y})));
    EXPECT_EQ(Lost(kMember), c.lost);
    EXPECT_EQ(Game.ScenarioVars[sv::BackdropStyle], 7);
    EXPECT_EQ(Battle.SlotX[19], 0);
    EXPECT_EQ(Battle.SlotW[19], 0);
  }
}

// The summoner's gear widens what its monster's deadly strikes reach.
TEST_F(EnemySkillTest, ASummonersGearWidensItsMonstersDeadlyStrikes) {
  // Skill 1 fells one enemy, or two with item 104. Skill 5 fells two, or three with item 105. The
  // three enemies stand so that each step of reach takes in one more.
  struct Case {
    int param;
    int item;  // worn by the summoner
    int felled;
  } cases[] = {
      {1, 0, 1}, {1, 104, 2}, {5, 0, 2}, {5, 105, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.param << " with " << c.item);
    PinnedDraws draws;
    // One high draw for each possible target and one to spare, so an enemy left standing was out
    // of reach and not lucky.
    draws.Next(100, {99, 99, 99, 99});
    SummonActs();
    Game.Units[kMember].SlotEquip1 = c.item;
    Battle.BattleGrid.fill(0);
    const int enemies[][3] = {{kEnemy, 2, 6}, {kOtherEnemy, 2, 5}, {12, 4, 6}};
    for (const auto& e : enemies) {
      Ready(e[0]);
      Stand(e[0], e[1], e[2]);
    }
    Use(kSummon, TBattleCommand::EnemySkill, c.param);
    int felled = 0;
    for (const auto& e : enemies) felled += Game.Units[size_t(e[0])].SlotHP == 0;
    EXPECT_EQ(felled, c.felled);
  }
}

// The disc crash is the character special's binding curse over the skill's
// own area, under the skill's command and without the special's name.
TEST_F(EnemySkillTest, TheDiscCrashBindsEveryoneItsAreaReaches) {
  // With the members four rows apart, skill 14 reaches both and skill 16 only one.
  struct Case {
    int param;
    int poisoned;
  } cases[] = {{14, 2}, {16, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    MakeParty(2);
    Battle.BattleGrid.fill(0);
    for (int s : {0, 1}) Ready(s);
    Stand(0, 13, 6);
    Stand(1, 13, 2);
    Stand(kEnemy, 2, 6);
    Battle.PoisonDamage.fill(0);
    effects.clear();
    Use(kEnemy, TBattleCommand::EnemySkill, c.param);
    EXPECT_EQ(effects, std::vector<int>{92});
    // A bound unit shows as a PoisonDamage of 128 or more. Each comparison counts as 0 or 1, so
    // the sum is the number of members bound.
    EXPECT_EQ((Battle.PoisonDamage[0] >= 128) + (Battle.PoisonDamage[1] >= 128), c.poisoned);
    EXPECT_EQ(Battle.BattleCommand[kEnemy], int(TBattleCommand::EnemySkill));
    EXPECT_EQ(Battle.CaptionGrid[0][1], "");
    EXPECT_EQ(Battle.CaptionGrid[1][0], ToGameText("ディスククラッシュ"));
  }
}

TEST_F(EnemySkillTest, AnEnemyHealsWithTheSpellAtLevel128AndNeverPastTheMaximum) {
  SummonActs();
  Game.Units[kSummon].SlotMagic = 300;
  // Only 50 HP are missing, far less than the spell should restore, so a heal without the cap
  // would end above kHP.
  Game.Units[kMember].SlotHP = kHP - 50;
  Use(kSummon, TBattleCommand::EnemySkill, 3);
  EXPECT_EQ(Game.Units[kMember].SlotHP, kHP);
  EXPECT_EQ(effects.size(), 1u);
}

// The search finds a spot and shows what stands there; nobody is hurt.
class SearchTraceTest : public EnemySkillTest {
 protected:
  void SetUp() override {
    EnemySkillTest::SetUp();
    // Lets the scheduled arrow keys move the target cursor, which the case aimed by hand depends
    // on.
    SteerCursorWithKeys();
    on_effect = [this](int effect) {
      if (effect == 151) searched = {Battle.EffectCellX, Battle.EffectCellY};
    };
  }
  // A cell outside the grid, which stays if scene 151 never plays.
  std::pair<int, int> searched{-1, -1};
};

TEST_F(SearchTraceTest, AMonsterOfThePartySearchesWhereThePlayerAimsAnEnemyAndABossBattleWhereTheRulesDo) {
  // All three cases get the same key presses. In the first, one step up from the enemy at (2, 6)
  // gives (2, 5). With a boss the keys have no say and the search goes to (6, 5). An enemy's
  // search lands on the member's own cell, (13, 6).
  struct Case {
    const char* what;
    bool summon;
    int boss_kind;
    std::pair<int, int> searched;
  } cases[] = {
      {"by hand, one cell above the enemy", true, 0, {2, 5}},
      {"the boss alone", true, 10, {6, 5}},
      {"an enemy's search", false, 0, {13, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Battle.SummonMirrored = 0;
    if (c.summon) SummonActs();
    Game.BossKind = c.boss_kind;
    Ready(kMember);
    Ready(kEnemy);
    searched = {-1, -1};
    effects.clear();
    // The keys are scheduled before the action starts, because Use returns only when the action is
    // over. The times count from now: up at 600 ms, then key 13 at 1000 ms to confirm the cell.
    const int at = elapsed();
    KeyAt(at + 600, 38, true);  // up
    KeyAt(at + 660, 38, false);
    KeyAt(at + 1000, 13, true);
    KeyAt(at + 1060, 13, false);
    Use(c.summon ? kSummon : kEnemy, TBattleCommand::EnemySkill, 7);
    EXPECT_EQ(effects, std::vector<int>{151});
    EXPECT_EQ(searched, c.searched);
    EXPECT_EQ(Lost(kMember) + Lost(kEnemy), 0);
    // The cursor has to be parked again after the action, whether or not the player aimed.
    EXPECT_EQ(cursor->Left(), kNoTarget);
    // What the keys had not yet done by then is done before the next case.
    WaitMs(1200);
    ClearInputState();
  }
}

// --- the bosses ---

TEST_F(EnemySkillTest, EachBossAreaAttackPlaysItsSceneAndHitsThePartyWithItsPower) {
  // Attack 5 adds a draw from 0 to 4999 to its 5000, so the pinned 4999 gives 9999. The unknown
  // attack 99 hits for its draw plus one, here 2 + 1 = 3.
  struct Case {
    int param;
    int effect;
    int lost;
    int command;
  } cases[] = {
      {3, 101, 2000, 2},        {5, 116, 5000 + 4999, 1}, {7, 122, 1800, 2},
      {10, 131, 900, 2},        {13, 133, 2000, 2},
      {99, 77, 3, 2},  // no such attack: the scene last set, and a hit of 1 to 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    PinnedDraws draws;
    draws.Next(5000, {4999});
    draws.Next(5, {2});
    Ready(kMember);
    effects.clear();
    // An attack that exists sets its own scene number. The unknown one leaves this 77 in place,
    // which is how its row comes to expect it.
    Game.Action.EffectNo = 77;
    Use(kEnemy, TBattleCommand::BossAreaAttack, c.param);
    EXPECT_EQ(effects, std::vector<int>{c.effect});
    EXPECT_EQ(Lost(kMember), c.lost);
    EXPECT_EQ(Battle.BattleCommand[kEnemy], c.command);
    EXPECT_EQ(Battle.BattleEnd, 0);
  }
}

TEST_F(EnemySkillTest, BossAreaAttack14WashesTheBattleAwayWithoutAHit) {
  Use(kEnemy, TBattleCommand::BossAreaAttack, 14);
  EXPECT_EQ(effects, std::vector<int>{121});
  // The other boss attacks leave BattleEnd at 0. This one ends the battle, and it builds backdrop
  // 8 on the way.
  EXPECT_EQ(Battle.BattleEnd, 2);
  EXPECT_EQ(backdrops, std::vector<int>{8});
  EXPECT_EQ(Lost(kMember), 0);
}

TEST_F(EnemySkillTest, HeavenJudgementGrowsWithTheTargetsLevelAndShadowFlareIsDrawn) {
  PinnedDraws draws;
  draws.Next(5, {4});
  draws.Next(750, {749});
  draws.Next(400, {399});
  Use(kEnemy, TBattleCommand::HeavenJudgement, 0);
  // The level of 40 comes from SetUp, so the blow is 280 + 749 + 500 = 1529.
  EXPECT_EQ(Lost(kMember), 7 * 40 + 749 + 500);
  EXPECT_EQ(effects, std::vector<int>{79});
  // Refilled so that the second loss is counted from kHP alone: the draw of 399 plus 500.
  Ready(kMember);
  Use(kEnemy, TBattleCommand::ShadowFlare, 0);
  EXPECT_EQ(Lost(kMember), 899);
  EXPECT_EQ(effects.back(), 37);
}

// --- the abnormal explosion ---

TEST_F(EnemySkillTest, TheAbnormalExplosionBlastsTheOtherSideUnlessTheStoryOrTheWarningComesFirst) {
  // A count of 10 sets off the member's explosion and drops to 0, while 9 only plays the warning
  // and stays. An enemy casting it leaves the count alone. In story battle 3 the scenario record
  // 101 runs in place of the blast, nobody is hurt and the battle ends with 4.
  struct Case {
    const char* what;
    int actor;
    int unstable;
    int battle;  // a story battle's number; 0 a random battle
    std::vector<int> effects;
    std::vector<int> records;
    int lost;  // by the side the actor fights
    int unstable_after;
    int battle_end;
  } cases[] = {
      {"a member loses control", kMember, 10, 0, {28}, {}, 9998, 0, 0},
      {"the first warning", kMember, 9, 0, {43}, {}, 0, 9, 0},
      {"an enemy's magic", kEnemy, 10, 0, {28}, {}, 9998, 10, 0},
      {"the story's explosion", kMember, 10, 3, {}, {101}, 0, 10, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PinnedDraws draws;
    draws.Next(9999, {9998});
    for (int s : {kMember, kEnemy}) Ready(s);
    effects.clear();
    records.clear();
    // The story case leaves 4 here, so each case starts again from 0.
    Battle.BattleEnd = 0;
    Battle.FixedBattle = c.battle != 0;
    Game.BattleNumber = c.battle;
    Game.UnstableCount = c.unstable;
    Use(c.actor, TBattleCommand::AbnormalEffect, 0);
    EXPECT_EQ(effects, c.effects);
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(Lost(c.actor == kMember ? kEnemy : kMember), c.lost);
    EXPECT_EQ(Lost(c.actor), 0);
    EXPECT_EQ(Game.UnstableCount, c.unstable_after);
    EXPECT_EQ(Battle.BattleEnd, c.battle_end);
  }
}

// --- the extra actor ---

TEST_F(EnemySkillTest, TheExtraActorStrikesAsSlot9FromTheCorner) {
  // Actor 6 adds its draw to 40000, 79999 in all, which the member survives. Numbers 4 and 8 share
  // the placeholder captions and the scene but differ in damage, 10 against 0.
  struct Case {
    int param;
    const char* name;    // at (10, 10)
    const char* attack;  // at (10, 40)
    int effect;
    int lost;
  } cases[] = {
      {1, "アグライア", "遠距離攻撃", 118, 800},
      {3, "ダークフォース", "異常爆発", 28, 9998},
      {6, "ＶＲＷ", "斬神剣", 172, 40000 + 39999},
      {4, "？？", "正体不明", 90, 10},
      {8, "？？", "正体不明", 90, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    PinnedDraws draws;
    draws.Next(9999, {9998});
    draws.Next(40000, {39999});
    Game.Units[kMember].SlotHP = Game.Units[kMember].SlotMaxHP = 99999;
    effects.clear();
    // Starts away from zero, so that the checks at the end prove the action itself puts slot 9
    // back at the corner.
    Battle.SlotX[kSummon] = Battle.SlotY[kSummon] = 200;
    Game.Action.TargetSide = 0;
    Use(kSummon, TBattleCommand::ExtraActor, c.param);
    EXPECT_EQ(Game.ActingSlot, kSummon);
    EXPECT_EQ(effects, std::vector<int>{c.effect});
    // The member starts this test with 99999 HP instead of kHP, so Lost would give a wrong figure.
    EXPECT_EQ(99999 - Game.Units[kMember].SlotHP, c.lost);
    EXPECT_EQ(Battle.CaptionGrid[0][0], ToGameText(c.name));
    EXPECT_EQ(Battle.CaptionGrid[1][0], ToGameText(c.attack));
    EXPECT_EQ(Battle.SlotX[kSummon], 0);
    EXPECT_EQ(Battle.SlotY[kSummon], 0);
  }
}

// --- the six gods ---

TEST_F(EnemySkillTest, TheSixGodsStrikeTheirVictimsToTheEndUnlessTheReserveStandsBy) {
  struct Case {
    // With mode 0 all six gods strike and the victim falls at the end. With mode 1 the first god's
    // blow ends the summoning: the victim has 0 HP but is not marked as fallen.
    int reserve_mode;
    int attacks;  // the gods that strike
  } cases[] = {{0, 6}, {1, 1}};
  // The scenes of the six strikes only. The entrances 124 and 94 are left out, so the hook takes
  // one record per god.
  const std::vector<int> all_attacks = {128, 122, 109, 130, 118, 132};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reserve_mode);
    Game.ReserveMode = c.reserve_mode;
    Ready(kMember);
    Stand(kMember, 13, 6);
    Game.Units[kMember].SlotHP = 5000;  // the first god's 7700 fells it
    Game.ScenarioVars[sv::BackdropStyle] = 7;
    effects.clear();
    struct Seen {
      int hp, fallen, targeted, active, style;
    };
    std::vector<Seen> at_attacks;
    on_effect = [&](int effect) {
      if (std::find(all_attacks.begin(), all_attacks.end(), effect) == all_attacks.end()) return;
      // Taken as the strike's scene plays, before its damage lands. That is why the first record
      // still shows 5000 HP, and the later ones the 1 HP on which a felled victim is kept
      // standing.
      at_attacks.push_back({Game.Units[kMember].SlotHP, Battle.FallenFlag[kMember], Battle.HitFlags[kMember],
                            Battle.SixGodSummonActive, Game.ScenarioVars[sv::BackdropStyle]});
    };
    Use(kEnemy, TBattleCommand::SixGodSummon, 0);
    // Stops the test on a wrong count, before the loop judges each strike.
    ASSERT_EQ(int(at_attacks.size()), c.attacks);
    for (size_t k = 0; k < at_attacks.size(); ++k) {
      SCOPED_TRACE(k);
      // Felled by the first, the victim still stands for the others to strike.
      EXPECT_EQ(at_attacks[k].hp, k == 0 ? 5000 : 1);
      EXPECT_EQ(at_attacks[k].targeted, 1);
      EXPECT_EQ(at_attacks[k].active, 1);
      EXPECT_EQ(at_attacks[k].style, 1);
    }
    EXPECT_EQ(Game.Units[kMember].SlotHP, 0);
    EXPECT_EQ(Battle.FallenFlag[kMember], c.reserve_mode == 0 ? 1 : 0);
    EXPECT_EQ(Battle.SixGodSummonActive, 0);
    EXPECT_EQ(Game.ScenarioVars[sv::BackdropStyle], 7);
    // The hook refers to `at_attacks`, which ends with this pass of the loop.
    on_effect = nullptr;
  }
}

TEST_F(EnemySkillTest, TheSixGodsComeInTheirOrderWithTheirEntrances) {
  Use(kEnemy, TBattleCommand::SixGodSummon, 0);
  // Only the first and the last god have an entrance of their own, 124 and 94, so six strikes make
  // eight scenes. The 94 and 132 at the end are the same pair that enemy skill 9 plays.
  EXPECT_EQ(effects, (std::vector<int>{124, 128, 122, 109, 130, 118, 94, 132}));
  // The member starts at 90000 and survives all 43100, so every strike counts with its full power
  // and none is cut short by a kill.
  EXPECT_EQ(Lost(kMember), 7700 + 6800 + 6800 + 6800 + 7300 + 7700);
}

}  // namespace
