// The moves of single characters: the character's own command, the dragon
// summons, the divine punishment, the special moves by character kind, and an
// enemy's flight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/actions.h"
#include "battle/actions/special_moves.h"
#include "battle/grid.h"
#include "battle/ports.h"
#include "battle/screen/screen_fixture.h"
#include "battle/state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/panels/panel_state.h"
#include "pinned_draws.h"

namespace {

using k3battle::BattleScreenTest;
using k3battle::PinnedDraws;

constexpr int kSpecialMove = int(TBattleCommand::SpecialMove);
constexpr int kCharacterSpecial = int(TBattleCommand::CharacterSpecial);
constexpr int kDragonCommand = int(TBattleCommand::DragonCommand);
constexpr int kDivinePunishment = int(TBattleCommand::DivinePunishment);

// A party on the right and enemies on the left, on the grid; the effects the
// actions ask for are written down instead of played.
class MovesTest : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    PaintGround();
    // Effect numbers are appended in call order, so comparing the whole vector checks which effect
    // was asked for and also that it was asked for just once.
    BattlePort.PlayEffect = [this](int effect) { effects.push_back(effect); };
  }

  // Everything back to a battle not yet set up; the recorder stays.
  void Fresh() {
    // Replacing Battle does not touch BattlePort, which is why the recorder survives. Of Panels,
    // only the two fields these tests use are put back by hand.
    ResetDataState();
    Battle = BattleState{};
    Panels.MemberSpellLevel.fill(0);
    Panels.ListRow = 0;
    effects.clear();
    PaintGround();
  }
  void Party(int members) {
    MakeParty(members);
    for (int s = 0; s < members; ++s) {
      // A resistance string of zeros lets status effects land on the members; a test that wants
      // resistance overwrites it afterwards.
      Game.StatusResist[size_t(s)] = "00000";
      SetUnitCells(s, kCellUnit + s);
    }
  }
  // An enemy of `hp` at cell (c, r) that resists nothing.
  void Enemy(int slot, int c, int r, int hp, int defence = 0) {
    // Grid cells are 40 pixels wide, so cell (11, 5) becomes the position (440, 200). HP and
    // maximum HP start equal.
    PlaceEnemy(slot, 359, 40 * c, 40 * r, 40, 40, hp, hp);
    Game.Units[size_t(slot)].SlotDefence = defence;
    Game.ElementResist[size_t(slot)] = "000000";
    Game.StatusResist[size_t(slot)] = "00000";
    SetUnitCells(slot, kCellUnit + slot);
  }
  // Stores the actor, its command and its parameter in the shared state before dispatching,
  // because the dispatcher itself is handed only the command.
  void Act(int slot, int command, int param = 0) {
    Game.ActingSlot = slot;
    Battle.BattleCommand[size_t(slot)] = command;
    Battle.BattleParam[size_t(slot)] = param;
    DispatchBattleCommand(command);
  }
  static int HP(int slot) { return Game.Units[size_t(slot)].SlotHP; }
  // The name the action showed at (210, 10), and the action's own caption.
  static std::string MoveName() { return Battle.CaptionGrid[0][1]; }
  static std::string ActionName() { return Battle.CaptionGrid[1][0]; }

  // Effects asked for since the last Fresh, or since SetUp when a test does not call it.
  std::vector<int> effects;
};

// --- the special move ---

struct KindCase {
  int kind;
  int item;         // worn by the actor
  int dragon_mode;  // story slot 359
  const char* name;
  int effect;
};

TEST_F(MovesTest, EachKindReleasesItsOwnMoveAndItsVariantsWhenTheirConditionHolds) {
  // The rows pair each condition with a kind that ignores it: item 39 changes the move of kind 11
  // but not of kind 29, and dragon mode changes that of kind 29 but not of kind 11. Kinds 99 and 0
  // have no move of their own and share one name and effect 90.
  const KindCase cases[] = {
      {2, 0, 0, "レイ・ガン", 106},          {11, 0, 0, "ショックウェーブ", 107}, {11, 39, 0, "光神流星剣", 89},
      {29, 0, 0, "気合弾", 39},              {29, 0, 1, "ドラゴンモード", 74},    {11, 0, 1, "ショックウェーブ", 107},
      {29, 39, 0, "気合弾", 39},             {57, 0, 0, "スターダスト・レイ", 176}, {85, 0, 0, "ブラックカース", 183},
      {99, 0, 0, "正体不明", 90},            {0, 0, 0, "正体不明", 90},
  };
  for (const KindCase& c : cases) {
    Fresh();
    Party(1);
    Enemy(10, 11, 5, 100000);
    Game.Units[0].SlotKind = c.kind;
    Game.Units[0].SlotEquip1 = c.item;
    Game.ScenarioVars[sv::DragonMode] = c.dragon_mode;
    Act(0, kSpecialMove);
    const std::string what = std::to_string(c.kind) + "/" + std::to_string(c.item) + "/" + std::to_string(c.dragon_mode);
    EXPECT_EQ(ToUtf8(MoveName()), c.name) << what;
    EXPECT_EQ(ToUtf8(ActionName()), "必殺技") << what;
    EXPECT_EQ(effects, std::vector<int>{c.effect}) << what;
    // The random draws are not pinned here, so only some loss of HP can be asked for. The exact
    // amounts are checked in the next test.
    EXPECT_LT(HP(10), 100000) << what;
  }
}

