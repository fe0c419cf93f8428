// How a hit, a spell and the party's gear settle the numbers: the order of
// the damage steps, each spell kind on one target, and the values and
// immunities the equipment gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/actions.h"
#include "battle/grid.h"
#include "battle/resolve.h"
#include "battle/state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/present.h"
#include "staged_fixture.h"

namespace {

using k3battle::StagedBattleTest;

constexpr int kAttack = int(TBattleCommand::Attack);
constexpr int kMagic = int(TBattleCommand::Magic);
constexpr int kSpecial = int(TBattleCommand::SpecialMove);
constexpr int kDefend = int(TBattleCommand::Defend);
constexpr int kEnemy = 10;
// Half of kMaxHP, so a unit has 150000 to lose and as much to gain. Both exceed 99999, the most a
// single hit takes, so that limit shows before the unit's own HP runs out.
constexpr int kHP = 150000;
constexpr int kMaxHP = 300000;

// The tests call the battle's resolving functions directly and compare the numbers left in Game
// and Battle. The helpers are public because the lambdas in the case tables reach them through a
// ResolveTest reference.
class ResolveTest : public StagedBattleTest {
 public:
  // Three members and two enemies of the same large HP, none resisting anything.
  void Stage() override {
    MakeParty(3);  // slot 0 is character kind 2, slots 1 and 2 others
    PlaceEnemy(kEnemy, 343, 80, 200, 40, 40, kHP, kMaxHP);
    PlaceEnemy(kEnemy + 1, 343, 80, 280, 40, 40, kHP, kMaxHP);
    for (int s : {0, 1, 2, kEnemy, kEnemy + 1}) {
      Game.Units[size_t(s)].SlotHP = kHP;
      Game.Units[size_t(s)].SlotMaxHP = kMaxHP;
      // The spell cases show which digit answers what: the first sleep, the second seal, the third
      // poison, the fourth death. 0 changes nothing, 1 halves the chance, 2 prevents the effect
      // and 3 doubles it.
      Game.StatusResist[size_t(s)] = "00000";
    }
    // Element e reads the digit at index e - 1, so "002000" answers element 3. Element 9 lies past
    // the six digits and no digit changes it.
    Game.ElementResist[kEnemy] = "000000";
  }
  TUnitSlot& Unit(int s) { return Game.Units[size_t(s)]; }
  void Wear(int s, int item1, int item2 = 0) {
    Unit(s).SlotEquip1 = item1;
    Unit(s).SlotEquip2 = item2;
  }
  // The hit of `actor` (with `command`) on `target`; the HP it took (negative: healed).
  int Hit(int actor, int command, int target, int power, int element) {
    // ResolveDamage takes its input from these shared fields and not from arguments, so all are
    // set before the call. The actor's command decides whether the hit is a blow, a special move
    // or a spell.
    Game.ActingSlot = actor;
    Battle.BattleCommand[size_t(actor)] = command;
    Game.Action.TargetSlot = target;
    Game.Action.ActionPower = power;
    Game.Action.DamageElement = uint8_t(element);
    // The result is the change in HP, not the computed power: 500 on a unit with 100 HP left
    // returns 100, and healing returns only what fitted under the maximum.
    const int before = Unit(target).SlotHP;
    ResolveDamage();
    EXPECT_EQ(Game.Action.ActionPower, 0) << "the power is used up";
    return before - Unit(target).SlotHP;
  }

};

// Returns a count so that a caller can ask for a minimum difference. Nothing clips the rectangle,
// which must lie inside both bitmaps.
int DifferingPixels(const plat::Bitmap& a, const plat::Bitmap& b, int x, int y, int w, int h) {
  int n = 0;
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) n += a.Row(j)[i] != b.Row(j)[i];
  }
  return n;
}

struct HitCase {
  const char* what;
  int actor, command, target, power, element;
  int taken;  // HP lost; negative = healed
  std::function<void(ResolveTest&)> setup = nullptr;
};

