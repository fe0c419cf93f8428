// Summoned monsters, eating in both directions and the spell that gear adds
// to a plain attack, on the real main form with the keys going through the
// game's own navigation. The scenes are recorded, not played, so that what the
// action itself leaves on the screen can be seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/actions.h"
#include "battle/actions/summons.h"
#include "battle/grid.h"
#include "battle/ports.h"
#include "battle/pinned_draws.h"
#include "battle/round_fixture.h"
#include "battle/rounds.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "data/tables/summons.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/pictures.h"
#include "engine/panels/form_controls.h"
#include "platform/png_file.h"
#include "platform/raster.h"

namespace {

using k3battle::BattleRoundTest;
using k3battle::CountPixels;

constexpr int kEnter = 13;
constexpr int kUp = 38;

// Enemy types by what eating them gives.
constexpr int kGivesNothing = 21;
constexpr int kGivesThreeTenthsHP = 3;
constexpr int kGivesTwoTenthsMP = 8;   // code 12
constexpr int kGivesSummonOne = 2;     // code -1: the first summon
constexpr int kEatsFirst = 34;         // its first action code is the bite

class SummonTest : public BattleRoundTest {
 protected:
  void SetUp() override {
    BattleRoundTest::SetUp();
    BattlePort.PlayEffect = [this](int effect) {
      played.push_back(effect);
      if (on_effect) on_effect(effect);
    };
  }

  // A lone member at (520, 240) facing one enemy beside it at (480, 240).
  void StageDuel(int enemy_type, int enemy_hp, int enemy_max_hp) {
    StageBattle(1, 10, 480, 240, enemy_max_hp);
    Game.Units[10].SlotHP = enemy_hp;
    Battle.EnemyType[10] = enemy_type;
    Game.Units[0].SlotLevel = 10;
    Battle.FallenFlag.fill(0);
    Battle.BattleEnd = 0;
    Battle.WonSummon = 0;
    played.clear();
  }

  // An enemy of `hp` standing at the cell (column, row).
  void StandEnemy(int slot, int column, int row, int hp) {
    TUnitSlot& enemy = Game.Units[size_t(slot)];
    enemy.SlotKind = 359;
    enemy.SlotHP = enemy.SlotMaxHP = hp;
    enemy.SlotName = "enemy";
    Battle.EnemyType[size_t(slot)] = 1;
    SetSlotRect(slot, column * kGridCell, row * kGridCell, kGridCell, kGridCell);
    SetUnitCells(slot, kCellUnit + slot);
  }

  // The member eats, confirming the cursor on the automatic aim, or a cell
  // above it.
  void MemberEats(bool aim_above = false) {
    Game.ActingSlot = 0;
    Battle.BattleCommand[0] = int(TBattleCommand::Eat);
    if (aim_above) TapKey(kUp, uint32_t(elapsed() + 300));
    TapKey(kEnter, uint32_t(elapsed() + 900));
    DispatchBattleCommand(int(TBattleCommand::Eat));
  }

  void MemberSummons(int summon) {
    Game.ActingSlot = 0;
    Battle.BattleCommand[0] = int(TBattleCommand::Summon);
    Battle.BattleParam[0] = summon;
    DispatchBattleCommand(int(TBattleCommand::Summon));
  }

