// Casting a spell in battle: who it reaches, what it costs, and the turns a
// seal or a misfire takes.
#include <gtest/gtest.h>

#include <vector>

#include "battle/actions.h"
#include "battle/grid.h"
#include "battle/ports.h"
#include "battle/state.h"
#include "data/state.h"
#include "engine/panels/panel_state.h"
#include "../staged_fixture.h"

namespace {

using k3battle::StagedBattleTest;

constexpr int kFire = 2;
constexpr int kEnemy = 10;

// Three members on the right, two enemies side by side on the left, the
// automatic aim on, and every effect played recorded.
class MagicTest : public StagedBattleTest {
 public:
  // Members take column 13, rows 5 to 7, and the enemies column 3, rows 5 and 6. Both enemies get
  // 1000 HP and the same resistance string, so one spell must take the same amount from each.
  void Stage() override {
    PaintGround();
    MakeParty(3);
    for (int s = 0; s < 3; ++s) Stand(s, 13, 5 + s);
    PlaceEnemy(kEnemy, 343, 0, 0, 40, 40, 1000, 1000);
    PlaceEnemy(kEnemy + 1, 343, 0, 0, 40, 40, 1000, 1000);
    Stand(kEnemy, 3, 5);
    Stand(kEnemy + 1, 3, 6);
    Game.ElementResist[kEnemy] = Game.ElementResist[kEnemy + 1] = "000000";
    Game.ScenarioVars[sv::OptAutoTarget] = 1;
    BattlePort.PlayEffect = [this](int effect) { effects.push_back(effect); };
    effects.clear();
  }
  // Takes grid cells and turns them into pixels at 40 a cell, so (13, 5) becomes (520, 200). The
  // rectangle and the grid mark are set together because they must agree on where the unit is.
  void Stand(int slot, int c, int r) {
    SetSlotRect(slot, 40 * c, 40 * r, 40, 40);
    SetUnitCells(slot, kCellUnit + slot);
  }
  TUnitSlot& Unit(int s) { return Game.Units[size_t(s)]; }
  // Member `s` casts `spell` at `level` with `mp` to spend.
  void Cast(int s, int spell, int level, int mp) {
    Game.ActingSlot = s;
    Battle.BattleCommand[size_t(s)] = int(TBattleCommand::Magic);
    Battle.BattleParam[size_t(s)] = spell;
    Battle.CastCount[size_t(s)] = 1;
    Panels.MemberSpellLevel[size_t(s)] = level;
    // Current and maximum MP are both overwritten, so the caster starts full at exactly `mp`.
    Unit(s).SlotMP = Unit(s).SlotMaxMP = mp;
    DispatchBattleCommand(int(TBattleCommand::Magic));
  }
  // Only meaningful with the same `mp` that was given to Cast.
  int Paid(int s, int mp) const { return mp - Game.Units[size_t(s)].SlotMP; }

  std::vector<int> effects;
};

TEST_F(MagicTest, AnAreaSpellReachesEveryEnemyUnderIt) {
  Unit(0).SlotMagic = 30;
  Cast(0, kFire, 4, 500);  // shape 9 reaches both enemies, 100 + 30 / 3 each
  // One effect is played for the whole area, not one for each enemy struck.
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(Unit(kEnemy).SlotHP, 890);
  EXPECT_EQ(Unit(kEnemy + 1).SlotHP, 890);
  EXPECT_EQ(Unit(1).SlotHP, 310) << "the caster's own side is spared";
  // The level is paid once, however many enemies are hit.
  EXPECT_EQ(Paid(0, 500), 4);
}

TEST_F(MagicTest, WhatACastCosts) {
  struct Case {
    const char* what;
    int level, mp;
    std::vector<std::pair<int, int>> worn;  // member, item
    int paid;
  };
  // Halvings stack: 64 becomes 32, then 16, and three party charms give 64 / 2 / 2 / 2 = 8. Level
  // 1 would halve to 0 but is held at 1, while the free charm does reach 0. With only 10 MP
  // against a cost of 64, the caster is emptied and the cast still goes through.
  const std::vector<Case> cases = {
      {"the level", 64, 500, {}, 64},
      {"one halving item of the caster", 64, 500, {{0, 22}}, 32},
      {"two of the caster's items halve twice", 64, 500, {{0, 37}, {0, 115}}, 16},
      {"another member's halving item does nothing", 64, 500, {{1, 22}}, 64},
      {"each member with the party charm halves once more", 64, 500, {{0, 119}, {1, 119}, {2, 119}}, 8},
      {"never below 1", 1, 500, {{0, 88}, {1, 119}}, 1},
      {"the free charm anywhere makes it free", 64, 500, {{2, 121}}, 0},
      {"never below 0 MP", 64, 10, {}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    for (auto [member, item] : c.worn) {
      // The first item listed for a member fills SlotEquip1 and the second SlotEquip2, so a case
      // can give a member two items at most.
      int& place = Unit(member).SlotEquip1 == 0 ? Unit(member).SlotEquip1 : Unit(member).SlotEquip2;
      place = item;
    }
    Cast(0, kFire, c.level, c.mp);
    EXPECT_EQ(Paid(0, c.mp), c.paid);
  }
}

TEST_F(MagicTest, ASealedCasterLosesItsTurnBeforePaying) {
  Battle.MagicSealed[0] = 1;
  Cast(0, kFire, 4, 500);
  EXPECT_TRUE(effects.empty());
  EXPECT_EQ(Paid(0, 500), 0);
  EXPECT_EQ(Unit(kEnemy).SlotHP, 1000);
}

TEST_F(MagicTest, AMisfireCastsAnotherSpellAndPaysItsFixedLevel) {
  struct Case {
    const char* what;
    int chance_draw, spell_draw;
    int spell, paid;
  };
  // A chance draw of 31 misfires and 30 does not, which pins the boundary. The spell is the second
  // draw plus one: 3 gives spell 4, and 1 gives kFire itself, which then costs the chosen level 4
  // instead of a fixed one.
  const Case cases[] = {
      {"a misfire", 31, 3, 4, 512},           // spell 4 at 512
      {"the draw names the chosen spell", 31, 1, kFire, 4},
      {"the charm holds", 30, 3, kFire, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Unit(0).SlotEquip1 = 92;
    // Both draws are queued before Cast, which consumes them.
    draws->Next(100, {c.chance_draw});
    draws->Next(14, {c.spell_draw});
    // 5000 MP leaves room for the full 512; a smaller pool would cap what is paid and hide the
    // fixed cost.
    Cast(0, kFire, 4, 5000);
    EXPECT_EQ(Battle.BattleParam[0], c.spell);
    EXPECT_EQ(Paid(0, 5000), c.paid);
  }
}

}  // namespace