TEST_F(ResolveTest, EachStepOfAHitInItsPlace) {
  // The rows fix the order of the steps as well as their sizes. The minimum of 1 plus a draw comes
  // after the defence and the enemy's digits, but before the defence buff and the gear, so a
  // cancelled hit can still end at 0 or as healing. Halves round to the even number: 13.5 becomes
  // 14 and 2.5 becomes 2.
  const HitCase cases[] = {
      {"a blow less nine tenths of the defence", 0, kAttack, kEnemy, 200, 0, 110,
       [](ResolveTest& t) { t.Unit(kEnemy).SlotDefence = 100; }},
      {"nine tenths of 15 rounds to the even 14", 0, kAttack, kEnemy, 100, 0, 86,
       [](ResolveTest& t) { t.Unit(kEnemy).SlotDefence = 15; }},
      {"a spell less a third of defence and magic", 0, kMagic, kEnemy, 300, 3, 257,
       [](ResolveTest& t) {
         t.Unit(kEnemy).SlotDefence = 100;
         t.Unit(kEnemy).SlotMagic = 50;
       }},
      {"a blow the defence cancels still takes 1 to 5", 0, kAttack, kEnemy, 50, 0, 4,
       [](ResolveTest& t) {
         t.Unit(kEnemy).SlotDefence = 100;
         t.draws->Next(5, {3});
       }},
      {"a defending target takes a quarter", 0, kMagic, 1, 400, 1, 100,
       [](ResolveTest&) { Battle.BattleCommand[1] = kDefend; }},
      {"element 9 passes defence, defending and the defence buff", 0, kMagic, 1, 400, 9, 400,
       [](ResolveTest& t) {
         // Each of these would cut the hit by itself: the defence of 300, the quarter for
         // defending and the half for the buff. All 400 arrive, so element 9 skips the three.
         t.Unit(1).SlotDefence = 300;
         Battle.BattleCommand[1] = kDefend;
         Battle.DefenceBuff[1] = 50;
       }},
      {"an element the enemy shrugs off still takes 1 to 5", 0, kMagic, kEnemy, 500, 3, 1,
       [](ResolveTest& t) {
         Game.ElementResist[kEnemy] = "002000";
         t.draws->Next(5, {0});
       }},
      {"an enemy's digit 1 halves", 0, kMagic, kEnemy, 500, 1, 250,
       [](ResolveTest&) { Game.ElementResist[kEnemy] = "100000"; }},
      {"an enemy's digit 3 doubles", 0, kMagic, kEnemy, 500, 4, 1000,
       [](ResolveTest&) { Game.ElementResist[kEnemy] = "000300"; }},
      {"a member has no element digits", 2, kMagic, 1, 500, 3, 500,
       [](ResolveTest&) { Game.ElementResist[1] = "003000"; }},
      {"a defence buff of 100 leaves nothing, after the minimum", 0, kAttack, kEnemy, 300, 0, 0,
       [](ResolveTest&) { Battle.DefenceBuff[kEnemy] = 100; }},
      {"half of 5 rounds to the even 2", 0, kAttack, kEnemy, 5, 0, 2,
       [](ResolveTest&) { Battle.DefenceBuff[kEnemy] = 50; }},
      {"the attack buff adds its share to a blow", 0, kAttack, kEnemy, 200, 0, 300,
       [](ResolveTest&) { Battle.AttackBuff[0] = 50; }},
      {"the attack buff adds to a special move", 0, kSpecial, kEnemy, 200, 0, 250,
       [](ResolveTest&) { Battle.AttackBuff[0] = 25; }},
      {"the attack buff does nothing for a spell", 0, kMagic, kEnemy, 200, 3, 200,
       [](ResolveTest&) { Battle.AttackBuff[0] = 50; }},
      {"99999 is the largest change", 0, 0, kEnemy, 250000, 9, 99999},
      {"gear that absorbs fire turns a cancelled hit into healing", kEnemy, kMagic, 1, 10, 3, -2,
       [](ResolveTest& t) {
         // Absorbing gear heals half of what is left after the minimum. The defence cancels the
         // 10, 1 plus the draw of 4 makes 5, and half of that, 2.5, rounds to 2.
         t.Unit(1).SlotDefence = 100;
         t.Wear(1, 95);
         t.draws->Next(5, {4});
       }},
      {"gear that nullifies water leaves nothing", kEnemy, kMagic, 1, 300, 2, 0,
       [](ResolveTest& t) { t.Wear(1, 118); }},
      {"two fire guards halve twice", kEnemy, kMagic, 1, 400, 3, 100,
       [](ResolveTest& t) { t.Wear(1, 18, 41); }},
      {"a blow is no element for the gear", kEnemy, kAttack, 1, 400, 3, 400,
       [](ResolveTest& t) { t.Wear(1, 18, 41); }},
      {"a quarter guard on water", kEnemy, kMagic, 1, 400, 2, 100, [](ResolveTest& t) { t.Wear(1, 81); }},
      {"the heirloom absorbs the underworld for its own character", kEnemy, kMagic, 0, 300, 6, -150,
       [](ResolveTest& t) { t.Wear(0, 126); }},
      {"the heirloom does nothing for another character", kEnemy, kMagic, 1, 300, 6, 300,
       [](ResolveTest& t) { t.Wear(1, 126); }},
      {"the boss-slayer doubles in a boss battle and again on the last boss", 0, kAttack, kEnemy, 100, 0, 400,
       [](ResolveTest& t) {
         t.Wear(0, 76);
         Battle.BossBattle = 1;
         Game.BossKind = 20;
       }},
      {"the boss-slayer does nothing for a spell", 0, kMagic, kEnemy, 100, 3, 100,
       [](ResolveTest& t) {
         t.Wear(0, 76);
         Battle.BossBattle = 1;
       }},
      {"a lucky weapon lands 4444", 0, kAttack, kEnemy, 100, 0, 4444,
       [](ResolveTest& t) {
         t.Wear(0, 62);
         t.draws->Next(100, {71});
       }},
      {"the other lucky weapon lands 9999", 0, kAttack, kEnemy, 100, 0, 9999,
       [](ResolveTest& t) {
         // Two draws are queued because two lucky items are worn: 70 is handed out first, then 99.
         // Once the queue is empty, the range would answer from its cycle, which starts at 0.
         t.Wear(0, 62, 100);
         t.draws->Next(100, {70, 99});
       }},
      {"a negative power is no healing: the minimum comes first", 0, 0, kEnemy, -500, 0, 3,
       [](ResolveTest& t) { t.draws->Next(5, {2}); }},
      {"absorbed healing stops at max HP", kEnemy, kMagic, 1, 400000, 3, -150000,
       [](ResolveTest& t) { t.Wear(1, 95); }},
      {"the six gods' fallen cannot be healed", kEnemy, kMagic, 1, 400, 3, 0,
       [](ResolveTest& t) {
         // Without the two flags item 95 would heal 200, half of the 400. The HP is still 150000
         // here, so the flags alone stop the healing.
         t.Wear(1, 95);
         Battle.SixGodSummonActive = 1;
         Battle.FallenFlag[1] = 1;
       }},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    if (c.setup) c.setup(*this);
    EXPECT_EQ(Hit(c.actor, c.command, c.target, c.power, c.element), c.taken);
  }
}