  std::vector<int> played;
  std::function<void(int)> on_effect;
};

// --- eating ---

TEST_F(SummonTest, AMemberEatsOnlyAWoundedEnemyUnlessTheSwitchIsOn) {
  struct Case {
    int hp, max_hp, eat_always;
    bool eaten;
  };
  for (const Case c : {Case{50, 100, 0, true}, Case{51, 100, 0, false}, Case{1, 100, 0, true},
                       Case{100, 100, 1, true}}) {
    SCOPED_TRACE(c.hp * 10 + c.eat_always);
    StageDuel(kGivesNothing, c.hp, c.max_hp);
    Game.ScenarioVars[sv::SwitchEatAlways] = c.eat_always;
    Game.ScenarioVars[sv::StoryFlag545] = 0;
    MemberEats();
    ASSERT_FALSE(Quitting());
    EXPECT_EQ(played, std::vector<int>{97});
    EXPECT_EQ(Game.Units[10].SlotHP, c.eaten ? 0 : c.hp);
    EXPECT_EQ(Battle.FallenFlag[10], c.eaten ? 1 : 0);
    EXPECT_EQ(Game.ScenarioVars[sv::StoryFlag545], c.eaten ? 1 : 0) << "an enemy was eaten in this battle";
    EXPECT_EQ(Battle.BattleEnd, 0);
  }
}

TEST_F(SummonTest, NothingIsEatenWhereTheStoryForbidsItOrTheAimFindsNobody) {
  struct Case {
    int picture_set, forbidden;
    bool aim_above;
    bool eaten;
  };
  for (const Case c : {Case{1, 1, false, false}, Case{2, 1, false, false}, Case{0, 1, false, true},
                       Case{1, 0, false, true}, Case{0, 0, true, false}}) {
    SCOPED_TRACE(c.picture_set * 100 + c.forbidden * 10 + c.aim_above);
    StageDuel(kGivesNothing, 10, 100);
    Pictures.PictureSet = c.picture_set;
    Game.ScenarioVars[sv::SecondPartDone] = c.forbidden;
    MemberEats(c.aim_above);
    EXPECT_EQ(Game.Units[10].SlotHP, c.eaten ? 0 : 10);
    EXPECT_EQ(Battle.FallenFlag[10], c.eaten ? 1 : 0);
  }
}

TEST_F(SummonTest, AnEnemyThatEatsAMemberEndsTheBattleInDefeat) {
  k3battle::PinnedDraws draws;
  StageDuel(kEatsFirst, 100, 100);
  Game.Units[0].SlotHP = 150;  // of 300: half
  draws.Next(101, {0});        // the enemy takes its first action code
  ClickAt(300, fc::QD1);
  ClickAt(1200, fc::QM);  // the member defends
  QuitAt(60000);
  BattleRoundLoop();
  ASSERT_FALSE(Quitting());
  EXPECT_EQ(Battle.BattleCommand[10], int(TBattleCommand::Eat));
  EXPECT_EQ(Game.Units[0].SlotHP, 0);
  EXPECT_EQ(Battle.BattleEnd, 3);
  EXPECT_EQ(Battle.BattleOutcome, 2);
  EXPECT_EQ(Game.ScenarioVars[sv::StoryFlag545], 0) << "no enemy was eaten";
}

TEST_F(SummonTest, AnEnemyCannotEatAMemberWhoHasMoreThanHalfItsHP) {
  StageDuel(1, 100, 100);
  Game.Units[0].SlotHP = 151;
  Game.ActingSlot = 10;
  DispatchBattleCommand(int(TBattleCommand::Eat));
  EXPECT_EQ(Game.Units[0].SlotHP, 151);
  EXPECT_EQ(Battle.BattleEnd, 0);
}

TEST_F(SummonTest, AnEatenEnemyHealsTheEaterByItsKindNeverPastItsMaximum) {
  // The member has 300 HP and 40 MP at most.
  struct Case {
    int type, hp, mp;
    int hp_after, mp_after;
  };
  for (const Case c : {Case{kGivesThreeTenthsHP, 100, 40, 190, 40}, Case{kGivesThreeTenthsHP, 250, 40, 300, 40},
                       Case{kGivesTwoTenthsMP, 300, 10, 300, 18}, Case{kGivesTwoTenthsMP, 300, 35, 300, 40},
                       Case{kGivesNothing, 100, 10, 100, 10}}) {
    SCOPED_TRACE(c.type * 1000 + c.hp);
    StageDuel(c.type, 10, 100);
    Game.Units[0].SlotHP = c.hp;
    Game.Units[0].SlotMP = c.mp;
    MemberEats();
    EXPECT_EQ(Game.Units[10].SlotHP, 0);
    EXPECT_EQ(Game.Units[0].SlotHP, c.hp_after);
    EXPECT_EQ(Game.Units[0].SlotMP, c.mp_after);
    EXPECT_EQ(Battle.WonSummon, 0);
  }
}

TEST_F(SummonTest, AMonsterIsWonOnceAndAfterThatEatingItHealsHalf) {
  // The member has 300 HP at most and 60 left; half of it is 150.
  struct Case {
    bool owned, won_already, list_full;
    int won, hp_after;
  };
  for (const Case c : {Case{false, false, false, 1, 60}, Case{true, false, false, 0, 210},
                       Case{false, true, false, 1, 210}, Case{false, false, true, 0, 210}}) {
    SCOPED_TRACE(c.owned * 100 + c.won_already * 10 + c.list_full);
    StageDuel(kGivesSummonOne, 10, 100);
    Game.SummonList.fill(0);
    if (c.owned) Game.SummonList[0] = 1;
    if (c.list_full) Game.SummonList.fill(2);
    Battle.WonSummon = c.won_already ? 1 : 0;
    Game.Units[0].SlotHP = 60;
    MemberEats();
    EXPECT_EQ(Battle.WonSummon, c.won);
    EXPECT_EQ(Game.Units[0].SlotHP, c.hp_after);
  }
}

TEST_F(SummonTest, EatingTheSameMonsterTwiceInOneBattleHealsTheSecondTime) {
  StageDuel(kGivesSummonOne, 10, 100);
  Game.Units[0].SlotHP = 60;
  MemberEats();
  EXPECT_EQ(Battle.WonSummon, 1);
  EXPECT_EQ(Game.Units[0].SlotHP, 60);
  // A second one of its kind steps up beside the member.
  SetUnitCells(10, 0);
  StandEnemy(11, 12, 6, 100);
  Game.Units[11].SlotHP = 20;
  Battle.EnemyType[11] = kGivesSummonOne;
  MemberEats();
  EXPECT_EQ(Game.Units[11].SlotHP, 0);
  EXPECT_EQ(Battle.WonSummon, 1);
  EXPECT_EQ(Game.Units[0].SlotHP, 210);
}

// --- summons ---

// Pixels of the part of `a` below the top band (the captions) that differ from `b`.
int ChangedBelowCaptions(const plat::Bitmap& a, const plat::Bitmap& b, UnitRect r) {
  int changed = 0;
  for (int y = std::max(r.y, 80); y < std::min(r.y + r.h, kScreenHeight); ++y) {
    for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, kScreenWidth); ++x) changed += a.Row(y)[x] != b.Row(y)[x];
  }
  return changed;
}