struct PowerCase {
  int kind;
  int dragon_mode;
  int item;
  int draw;  // of 0..998
  int taken;
};

// Attack 100 and magic 50 make 165; the enemy's defence 10 takes 9 of it.
TEST_F(MovesTest, TheMoveStrikesWithAttackAndMagicAndTheDragonModeRaisesIt) {
  // Outside dragon mode the draw does not enter: 165 - 9 = 156 even with 500 drawn. Dragon mode
  // multiplies by 1.5 and adds the draw, so 998 gives 248 + 998 - 9 = 1237. Item 120 doubles that
  // sum before the defence is taken off: 2 * (248 + 10) - 9 = 507.
  const PowerCase cases[] = {
      {2, 0, 0, 500, 156},
      {29, 0, 120, 500, 156},       // the dragon's item counts only in dragon mode
      {29, 1, 0, 0, 248 - 9},       // 247.5 rounds to the even 248
      {29, 1, 0, 998, 248 + 998 - 9},
      {29, 1, 120, 10, 2 * 258 - 9},
  };
  for (const PowerCase& c : cases) {
    Fresh();
    PinnedDraws draws;
    draws.Next(999, {c.draw});
    Party(1);
    // With 100000 HP even the strongest case leaves the enemy standing, so the HP lost equals the
    // damage and is not cut short at zero.
    Enemy(10, 11, 5, 100000, 10);
    TUnitSlot& actor = Game.Units[0];
    actor.SlotKind = c.kind;
    actor.SlotAttack = 100;
    actor.SlotMagic = 50;
    actor.SlotEquip2 = c.item;
    Game.ScenarioVars[sv::DragonMode] = c.dragon_mode;
    Act(0, kSpecialMove);
    EXPECT_EQ(100000 - HP(10), c.taken) << c.kind << " " << c.dragon_mode << " " << c.item;
  }
}

TEST_F(MovesTest, TheHeartAttackFellsOnlyTheMemberWhoUsesIt) {
  Party(2);
  Enemy(10, 11, 5, 500);
  Game.Units[1].SlotKind = 65;
  Act(1, kSpecialMove);
  EXPECT_EQ(ToUtf8(MoveName()), "心臓発作");
  EXPECT_EQ(effects, std::vector<int>{43});
  // The area is the whole field although only the user falls, so the area shape alone does not
  // tell who is hurt. HP and FallenFlag are checked as a pair because a fall has to show in both.
  EXPECT_EQ(Game.Action.AreaShape, kWholeField);
  EXPECT_EQ(HP(1), 0);
  EXPECT_EQ(Battle.FallenFlag[1], 1);
  EXPECT_EQ(HP(0), Game.Units[0].SlotMaxHP);
  EXPECT_EQ(HP(10), 500);
  EXPECT_EQ(Battle.FallenFlag[10], 0);
}

struct HealCase {
  int max_hp;
  int hp;
  int healed_to;
};

