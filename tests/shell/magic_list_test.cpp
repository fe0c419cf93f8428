// The magic list and the magic shop's screen on the real form.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/ports.h"
#include "battle/state.h"
#include "data/scenario_vars.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/panels/panel_fixture.h"
#include "engine/panels/panel_state.h"
#include "engine/text/text_state.h"
#include "engine/timing/frame_clock.h"
#include "scenario/ports.h"
#include "shell/idle_navigation.h"
#include "shell/menus/magic_list.h"
#include "shell/menus/magic_ports.h"
#include "support/player.h"

namespace {

TEST(MagicLevels, StepDownHalvesPowersOfTwoAndReturnsToTheTopBelowTwo) {
  struct Case {
    int level, top, next;
  };
  const Case cases[] = {{8, 8, 4},         {4, 8, 2},          {2, 8, 1},    {1, 8, 8},
                        {0, 16, 16},       {65536, 65536, 32768}, {131072, 131072, 131072},
                        {5, 5, 5},         {6, 8, 6},          {-4, 8, 8}};
  for (const Case& c : cases) EXPECT_EQ(StepDownLevel(c.level, c.top), c.next) << c.level << " of " << c.top;
}

TEST(MagicLevels, AListLineEndsItsLevelInTheSeventhColumnAfterTheName) {
  EXPECT_EQ(MagicListLine("ABC", 8), "ABC      8");
  EXPECT_EQ(MagicListLine("ABC", 4096), "ABC   4096");
  EXPECT_EQ(MagicListLine("ABC", 0), "No DATA");
}

class MagicListTest : public k3test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Form1 = form.get();
    Session.InputMode = TInputMode::Menu;
    Game.PartyLast = 2;
    for (int s = 0; s <= 2; ++s) Game.Units[size_t(s)].SlotKind = 1;
  }
  void TearDown() override {
    Form1 = nullptr;
    PanelTest::TearDown();
  }
  // The list for a party member about to cast in battle.
  void CastFor(int slot) {
    Panels.SelectedMember = slot;
    Game.ActingSlot = slot;
    Panels.ListMode = 0;
    ShowMagicList();
  }
  std::string Message() const { return Texts.MessageLineText; }
};

// The level cycles 8, 4, 2, 1, 8 and the MP cost follows it: the list refuses
// the levels the member's MP does not cover and takes the first that it does.
TEST_F(MagicListTest, AKnownLevelEightStepsDownToOneAndBackWithItsCost) {
  Game.Units[1].SlotSpellsEffective[3] = 8;
  Game.Units[1].SlotMP = 2;
  CastFor(1);
  form->P2.SetItemIndex(2);
  form->P2.Click();
  std::vector<int> levels{Panels.MagicShopPickLevel};
  for (int i = 0; i < 4; ++i) {
    StepDownMagicLevel();
    levels.push_back(Panels.MagicShopPickLevel);
  }
  EXPECT_EQ(levels, (std::vector<int>{8, 4, 2, 1, 8}));

  MagicListAction();
  EXPECT_EQ(Message(), "MPが足りません。"_sj);
  EXPECT_TRUE(form->B3X.Visible()) << "the list stays for another choice";
  EXPECT_EQ(Session.MenuResult, 0);
  StepDownMagicLevel();
  StepDownMagicLevel();
  MagicListAction();
  EXPECT_EQ(Session.MenuResult, 1);
  EXPECT_FALSE(form->B3X.Visible());
  EXPECT_EQ(Battle.BattleParam[1], 3);
  EXPECT_EQ(Panels.MemberSpellLevel[1], 2);
  EXPECT_EQ(Game.ScenarioVars[sv::LastMagicRow + 1], 2);
}

// With the option on, each party member's list opens on the row that member
// cast last; without it, on the first row. A reserve character has no
// remembered row: its list opens on the first row and casting writes none.
TEST_F(MagicListTest, TheRememberedRowBelongsToPartyMembersAlone) {
  for (int id : {1, 6}) {
    Game.Units[2].SlotSpellsEffective[size_t(id)] = 4;
    Game.Units[30].SlotSpellsEffective[size_t(id)] = 4;
  }
  Game.Units[30].SlotMP = 99;
  Game.ScenarioVars[sv::LastMagicRow + 2] = 5;
  struct Case {
    int option, slot, row;
  };
  const Case cases[] = {{1, 2, 5}, {0, 2, 0}, {1, 30, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.option) + " slot " + std::to_string(c.slot));
    Game.ScenarioVars[sv::OptRememberMagic] = c.option;
    CastFor(c.slot);
    EXPECT_EQ(form->P2.ItemIndex(), c.row);
    EXPECT_EQ(Panels.MagicShopPickLevel, c.row == 5 || c.row == 0 ? 4 : 0);
    MagicListBack();
    EXPECT_EQ(Session.MenuResult, 3);
  }
  const auto vars = Game.ScenarioVars;
  CastFor(30);
  form->P2.SetItemIndex(5);
  form->P2.Click();
  MagicListAction();
  EXPECT_EQ(Session.MenuResult, 1);
  EXPECT_EQ(Game.ScenarioVars, vars);
}

