// The party panel: healing by magic from the camp menu and the battle order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/screen/popups.h"
#include "battle/screen/units.h"
#include "data/tables/spells.h"
#include "battle/state.h"
#include "data/text.h"
#include "engine/panels/panel_state.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"
#include "scenario/field/field_state.h"
#include "scenario/field/camp_menu.h"
#include "shell/menus/cast_levels.h"
#include "shell/menus/party_screen.h"
#include "shell/menus/party_screen_state.h"
#include "shell/form_fixture.h"

namespace {

constexpr int kLeft = 37;

TEST(CastLevels, HalvingStepsPowersOfTwoAndLeavesTheRest) {
  const std::pair<int, int> cases[] = {{8, 4}, {2, 1}, {1, 1}, {0, 0}, {3, 3}, {12, 12}, {65536, 32768}, {131072, 131072}};
  for (const auto& [level, halved] : cases) EXPECT_EQ(HalvedCastLevel(level), halved) << level;
}

TEST(HealLines, TheLevelRightAlignedOrCannotHeal) {
  EXPECT_EQ(HealLine(8, true), ToGameText("ヒーリング　　レベル     8"));
  EXPECT_EQ(HealLine(4096, true), ToGameText("ヒーリング　　レベル  4096"));
  EXPECT_EQ(HealLine(0, false), ToGameText("使えません"));
}

class PartyScreenTest : public k3test::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Game.PartyLast = 2;
    for (int m = 0; m <= 2; ++m) Place(m, 3 + m);
  }
  static void Wear(int slot, int first, int second = 0) {
    Game.Units[size_t(slot)].SlotEquip1 = first;
    Game.Units[size_t(slot)].SlotEquip2 = second;
  }
  static void KnowsHealing(int slot, int level) { Game.Units[size_t(slot)].SlotSpellsEffective[1] = level; }
};

// The caster's own items halve the cost one by one; the lizard's tail halves
// it for each member who wears it; the fool's sword anywhere makes it free.
TEST_F(PartyScreenTest, HealingCostWithItems) {
  struct Case {
    const char* what;
    int cost;
    std::vector<std::pair<int, int>> worn;  // slot, item
    int expect;
  };
  const Case cases[] = {
      {"nothing worn", 8, {}, 8},
      {"one of the caster's", 8, {{0, 22}}, 4},
      {"two of the caster's", 8, {{0, 22}, {0, 115}}, 2},
      {"another member's 22 does nothing", 8, {{1, 22}}, 8},
      {"the tail on two members", 8, {{1, 119}, {2, 119}}, 2},
      {"halved to nothing is raised to 1", 1, {{0, 22}}, 1},
      {"the fool's sword on a member", 8, {{0, 22}, {0, 115}, {2, 121}}, 0},
  };
  for (const Case& c : cases) {
    for (int m = 0; m <= 2; ++m) Wear(m, 0);
    for (auto [slot, item] : c.worn) {
      TUnitSlot& u = Game.Units[size_t(slot)];
      (u.SlotEquip1 == 0 ? u.SlotEquip1 : u.SlotEquip2) = item;
    }
    EXPECT_EQ(HealingCost(0, c.cost), c.expect) << c.what;
  }
}

TEST_F(PartyScreenTest, RefusalsSpendNothing) {
  KnowsHealing(0, 4);
  Game.Units[0].SlotMP = 3;
  Game.Units[1].SlotHP -= 10;
  form->JAClick();
  form->WA0Click(1);  // member 1 knows no healing
  EXPECT_EQ(k3test::MessageBarLine(), "ヒーリングを覚えていません。");
  form->WA0Click(0);
  EXPECT_EQ(k3test::MessageBarLine(), "MPが足りません。");
  Game.Units[1].SlotHP += 10;
  Game.Units[0].SlotMP = 40;
  form->WA0Click(0);
  EXPECT_EQ(k3test::MessageBarLine(), "ＨＰは現在最大値です。");
  EXPECT_EQ(Game.Units[0].SlotMP, 40);
  EXPECT_TRUE(form->B4A.Visible()) << "the panel stays for another choice";
}

// Left steps every member's healing level down (a caster at 4 with 3 MP may
// then cast at 2); past 1 the levels go back to the top.
TEST_F(PartyScreenTest, SteppingTheLevelDownLetsTheCasterAfford) {
  KnowsHealing(0, 4);
  KnowsHealing(2, 8);
  Game.Units[0].SlotMP = 3;
  Game.Units[1].SlotHP = 1;
  form->JAClick();
  form->WA0.SetFocus();
  PassWithKey(kLeft);
  EXPECT_EQ(Panels.MemberSpellLevel[0], 2);
  EXPECT_EQ(Panels.MemberSpellLevel[2], 4);
  form->WA0Click(0);
  EXPECT_EQ(Game.Units[0].SlotMP, 1) << "cast at level 2";
  EXPECT_GT(Game.Units[1].SlotHP, 1);
  // The cast brought the panel back at the top levels.
  for (int step : {4, 2, 1, 8}) {
    StepDownCastLevel(1);
    EXPECT_EQ(Panels.MemberSpellLevel[2], step);
  }
}