TEST_F(MovesTest, TheLifeBoosterHealsTheOwnSideUpTo9999AndRaisesTheBarrier) {
  // Healing adds 9999 and stops at the maximum: 100 becomes 10099 under a maximum of 30000, 300
  // stops at 800, and a member at full HP stays at 500.
  const HealCase cases[] = {
      {800, 300, 800},
      {30000, 100, 10099},
      {500, 500, 500},
  };
  for (const HealCase& c : cases) {
    Fresh();
    Party(2);
    Enemy(10, 11, 5, 500);
    Game.Units[1].SlotKind = 78;
    for (int s : {0, 1}) {
      Game.Units[size_t(s)].SlotMaxHP = c.max_hp;
      Game.Units[size_t(s)].SlotHP = c.hp;
    }
    Act(1, kSpecialMove);
    // Both members count as hit even when they are already at full HP and gain nothing.
    ASSERT_TRUE(Battle.HitFlags[0] && Battle.HitFlags[1]);
    EXPECT_EQ(HP(0), c.healed_to) << c.hp;
    EXPECT_EQ(HP(1), c.healed_to) << c.hp;
    EXPECT_EQ(HP(10), 500);
    EXPECT_EQ(Game.BarrierCount, 3) << "slot 0 holds kind 2";
  }
  // Without the holder of the barrier in slot 0 it stays down.
  Fresh();
  Party(2);
  Enemy(10, 11, 5, 500);
  // Replaces the kind 2 that the party set-up puts in slot 0; the healer in slot 1 is the same as
  // before, so the barrier hangs on slot 0 alone.
  Game.Units[0].SlotKind = 51;
  Game.Units[1].SlotKind = 78;
  Act(1, kSpecialMove);
  EXPECT_EQ(Game.BarrierCount, 0);
}

// --- the character's own command ---

struct StareCase {
  int draw;
  bool defending;
  int hp_after;
};

TEST_F(MovesTest, TheDeadlyStareFailsSevenTimesInTenOrTakes9999PastAnyDefence) {
  // The stare needs a draw above 70: 70 still fails and 71 hits, which leaves 29 of the 100
  // values. A hit takes the full 9999 from a defence of 5000, and defending does not lessen it
  // either.
  const StareCase cases[] = {
      {0, false, 20000},
      {70, false, 20000},
      {71, false, 20000 - 9999},
      {99, true, 20000 - 9999},
  };
  for (const StareCase& c : cases) {
    Fresh();
    PinnedDraws draws;
    // Two values are queued, one for each enemy, so both meet the same fate in a row.
    draws.Next(100, {c.draw, c.draw});
    Party(1);
    Game.Units[0].SlotKind = 12;
    Enemy(10, 2, 2, 20000, 5000);
    Enemy(11, 8, 9, 20000, 5000);
    if (c.defending) Battle.BattleCommand[10] = Battle.BattleCommand[11] = int(TBattleCommand::Defend);
    Act(0, kCharacterSpecial, 2);
    EXPECT_EQ(ToUtf8(ActionName()), "テリーザ特殊コマンド");
    EXPECT_EQ(ToUtf8(MoveName()), "死の瞳");
    EXPECT_EQ(effects, std::vector<int>{49});
    // The whole field is aimed at: both enemies, wherever they stand.
    EXPECT_EQ(HP(10), c.hp_after) << c.draw;
    EXPECT_EQ(HP(11), c.hp_after) << c.draw;
  }
}

struct BindCase {
  const char* resist;
  std::vector<int> draws;  // of 0..99, in the order taken
  int poison_before;
  int poison, sealed, asleep, hp_after;
};

TEST_F(MovesTest, TheSoulBinderPoisonsSealsPutsToSleepAndHalvesUnlessResisted) {
  // Poison takes no draw and lands even in the second row, where the others fail. Seal, sleep and
  // halving then draw in that order, and each needs more than 40: {90, 10, 90} seals, fails to put
  // to sleep and halves 101 to 50. A 2 in the resistance string blocks a status and saves its
  // draw, so "22222" queues a single value, for the halving. Existing poison of 300 is not lowered
  // to 128.
  const BindCase cases[] = {
      {"00000", {41, 41, 41}, 0, 128, 1, 1, 50},
      {"00000", {40, 40, 40}, 0, 128, 0, 0, 101},
      {"00000", {90, 10, 90}, 300, 300, 1, 0, 50},
      {"22222", {90}, 0, 0, 0, 0, 50},
      {"02000", {90, 90}, 0, 128, 0, 1, 50},
      {"20200", {90, 90}, 0, 0, 1, 0, 50},
  };
  for (const BindCase& c : cases) {
    Fresh();
    PinnedDraws draws;
    // Values are queued one at a time under the range 100, keeping the order in which the effects
    // ask for them.
    for (int d : c.draws) draws.Next(100, {d});
    Party(1);
    Game.Units[0].SlotKind = 12;
    Enemy(10, 3, 4, 101);
    Game.StatusResist[10] = c.resist;
    Battle.PoisonDamage[10] = c.poison_before;
    Act(0, kCharacterSpecial, 4);
    EXPECT_EQ(effects, std::vector<int>{92});
    EXPECT_EQ(ToUtf8(MoveName()), "ソウル・バインダー");
    EXPECT_EQ(Battle.PoisonDamage[10], c.poison) << c.resist;
    EXPECT_EQ(Battle.MagicSealed[10], c.sealed) << c.resist;
    EXPECT_EQ(Battle.SleepCount[10], c.asleep) << c.resist;
    EXPECT_EQ(HP(10), c.hp_after) << c.resist;
  }
}