// The enhance list never asks for MP, shows the member's spells without its
// back button, and gives the back button back afterwards.
TEST_F(MagicListTest, TheEnhanceListChoosesWithoutMP) {
  Game.Units[3].SlotSpellsEffective[9] = 16;
  Game.Units[3].SlotMP = 0;
  bool back_hidden = false;
  backend().ScheduleAction(start_time_ + 300, [&] {
    back_hidden = !form->P5.Visible() && form->B3X.Visible();
    form->P2.SetItemIndex(8);
    form->P2.Click();
    EXPECT_EQ(Message(), Game.CurrentSpell.SpellText);
  });
  ClickAt(500, form->P4);
  EXPECT_EQ(PickSpellToRaiseFromList(3), 9);
  EXPECT_TRUE(back_hidden);
  EXPECT_TRUE(form->P5.Visible());
  EXPECT_EQ(Panels.ListMode, kEnhanceMode);
}

// Installed, the lists answer the battle and the keys: the spell's level
// steps down, and the party screen's healing levels still reach their owner.
TEST_F(MagicListTest, ThePortsReachTheListsAndPassTheHealingLevelsOn) {
  std::vector<int> healing;
  NavScreens.StepDownCastLevel = [&](int mode) { healing.push_back(mode); };
  InstallMagicListPorts();
  Game.Units[0].SlotSpellsEffective[3] = 8;
  Panels.SelectedMember = 0;
  Game.ActingSlot = 0;
  Panels.ListMode = kEnhanceMode;  // left behind by the script's enhance list
  battle_ports::ShowMagicList();
  ASSERT_TRUE(form->B3X.Visible());
  EXPECT_EQ(Panels.ListMode, 0);
  form->P2.SetItemIndex(2);
  form->P2.Click();
  NavScreens.StepDownCastLevel(2);
  EXPECT_EQ(Panels.MagicShopPickLevel, 4);
  NavScreens.StepDownCastLevel(1);
  EXPECT_EQ(Panels.MagicShopPickLevel, 4);
  EXPECT_EQ(healing, std::vector<int>{1});
  MagicListBack();

  Game.SummonList[0] = 1;
  Game.Units[0].SlotKind = 2;
  battle_ports::ShowSummonList();
  EXPECT_EQ(form->B3X.Height(), 341);
  EXPECT_EQ(form->P2.Count(), 1);
  MagicListBack();

  // The screen view brings each list back as it was opened.
  EXPECT_TRUE(ReopenMagicList());
  EXPECT_EQ(form->B3X.Height(), 241);
  EXPECT_EQ(form->P2.Count(), 14);
  EXPECT_TRUE(ReopenSummonList());
  EXPECT_EQ(form->B3X.Height(), 341);
  EXPECT_EQ(form->P2.Count(), 1);
}

TEST(MagicShopPrices, TheDiscountComesOffTheListPriceButNeverBelowZero) {
  Panels.MagicShopPriceUnit = 60;
  Panels.MagicShopDiscount[5] = 240;
  const std::pair<int, int> cases[] = {{16, 720}, {8, 240}, {4, 0}, {2, 0}, {1, 0}};
  for (const auto& [level, price] : cases) EXPECT_EQ(MagicShopPrice(5, level), price) << level;
  ResetPanelState();
}

// Offered level 16 to a buyer who knows level 4 (240 G of discount): the
// player steps the level down and presses "覚える". A known level is refused
// before the money is looked at, a price above the money is refused, and a
// purchase posts the spell and the level for the shop command.
TEST_F(MagicListTest, TheShopRefusesKnownLevelsAndMissingMoney) {
  struct Case {
    int gold, steps;
    const char* refusal;  // nullptr: bought
    int level;
  };
  const Case cases[] = {{0, 3, "その魔法は習得済みです。", 2},  {100000, 2, "その魔法は習得済みです。", 4},
                        {719, 0, "お金が足りません。", 16},     {720, 0, nullptr, 16},
                        {240, 1, nullptr, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gold) + " G, " + std::to_string(c.steps) + " steps");
    Game.Gold = c.gold;
    Game.Units[0].SlotSpells[5] = 4;
    Panels.SelectedMember = 0;
    Panels.MagicShopPriceUnit = 60;
    Panels.MagicShopLevel.fill(0);
    Panels.MagicShopLevel[5] = 16;
    Panels.MagicShopDiscount[5] = 240;
    std::string said;
    bool still_open = false;
    const uint32_t now = backend().Now();
    backend().ScheduleAction(now + 300, [&] {
      form->P2.SetItemIndex(4);
      form->P2.Click();
      for (int i = 0; i < c.steps; ++i) StepDownMagicLevel();
    });
    backend().ScheduleAction(now + 1200, [&] { k3test::ClickControl(backend(), form->P4); });
    backend().ScheduleAction(now + 1600, [&] {
      said = Texts.MessageLineText;
      still_open = form->B3X.Visible();
      if (still_open) k3test::ClickControl(backend(), form->P5);
    });
    const int result = RunMagicShopPanel();
    while (plat::MsDiff(backend().Now(), now) < 1700) WaitMs(50);  // the look happens in every case
    EXPECT_EQ(Panels.MagicShopPickLevel, c.level);
    if (c.refusal) {
      EXPECT_EQ(said, ToGameText(c.refusal));
      EXPECT_TRUE(still_open);
      EXPECT_EQ(result, 3);
    } else {
      EXPECT_FALSE(still_open) << said;
      EXPECT_EQ(result, 1);
      EXPECT_EQ(Panels.ListRow, 5);
    }
    EXPECT_EQ(Game.Gold, c.gold) << "the panel takes no money: the shop command does";
  }
}

}  // namespace