TEST_F(SummonTest, TheHeavenGodComesInItsOwnSceneWhereOthersSlideInAsPictures) {
  struct Case {
    int summon;
    std::vector<int> effects;
    bool picture_drawn;
  };
  for (const Case& c : {Case{15, {94, 132}, false}, Case{4, {109}, true}}) {
    SCOPED_TRACE(c.summon);
    StageDuel(1, 100000, 100000);
    const plat::Bitmap before = Gfx.BackBuffer;
    int changed = -1;
    on_effect = [&](int effect) {
      // The aim saved the screen as it stood before it dimmed it.
      if (effect != 94) changed = ChangedBelowCaptions(Gfx.SavedScreen, before, RectOf(9));
    };
    MemberSummons(c.summon);
    EXPECT_EQ(played, c.effects);
    ASSERT_GT(Battle.SlotW[9], 0);
    EXPECT_EQ(changed > 0, c.picture_drawn) << changed;
    EXPECT_EQ(Battle.SummonMirrored, 0);
    EXPECT_EQ(Battle.Summoner, 0);
    on_effect = nullptr;
  }
}

TEST_F(SummonTest, EachMonsterComesToStandWhereItsPlaceOrItsSizeSays) {
  struct Case {
    int summon, x, y, w, h;
  };
  // A monster without a place of its own stands by the party, its middle at
  // x 500; the god of the pit rises to the place it has.
  for (const Case c : {Case{1, 480, 200, 40, 40}, Case{11, 300, 20, 484, 402}, Case{4, 300, 29, 460, 325}}) {
    SCOPED_TRACE(c.summon);
    StageDuel(1, 100000, 100000);
    MemberSummons(c.summon);
    EXPECT_EQ(Battle.SlotX[9], c.x);
    EXPECT_EQ(Battle.SlotY[9], c.y);
    EXPECT_EQ(Battle.SlotW[9], c.w);
    EXPECT_EQ(Battle.SlotH[9], c.h);
  }
}