// The binder serves the kind's special move and an enemy's skill too; the
// skill keeps its own command and shows no name, and aims at the party.
TEST_F(MovesTest, TheSoulBinderReachedFromAnotherActionTakesThatActionsAim) {
  PinnedDraws draws;
  draws.Next(100, {90, 90, 90, 90, 90, 90});
  Party(2);
  Game.Units[1].SlotKind = 12;
  Enemy(10, 11, 5, 101);
  Act(1, kSpecialMove);
  EXPECT_EQ(effects, std::vector<int>{92});
  // The binder rewrites the actor's command on the way, while the action's caption remains that of
  // the special move that led to it.
  EXPECT_EQ(Battle.BattleCommand[1], kCharacterSpecial);
  EXPECT_EQ(ToUtf8(MoveName()), "ソウル・バインダー");
  EXPECT_EQ(ToUtf8(ActionName()), "必殺技");
  EXPECT_EQ(HP(10), 50);

  Fresh();
  Party(2);
  Enemy(10, 11, 5, 101);
  // RunCharacterSpecial is called directly, past the dispatcher, so the actor, the command and the
  // aim have to be set by hand first.
  Game.ActingSlot = 10;
  Battle.BattleCommand[10] = int(TBattleCommand::EnemySkill);
  Game.Action.AreaShape = kWholeField;
  Game.Action.SpellTargetKind = 3;
  RunCharacterSpecial(4);
  EXPECT_EQ(Battle.BattleCommand[10], int(TBattleCommand::EnemySkill));
  EXPECT_EQ(MoveName(), "");
  // Poison is the effect to check on the party because it needs no draw. The acting enemy must
  // come away unpoisoned and with its HP whole.
  EXPECT_EQ(Battle.PoisonDamage[0], 128);
  EXPECT_EQ(Battle.PoisonDamage[1], 128);
  EXPECT_EQ(Battle.PoisonDamage[10], 0);
  EXPECT_EQ(HP(10), 101);
}

// --- the dragon command ---

struct PartnerCase {
  const char* what;
  int second_party;  // story slot 556
  int flag511;       // story slot 511
  int members;
  int partner_kind_slot;  // where kind 29 stands, -1 nowhere
  int partner_hp;         // of slot 1 (or of the kind-29 member)
  int partner_asleep;
  bool summoned;
};

TEST_F(MovesTest, TheShiningDragonNeedsItsPartnerStandingAndAwake) {
  // The partner is found in one of three ways. With the second party it is the member of kind 29,
  // wherever that one stands; otherwise it is slot 2 when story slot 511 is 1, and slot 1 when it
  // is 0. Each way is tried with a partner who can help and with one who is fallen, asleep or
  // absent.
  const PartnerCase cases[] = {
      {"second party without kind 29", 1, 0, 3, -1, 300, 0, false},
      {"second party with kind 29 in slot 2", 1, 0, 3, 2, 300, 0, true},
      {"second party, kind 29 fallen", 1, 0, 3, 2, 0, 0, false},
      {"partner in slot 1", 0, 0, 2, -1, 300, 0, true},
      {"partner in slot 1 fallen", 0, 0, 2, -1, 0, 0, false},
      {"partner in slot 1 asleep", 0, 0, 2, -1, 300, 1, false},
      {"no one in slot 1", 0, 0, 1, -1, 0, 0, false},
      {"partner in slot 2 not in the party", 0, 1, 2, -1, 300, 0, false},
      {"partner in slot 2", 0, 1, 3, -1, 300, 0, true},
  };
  for (const PartnerCase& c : cases) {
    Fresh();
    PinnedDraws draws;
    draws.Next(3200, {0});
    Party(c.members);
    Game.Units[0].SlotKind = 11;
    Game.Units[0].SlotLevel = 50;
    Game.ScenarioVars[sv::SecondPartyTravels] = c.second_party;
    Game.ScenarioVars[sv::FairyEatingAllowed] = c.flag511;
    Game.ScenarioVars[sv::DragonLevel] = 2;
    const int partner = c.partner_kind_slot >= 0 ? c.partner_kind_slot : c.flag511 == 1 ? 2 : 1;
    if (c.partner_kind_slot >= 0) Game.Units[size_t(partner)].SlotKind = 29;
    // A partner slot beyond the party is left untouched. With two members and the partner expected
    // in slot 2, writing HP there would make up a member who should be absent.
    if (partner < c.members) {
      Game.Units[size_t(partner)].SlotHP = c.partner_hp;
      Battle.SleepCount[size_t(partner)] = c.partner_asleep;
    }
    Enemy(10, 11, 5, 10000);
    Act(0, kDragonCommand, 2);
    // The captions appear even when the summons fails; only the effect and the damage depend on
    // the partner.
    EXPECT_EQ(ToUtf8(ActionName()), "魔竜召喚") << c.what;
    EXPECT_EQ(ToUtf8(MoveName()), "シャイニングフォース") << c.what;
    EXPECT_EQ(effects, c.summoned ? std::vector<int>{68} : std::vector<int>{}) << c.what;
    // With dragon level 2 and a draw of 0 the strike is 1200 + 2 * 350 = 1900, the same sum the
    // next test uses with level 3.
    EXPECT_EQ(HP(10), c.summoned ? 10000 - 1900 : 10000) << c.what;
  }
}