TEST_F(ResolveTest, TheBarrierSwallowsHitsUntilItWearsOut) {
  // Base magic 10 times factor 1 makes 10, and the barrier adds 4. The count is set before
  // ApplyEquipmentToBattlers, which works that gift into the values.
  Battle.BaseMagic[0] = 10;
  Battle.MagicFactor[0] = 1;
  Game.BarrierCount = 2;
  ApplyEquipmentToBattlers();
  EXPECT_EQ(Unit(0).SlotMagic, 14);
  EXPECT_EQ(Hit(kEnemy, kMagic, 0, 500, 9), 0);
  EXPECT_EQ(Game.BarrierCount, 1);
  EXPECT_EQ(Hit(kEnemy, kMagic, 1, 500, 9), 500) << "only its own character has it";
  EXPECT_EQ(Hit(kEnemy, kMagic, 0, 500, 9), 0);
  EXPECT_EQ(Game.BarrierCount, 0);
  // The test does not rebuild the values itself: the hit that takes the count to 0 must also take
  // back the 4 points of magic.
  EXPECT_EQ(Unit(0).SlotMagic, 10) << "its gifts end with it";
  EXPECT_EQ(Game.StatusResist[0], "00000");
  EXPECT_EQ(Hit(kEnemy, kMagic, 0, 500, 9), 500);
  // An enemy that looks like that character has no barrier of the party's.
  Game.BarrierCount = 1;
  // Kind 2 is the kind of slot 0, the barrier's owner, so this shows that the kind alone is not
  // enough.
  Unit(kEnemy + 1).SlotKind = 2;
  EXPECT_EQ(Hit(0, kMagic, kEnemy + 1, 500, 9), 500);
  EXPECT_EQ(Game.BarrierCount, 1);
}