// The amount over a member's head is what he was missing when the spell
// heals more, and his HP ends at the maximum exactly.
TEST_F(PartyScreenTest, HealingShowsTheMissingAmountAndFillsExactly) {
  KnowsHealing(0, 4096);
  Game.Units[0].SlotMP = Game.Units[0].SlotMaxMP = 5000;
  Game.Units[0].SlotHP -= 120;
  Game.Units[1].SlotHP = 1;
  Game.Units[1].SlotMaxHP = 100000;
  for (int m = 0; m <= 2; ++m) {
    Field.MemberScreenX[size_t(m)] = 120 * m + 40;
    Field.MemberScreenY[size_t(m)] = 200;
  }
  std::vector<uint32_t> popup, again, other;
  int power = 0;
  // During the half second the amounts stand on the screen (every HP filled,
  // the panel not back yet), the leader's box against the same box drawn with
  // 120 and with the whole amount.
  auto look = [&] {
    if (!popup.empty() || Game.Units[1].SlotHP == 1 || form->B4A.Visible()) return;
    const UnitRect r = RectOf(0);
    const int x = r.x + r.w / 2 - 25, y = r.y + r.h / 20, w = 51, h = 30;
    popup = Area(x, y, w, h);
    for (auto [text, out] : {std::pair{std::string("120"), &again}, std::pair{std::to_string(power), &other}}) {
      plat::Blit(Gfx.BackBuffer, x, y, w, h, Gfx.SavedScreen, x, y, plat::SRCCOPY);
      Battle.PopupText = text;
      ShowBattlerPopup(0, 1);
      *out = Area(x, y, w, h);
    }
  };
  for (int t = 100; t < 20000; t += 25) At(uint32_t(t), look);
  Game.CurrentSpell.SpellId = 1;
  Game.CurrentSpell.SpellLevel = 4096;
  LoadSpell();
  power = Game.Action.ActionPower + Game.Units[0].SlotMagic / 2;
  ASSERT_GT(power, 120);
  form->JAClick();
  form->WA0Click(0);
  EXPECT_EQ(Game.Units[0].SlotHP, Game.Units[0].SlotMaxHP);
  EXPECT_EQ(Game.Units[1].SlotHP, 1 + power) << "the one missing more gets the whole amount";
  ASSERT_FALSE(popup.empty()) << "looked while the amounts stood";
  EXPECT_EQ(popup, again) << "the leader's box reads 120";
  EXPECT_NE(popup, other);
  EXPECT_EQ(Game.Units[0].SlotMP, 5000 - 4096);
  EXPECT_TRUE(form->B4A.Visible()) << "the panel comes back";
}

// Three members: the second and the third clicked, the first takes the last
// place by itself and the order is done; with one member one click does it.
TEST_F(PartyScreenTest, BattleOrderPlacesTheLastMemberItself) {
  form->JDClick();
  form->WCClick();
  form->WA0Click(1);
  EXPECT_EQ(Panels.OrderDone, 0);
  form->WA0Click(2);
  EXPECT_EQ(Game.PartyOrder[0], 2);
  EXPECT_EQ(Game.PartyOrder[1], 0);
  EXPECT_EQ(Game.PartyOrder[2], 1);
  EXPECT_EQ(Panels.OrderDone, 1);
  EXPECT_EQ(PartyScreen.OrderPicking, 0);
  form->B4CClick();
  EXPECT_EQ(Panels.OrderDone, 0);
  EXPECT_EQ(Session.MenuResult, 3);

  Game.PartyLast = 0;
  Game.PartyOrder[0] = 4;
  form->JDClick();
  form->WCClick();
  form->WA0Click(0);
  EXPECT_EQ(Game.PartyOrder[0], 0);
  EXPECT_EQ(Panels.OrderDone, 1);
}

// From the camp menu: "魔法", a cast, "戻る" and the menu again.
TEST_F(PartyScreenTest, TheCampMenuHealsThroughThePanel) {
  KnowsHealing(0, 8);
  Game.Units[2].SlotHP = 50;
  ClickAt(100, form->JA);
  ClickAt(500, form->WA0);
  bool healed_and_back = false;
  At(2500, [&] { healed_and_back = form->B4A.Visible() && Game.Units[2].SlotHP > 50; });
  ClickAt(2600, form->B4C);
  ClickAt(3000, form->Command1);
  RunCampMenu();
  EXPECT_TRUE(healed_and_back);
  EXPECT_EQ(Session.InputMode, TInputMode::Field);
}

}  // namespace