struct DragonCase {
  int dragon;
  int kind;
  int level;
  int partner_item;
  std::vector<std::pair<int, int>> draws;  // (range, value)
  int effect;
  int taken;
  uint8_t element;
};

TEST_F(MovesTest, EachDragonStrikesWithItsOwnPowerAndElement) {
  // Dragon 2 at level 100 adds a draw from 3200, so its top is 1200 + 1050 + 3199 = 5449. At level
  // 150 a draw from 1000 is queued as well, and its 999 enters the sum. Item 120 on the partner
  // doubles everything, 2 * 2350 = 4700. Dragon 3 grows with its rider's level: 84 * 60 - 1000 +
  // 1999 = 6039.
  const DragonCase cases[] = {
      {1, 10, 40, 0, {}, 119, 3 * 600 + 95, 3},
      {2, 11, 100, 0, {{3200, 3199}}, 68, 1200 + 3 * 350 + 3199, 5},
      {2, 11, 150, 0, {{3200, 0}, {1000, 999}}, 68, 1200 + 3 * 350 + 999, 5},
      {2, 11, 50, 120, {{3200, 100}}, 68, 2 * (1200 + 3 * 350 + 100), 5},
      {3, 9, 60, 0, {{2000, 1999}}, 154, 84 * 60 - 1000 + 1999, 5},
  };
  for (const DragonCase& c : cases) {
    Fresh();
    PinnedDraws draws;
    for (auto [range, value] : c.draws) draws.Next(range, {value});
    Party(2);
    Game.Units[0].SlotKind = c.kind;
    Game.Units[0].SlotLevel = c.level;
    Game.Units[1].SlotEquip1 = c.partner_item;
    Game.ScenarioVars[sv::DragonLevel] = 3;
    // The defence of 3000 is there to show that it is ignored: the first dragon's 1895 would be
    // swallowed whole if it counted.
    Enemy(10, 11, 5, 99999, 3000);
    Act(0, kDragonCommand, c.dragon);
    EXPECT_EQ(effects, std::vector<int>{c.effect}) << c.dragon;
    EXPECT_EQ(99999 - HP(10), c.taken) << c.dragon << " level " << c.level;
    EXPECT_EQ(Game.Action.DamageElement, c.element) << c.dragon;
    // The power is left in SpellParam and equals the HP lost, since no defence is taken off.
    EXPECT_EQ(Game.Action.SpellParam, c.taken) << c.dragon;
    EXPECT_EQ(Game.Action.AreaShape, 3) << c.dragon;
    EXPECT_EQ(Game.Action.TargetSide, 10) << c.dragon;
  }
}