TEST_F(SummonTest, ABitingMonsterStrikesTheFirstEnemyOnTheGridAsTheSummonersBlow) {
  StageDuel(1, 100000, 100000);
  SetUnitCells(10, 0);
  StandEnemy(10, 6, 2, 5000);
  StandEnemy(11, 4, 9, 5000);  // the leftmost column comes first
  StandEnemy(12, 4, 3, 5000);  // and in it the top row
  Game.Units[0].SlotLevel = 10;
  const int power = 20 * 10 + 80;
  int target_in_scene = -1;
  on_effect = [&](int) { target_in_scene = Game.Action.TargetSlot; };
  MemberSummons(1);
  EXPECT_EQ(played, std::vector<int>{105});
  EXPECT_EQ(target_in_scene, 12);
  EXPECT_EQ(Game.Units[12].SlotHP, 5000 - power);
  EXPECT_EQ(Game.Units[11].SlotHP, 5000);
  EXPECT_EQ(Game.Units[10].SlotHP, 5000);
}

TEST_F(SummonTest, AGodsStrikeHitsEveryEnemyUnderItsArea) {
  StageDuel(1, 100000, 100000);
  SetUnitCells(10, 0);
  StandEnemy(10, 5, 5, 90000);
  StandEnemy(11, 6, 5, 90000);
  StandEnemy(12, 0, 0, 90000);  // far from the others
  Game.Units[0].SlotLevel = 10;
  int element = -1;
  on_effect = [&](int) { element = Game.Action.DamageElement; };
  MemberSummons(4);  // wind, 84 a level
  EXPECT_EQ(element, 1);
  EXPECT_EQ(Game.Units[10].SlotHP, 90000 - 840);
  EXPECT_EQ(Game.Units[11].SlotHP, 90000 - 840);
  EXPECT_EQ(Game.Units[12].SlotHP, 90000);
}

TEST_F(SummonTest, AHealingMonsterStandsAmongTheEnemiesAndHealsWithItsOwnMagic) {
  // Its magic grows with the summoner's level: 24 a level, a third of it
  // added to the spell's power.
  int healed[2] = {};
  for (const int level : {2, 20}) {
    StageDuel(1, 100000, 100000);
    Game.Units[0].SlotLevel = level;
    Game.Units[0].SlotMaxHP = 5000;
    Game.Units[0].SlotHP = 1;
    MemberSummons(7);
    healed[level == 20] = Game.Units[0].SlotHP - 1;
    EXPECT_EQ(Battle.SlotX[9], 100 - Battle.SlotW[9] / 2) << "it faces the party from the enemies' side";
  }
  EXPECT_GT(healed[0], 0);
  EXPECT_EQ(healed[1] - healed[0], 24 * (20 - 2) / 3);
}

TEST_F(SummonTest, AMonsterWithASkillUsesItForTheParty) {
  StageDuel(1, 100000, 100000);
  Battle.MagicFactor.fill(1);
  MemberSummons(21);  // raises the party's magic
  EXPECT_EQ(played, std::vector<int>{149});
  EXPECT_EQ(Battle.MagicFactor[0], 2);
  EXPECT_EQ(Battle.MagicFactor[10], 1);
  EXPECT_EQ(Battle.SlotX[9], 100 - Battle.SlotW[9] / 2) << "it faces the party from the enemies' side";
  EXPECT_EQ(Battle.BattleCommand[0], int(TBattleCommand::Summon));
}

TEST_F(SummonTest, TheSummonerPaysItsMPAndTheFieldComesBackAsItWas) {
  struct Case {
    int mp_before, mp_after;
  };
  for (const Case c : {Case{40, 39}, Case{0, 0}}) {
    SCOPED_TRACE(c.mp_before);
    StageDuel(1, 100000, 100000);
    Game.Units[0].SlotMP = c.mp_before;
    plat::FillPixels(Gfx.FieldFrame, 0, 0, 600, 440, plat::PixelRGB(9, 8, 7));
    MemberSummons(1);  // costs 1
    EXPECT_EQ(Game.Units[0].SlotMP, c.mp_after);
    EXPECT_EQ(Battle.BattleCommand[0], int(TBattleCommand::Summon));
    EXPECT_EQ(Game.ActingSlot, 0);
    EXPECT_EQ(CountPixels(Gfx.FieldFrame, 0, 0, 600, 440, plat::PixelRGB(9, 8, 7)), 600 * 440);
  }
}