TEST_F(ResolveTest, WhoCountsAsFallen) {
  // The expected flag is 0 for a unit still standing, 1 for a fallen one and 2 for slot 10 when it
  // falls in a boss battle.
  struct Case {
    const char* what;
    int target, hp, power;
    int flag, hp_after;
    std::function<void()> setup = nullptr;
  };
  const Case cases[] = {
      {"a felled enemy", kEnemy + 1, 100, 500, 1, 0},
      {"a felled member", 1, 100, 500, 1, 0},
      {"a unit still standing", kEnemy, 1000, 500, 0, 500},
      {"the boss of a scripted boss battle falls its own way", kEnemy, 100, 500, 2, 0,
       [] { Battle.BossBattle = 1; }},
      {"another enemy there falls as usual", kEnemy + 1, 100, 500, 1, 0, [] { Battle.BossBattle = 1; }},
      {"the shape-changing boss holds at half its HP", kEnemy, 200000, 199000, 0, kMaxHP / 2,
       [] {
         // The 199000 is cut to 99999, which would leave 100001 of the 200000. The HP is held at
         // kMaxHP / 2, 150000, instead, and the unit does not count as fallen.
         Game.BossKind = 17;
         Pictures.PictureSet = 1;
       }},
      {"in its second shape it falls", kEnemy, 100, 500, 1, 0,
       [] {
         Game.BossKind = 17;
         Pictures.PictureSet = 2;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    if (c.setup) c.setup();
    // Set after Fresh(), which stages new HP. Command 0 and element 9 let a power of 500 through
    // unchanged, so 1000 becomes 500.
    Unit(c.target).SlotHP = c.hp;
    Hit(0, 0, c.target, c.power, 9);
    EXPECT_EQ(Battle.FallenFlag[size_t(c.target)], c.flag);
    EXPECT_EQ(Unit(c.target).SlotHP, c.hp_after);
  }
  Fresh();
  Unit(kEnemy).SlotHP = 0;
  // Hit also checks that the power is used up, so a target at 0 HP still consumes it while its own
  // HP and flag stay.
  EXPECT_EQ(Hit(0, kAttack, kEnemy, 500, 0), 0) << "a unit at 0 HP is left alone";
  EXPECT_EQ(Battle.FallenFlag[kEnemy], 0);
}

// --- spells on one target ---

struct SpellCase {
  const char* what;
  int spell, level, target;
  std::function<void(ResolveTest&)> setup;
  std::function<void(ResolveTest&)> check;
};

TEST_F(ResolveTest, EachSpellKindOnOneTarget) {
  // Spell 1 at level 1 heals 50 plus a third of the caster's magic, cut to a whole number: 32 / 3
  // gives 10. A chance succeeds when the draw is below it, so sleep at 45 lands on 44 and fails on
  // 45. Buffs and poison keep the larger of the old and new value instead of adding up: poison 5
  // becomes 8, but 50 stays 50.
  const SpellCase cases[] = {
      {"healing is cut to the missing HP", 1, 1, 1, [](ResolveTest& t) { t.Unit(1).SlotHP = kMaxHP - 30; },
       [](ResolveTest& t) { EXPECT_EQ(t.Unit(1).SlotHP, kMaxHP); }},
      {"healing adds the caster's magic / 3", 1, 1, 1, [](ResolveTest& t) { t.Unit(0).SlotMagic = 32; },
       [](ResolveTest& t) { EXPECT_EQ(t.Unit(1).SlotHP, kHP + 50 + 10); }},
      {"fire harms through the damage steps", 2, 1, kEnemy, [](ResolveTest& t) { t.Unit(kEnemy).SlotMagic = 9; },
       [](ResolveTest& t) { EXPECT_EQ(t.Unit(kEnemy).SlotHP, kHP - (30 - 3)); }},
      {"the defence buff rises to the spell's percentage", 5, 1, 1, nullptr,
       [](ResolveTest&) { EXPECT_EQ(Battle.DefenceBuff[1], 16); }},
      {"a stronger defence buff stays", 5, 1, 1, [](ResolveTest&) { Battle.DefenceBuff[1] = 40; },
       [](ResolveTest&) { EXPECT_EQ(Battle.DefenceBuff[1], 40); }},
      {"the attack buff rises likewise", 6, 2, 1, nullptr, [](ResolveTest&) { EXPECT_EQ(Battle.AttackBuff[1], 35); }},
      {"an enemy's buff keeps the enemies from casting it again", 5, 1, kEnemy + 1,
       [](ResolveTest&) { Game.ActingSlot = kEnemy; },
       [](ResolveTest&) {
         // The caster is kEnemy and the target kEnemy + 1. The flag is one for the whole enemy
         // side, and the attack buff has its own.
         EXPECT_GT(Battle.DefenceBuff[kEnemy + 1], 0);
         EXPECT_EQ(Battle.EnemyDefenceUpDone, 1);
         EXPECT_EQ(Battle.EnemyAttackUpDone, 0);
       }},
      {"sleep with a draw below the chance", 7, 1, kEnemy, [](ResolveTest& t) { t.draws->Next(100, {44}); },
       [](ResolveTest&) { EXPECT_EQ(Battle.SleepCount[kEnemy], 1); }},
      {"sleep with a draw at the chance", 7, 1, kEnemy, [](ResolveTest& t) { t.draws->Next(100, {45}); },
       [](ResolveTest&) { EXPECT_EQ(Battle.SleepCount[kEnemy], 0); }},
      {"digit 1 halves the chance of sleep", 7, 1, kEnemy,
       [](ResolveTest& t) {
         // Half of 45 is 22.5 and counts as 22, so a draw of 22 is no longer below it.
         Game.StatusResist[kEnemy] = "10000";
         t.draws->Next(100, {22});
       },
       [](ResolveTest&) { EXPECT_EQ(Battle.SleepCount[kEnemy], 0); }},
      {"digit 3 doubles the chance of seal", 8, 1, kEnemy,
       [](ResolveTest& t) {
         Game.StatusResist[kEnemy] = "03000";
         t.draws->Next(100, {99});
       },
       [](ResolveTest&) { EXPECT_EQ(Battle.MagicSealed[kEnemy], 1); }},
      {"digit 2 makes death fail whatever the draw", 10, 1, kEnemy,
       [](ResolveTest& t) {
         Game.StatusResist[kEnemy] = "00020";
         t.draws->Next(100, {0});
       },
       [](ResolveTest& t) {
         EXPECT_EQ(t.Unit(kEnemy).SlotHP, kHP);
         EXPECT_EQ(Battle.FallenFlag[kEnemy], 0);
       }},
      {"death fells the target", 10, 1, kEnemy, [](ResolveTest& t) { t.draws->Next(100, {0}); },
       [](ResolveTest& t) {
         EXPECT_EQ(t.Unit(kEnemy).SlotHP, 0);
         EXPECT_EQ(Battle.FallenFlag[kEnemy], 1);
       }},
      {"poison keeps the stronger of two", 9, 1, kEnemy, [](ResolveTest&) { Battle.PoisonDamage[kEnemy] = 5; },
       [](ResolveTest&) { EXPECT_EQ(Battle.PoisonDamage[kEnemy], 8); }},
      {"a weaker poison leaves the old one", 9, 1, kEnemy, [](ResolveTest&) { Battle.PoisonDamage[kEnemy] = 50; },
       [](ResolveTest&) { EXPECT_EQ(Battle.PoisonDamage[kEnemy], 50); }},
      {"digit 3 doubles the poison", 9, 1, kEnemy, [](ResolveTest&) { Game.StatusResist[kEnemy] = "00300"; },
       [](ResolveTest&) { EXPECT_EQ(Battle.PoisonDamage[kEnemy], 16); }},
      {"digit 2 keeps the poison off", 9, 1, kEnemy, [](ResolveTest&) { Game.StatusResist[kEnemy] = "00200"; },
       [](ResolveTest&) { EXPECT_EQ(Battle.PoisonDamage[kEnemy], 0); }},
      {"revival tops a living target up to its percentage", 11, 1, 1,
       [](ResolveTest& t) { t.Unit(1).SlotHP = 1000; },
       [](ResolveTest& t) { EXPECT_EQ(t.Unit(1).SlotHP, kMaxHP * 35 / 100); }},
      {"revival leaves a healthier target as it is", 11, 1, 1, nullptr,
       [](ResolveTest& t) { EXPECT_EQ(t.Unit(1).SlotHP, kHP); }},
      {"revival cures and wakes a sleeper to defend", 11, 1, 1,
       [](ResolveTest&) {
         // Sleep is both a count and a command. With the count alone cleared, the unit would still
         // hold the command Asleep, so revival replaces it with Defend.
         Battle.SleepCount[1] = 1;
         Battle.PoisonDamage[1] = 9;
         Battle.MagicSealed[1] = 1;
         Battle.BattleCommand[1] = int(TBattleCommand::Asleep);
       },
       [](ResolveTest&) {
         EXPECT_EQ(Battle.SleepCount[1], 0);
         EXPECT_EQ(Battle.PoisonDamage[1], 0);
         EXPECT_EQ(Battle.MagicSealed[1], 0);
         EXPECT_EQ(Battle.BattleCommand[1], kDefend);
       }},
      {"the wild blast harms by a draw below its bound", 14, 1, kEnemy,
       [](ResolveTest& t) { t.draws->Next(99, {77}); },
       [](ResolveTest& t) { EXPECT_EQ(t.Unit(kEnemy).SlotHP, kHP - 77); }},
      {"an id past the last spell does nothing", 15, 1, kEnemy, nullptr,
       [](ResolveTest& t) { EXPECT_EQ(t.Unit(kEnemy).SlotHP, kHP); }},
  };
  for (const SpellCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Game.ActingSlot = 0;
    if (c.setup) c.setup(*this);
    // Written after the setup, which may have changed ActingSlot. The spell's id goes into
    // BattleParam of the slot that acts.
    Battle.BattleCommand[size_t(Game.ActingSlot)] = kMagic;
    Battle.BattleParam[size_t(Game.ActingSlot)] = c.spell;
    Game.CurrentSpell.SpellLevel = c.level;
    Game.Action.TargetSlot = c.target;
    ApplySpellToTargets();
    c.check(*this);
    EXPECT_TRUE(Battle.PopupText.empty()) << "every label is shown";
  }
}

TEST_F(ResolveTest, RevivalBringsAFallenMemberBackToItsCell) {
  PaintGround();
  SaveScreen();
  // The rectangle comes before the cells, which SetUnitCells places by it: 480 / 40 and 240 / 40
  // give the cell (12, 6) checked below.
  SetSlotRect(1, 480, 240, 40, 40);
  Unit(1).SlotHP = 0;
  Battle.FallenFlag[1] = 1;
  SetUnitCells(1, kCellFallen + 1);
  Battle.SlotFacing[1] = 1;
  Game.ActingSlot = 0;
  Battle.BattleParam[0] = 11;
  Game.CurrentSpell.SpellLevel = 512;  // 99 percent
  Game.Action.TargetSlot = 1;
  ApplySpellToTargets();
  EXPECT_EQ(Unit(1).SlotHP, int(int64_t(kMaxHP) * 99 / 100));
  EXPECT_EQ(Battle.FallenFlag[1], 0);
  EXPECT_EQ(GridCell(12, 6), kCellUnit + 1);
  EXPECT_EQ(Battle.BattleCommand[1], kDefend);
  EXPECT_EQ(Battle.HasActed[1], 1) << "it spent its turn getting up";
  EXPECT_EQ(Battle.SlotFacing[1], 0);
  // Its standing picture replaced the body on every kept screen.
  for (const plat::Bitmap* b : {&Gfx.BackBuffer, &Gfx.UnitsFrame, &Gfx.SavedScreen}) {
    // The square has 1600 pixels. More than 100 must differ from the bare backdrop, so a screen
    // that shows only the ground there fails.
    EXPECT_GT(DifferingPixels(*b, Gfx.FieldBackdrop, 480, 240, 40, 40), 100);
  }
}

// --- the party's gear at the start of a battle ---

TEST_F(ResolveTest, StatusDigitsComeFromWhatAMemberWears) {
  struct Case {
    int slot, item1, item2;
    const char* digits;
  };
  // The digits stand where the spell cases read them: item 9 gives "00200", which keeps poison
  // off. Item 126 gives the same to slot 0, its own character, and nothing to slot 1.
  const Case cases[] = {
      {1, 0, 0, "00000"},    {1, 9, 0, "00200"},    {1, 17, 48, "20220"}, {1, 14, 36, "02020"},
      {1, 89, 0, "22220"},   {1, 118, 23, "22020"}, {0, 126, 0, "00200"}, {1, 126, 0, "00000"},
  };
  for (const Case& c : cases) {
    Fresh();
    Wear(c.slot, c.item1, c.item2);
    ApplyEquipmentToBattlers();
    EXPECT_EQ(Game.StatusResist[size_t(c.slot)], c.digits) << c.item1 << " and " << c.item2;
  }
}

TEST_F(ResolveTest, BattleValuesAreTheMembersOwnPlusTheirGear) {
  // The base values are the source and the slot's values the result, so the test sets the base:
  // each ApplyEquipmentToBattlers writes the slot's values anew.
  Battle.BaseAttack[1] = 100;
  Battle.BaseDefence[1] = 50;
  Battle.BaseMove[1] = 4;
  Battle.BaseMagic[1] = 20;
  Battle.MagicFactor[1] = 2;
  ApplyEquipmentToBattlers();
  EXPECT_EQ(Unit(1).SlotAttack, 100);
  EXPECT_EQ(Unit(1).SlotDefence, 50);
  EXPECT_EQ(Unit(1).SlotMove, 4);
  EXPECT_EQ(Unit(1).SlotMagic, 40) << "the own magic times its factor";
  Wear(1, 0, 14);
  ApplyEquipmentToBattlers();
  // A copy, because the next calls rewrite Unit(1) and a reference would compare the unit with
  // itself.
  const TUnitSlot plain = Unit(1);
  ApplyEquipmentToBattlers();
  EXPECT_EQ(Unit(1).SlotAttack, plain.SlotAttack) << "rebuilt, never added twice";
  Unit(1).SlotEquip2Plus = 2;
  ApplyEquipmentToBattlers();
  // Subtracting plain leaves out what item 14 gives by itself. Two plus levels add 2 * 5 = 10 to
  // attack, defence and magic, but only 1 to movement.
  EXPECT_EQ(Unit(1).SlotAttack - plain.SlotAttack, 10) << "5 a plus level";
  EXPECT_EQ(Unit(1).SlotDefence - plain.SlotDefence, 10);
  EXPECT_EQ(Unit(1).SlotMagic - plain.SlotMagic, 10);
  EXPECT_EQ(Unit(1).SlotMove - plain.SlotMove, 1);
}

}  // namespace