TEST_F(MovesTest, TheCannonDragonCostsItsRiderTheSpellLevelInMP) {
  // The price is 64: 100 MP leave 36, while 50 MP are too few and end at 0 instead of going
  // negative.
  for (auto [mp, left] : {std::pair{100, 36}, std::pair{50, 0}}) {
    Fresh();
    Party(1);
    Game.Units[0].SlotKind = 9;
    Game.Units[0].SlotLevel = 40;
    Game.Units[0].SlotMP = mp;
    Panels.MemberSpellLevel[0] = 64;
    Enemy(10, 11, 5, 99999);
    Act(0, kDragonCommand, 3);
    EXPECT_EQ(Game.Units[0].SlotMP, left) << mp;
  }
  // The other riders pay nothing.
  Fresh();
  Party(1);
  Game.Units[0].SlotKind = 10;
  Game.Units[0].SlotMP = 100;
  // The same price is set for this rider, so the unchanged 100 MP show that the cost belongs to
  // dragon 3 and is not merely missing.
  Panels.MemberSpellLevel[0] = 64;
  Enemy(10, 11, 5, 99999);
  Act(0, kDragonCommand, 1);
  EXPECT_EQ(Game.Units[0].SlotMP, 100);
}

TEST_F(MovesTest, ADragonNumberWithoutADragonDoesNothing) {
  // 0 and 4 lie just outside the valid numbers 1 to 3. The loop needs no Fresh, because a number
  // without a dragon must leave nothing behind for the next pass.
  for (int dragon : {0, 4, -1, 1000}) {
    Party(1);
    Enemy(10, 11, 5, 500);
    Act(0, kDragonCommand, dragon);
    EXPECT_TRUE(effects.empty()) << dragon;
    EXPECT_EQ(HP(10), 500) << dragon;
  }
}

// --- the divine punishment ---

struct PunishCase {
  int sub_command;
  int draw;
  int hp;
  int hp_after;
};

TEST_F(MovesTest, TheDivinePunishmentCutsEveryStandingUnitOfTheOtherSideOnItsChance) {
  // Sub-command 1 needs a draw above 60 and takes half, rounded down: 101 loses 50 and keeps 51, 5
  // loses 2 and keeps 3. Sub-command 2 needs more than 45 and cuts deeper, 90 to 31. A unit with 4
  // HP is spared by both, even at a draw of 99.
  const PunishCase cases[] = {
      {1, 61, 101, 51},  {1, 60, 101, 101}, {1, 99, 4, 4},     {1, 99, 5, 3},
      {2, 46, 90, 31},   {2, 45, 90, 90},   {2, 99, 4, 4},
  };
  for (const PunishCase& c : cases) {
    Fresh();
    PinnedDraws draws;
    draws.Next(100, {c.draw, c.draw});
    Party(2);
    for (int s : {0, 1}) Game.Units[size_t(s)].SlotHP = c.hp;
    Enemy(10, 2, 2, 500);
    // The enemy in slot 10 acts, so the other side is the party, and slot 10 itself must keep its
    // 500 HP.
    Act(10, kDivinePunishment, c.sub_command);
    EXPECT_EQ(effects, std::vector<int>{c.sub_command == 1 ? 80 : 81});
    EXPECT_EQ(ToUtf8(MoveName()), c.sub_command == 1 ? "分解処理" : "超魔道分解");
    // The action also writes its sub-command to Panels.ListRow, a side effect outside Battle and
    // Game and one reason why Fresh resets that field.
    EXPECT_EQ(Panels.ListRow, c.sub_command);
    for (int s : {0, 1}) EXPECT_EQ(HP(s), c.hp_after) << c.sub_command << " " << c.draw << " " << c.hp;
    EXPECT_EQ(HP(10), 500);
  }
}

// --- flight ---

TEST_F(MovesTest, AFleeingEnemyTakesItsShareOfTheRewardsAway) {
  Party(1);
  Enemy(10, 2, 2, 500);
  Enemy(11, 4, 2, 500);
  // The enemy's own share comes off the totals: 100 - 30 = 70 experience and 50 - 20 = 30 gold.
  // Leaving the field is recorded like a fall, with zero HP and the fallen flag.
  Game.EnemyExp[11] = 30;
  Game.EnemyGold[11] = 20;
  Game.ExpReward = 100;
  Battle.GoldReward = 50;
  Act(11, int(TBattleCommand::Flee));
  EXPECT_EQ(ToUtf8(ActionName()), "逃走");
  EXPECT_EQ(HP(11), 0);
  EXPECT_EQ(Battle.FallenFlag[11], 1);
  EXPECT_EQ(Game.ExpReward, 70);
  EXPECT_EQ(Battle.GoldReward, 30);
  EXPECT_EQ(HP(10), 500);
  EXPECT_TRUE(effects.empty());
}

}  // namespace