TEST_F(SummonTest, EveryGodStrikeHasItsElementAndScene) {
  struct Case {
    int n, shape, effect, element;
  };
  for (const Case c : {Case{1, 3, 109, 1}, Case{2, 3, 119, 3}, Case{3, 3, 122, 2}, Case{4, 4, 128, 4},
                       Case{5, 3, 130, 6}, Case{6, 3, 132, 5}}) {
    SCOPED_TRACE(c.n);
    Game.Action = TActionParams{};
    SummonElement(c.n);
    EXPECT_EQ(Game.Action.AreaShape, c.shape);
    EXPECT_EQ(Game.Action.EffectNo, c.effect);
    EXPECT_EQ(Game.Action.DamageElement, c.element);
    EXPECT_EQ(Game.Action.SpellTargetKind, 3);
    EXPECT_EQ(Game.Action.TargetSide, 10);
  }
  Game.Action = TActionParams{};
  Game.Action.EffectNo = 7;
  SummonElement(7);
  EXPECT_EQ(Game.Action.EffectNo, 7) << "any other strike changes nothing";
}

// The monster standing beside the party as its strike begins, saved as a PNG
// in the build folder for a person to look at.
TEST_F(SummonTest, ASummonedMonsterOnTheBattleScreen) {
  for (const int summon : {1, 4}) {
    StageDuel(1, 100000, 100000);
    ASSERT_TRUE(LoadPicture("FIRLD1"));
    for (plat::Bitmap* b : {&Gfx.FieldBackdrop, &Gfx.FieldFrame, &Gfx.UnitsFrame, &Gfx.BackBuffer}) {
      plat::Blit(*b, 0, 0, 600, 440, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
    }
    DrawCombatant(0);
    Battle.CurrentFacing = 1;
    DrawCombatant(10);
    bool saved = false;
    on_effect = [&](int effect) {
      // A spell-like strike has aimed first and saved the screen before it dimmed it.
      const plat::Bitmap& screen = effect == 105 ? Gfx.BackBuffer : Gfx.SavedScreen;
      const std::string path = std::string(K3_BINARY_DIR) + "/summon_" + std::to_string(summon) + ".png";
      saved = plat::SavePng(path, screen.View());
    };
    MemberSummons(summon);
    EXPECT_TRUE(saved) << summon;
    on_effect = nullptr;
  }
}

// --- added magic ---

TEST_F(SummonTest, TheLaterGearOfTheListChoosesTheAddedSpell) {
  struct Case {
    int equip1, equip2, spell, level;
  };
  for (const Case c : {Case{0, 0, 0, 0}, Case{69, 0, 9, 32}, Case{102, 70, 13, 512}, Case{70, 102, 13, 512}}) {
    SCOPED_TRACE(c.equip1 * 1000 + c.equip2);
    StageDuel(1, 100, 100);
    Game.Units[0].SlotEquip1 = c.equip1;
    Game.Units[0].SlotEquip2 = c.equip2;
    Game.CurrentSpell.SpellLevel = 0;
    Battle.AddedMagicTarget = 10;
    EXPECT_EQ(ChooseAddedMagic(0), c.spell);
    EXPECT_EQ(Game.Action.TargetSlot, 10);
    if (c.spell != 0) {
      EXPECT_EQ(Game.CurrentSpell.SpellLevel, c.level);
    }
  }
}

TEST_F(SummonTest, GearAddsItsSpellAfterABlowThatLeftTheTargetStanding) {
  // The member's blow takes 5000; the added fire finishes what it leaves.
  struct Case {
    int enemy_hp, equip, last_command;
  };
  for (const Case c : {Case{5001, 70, 25}, Case{5000, 70, 1}}) {
    SCOPED_TRACE(c.enemy_hp);
    StageDuel(1, c.enemy_hp, c.enemy_hp);
    Game.Units[0].SlotEquip1 = c.equip;
    ClickAt(uint32_t(elapsed() + 300), fc::QD1);
    ClickAt(uint32_t(elapsed() + 1200), fc::QH);
    QuitAt(uint32_t(elapsed() + 60000));  // a battle that goes on fails rather than hangs
    BattleRoundLoop();
    ASSERT_FALSE(Quitting());
    EXPECT_EQ(Battle.BattleOutcome, 1);
    EXPECT_EQ(Game.Units[10].SlotHP, 0);
    EXPECT_EQ(Battle.BattleCommand[0], c.last_command);
    EXPECT_EQ(played.size(), c.last_command == 25 ? 2u : 1u);
  }
}

}  // namespace
