/*
 * Tests the tables BuildMagicShopTables fills for a buyer, and what the PL command does with the
 * shop panel's answer. The first tests put items that add one known spell into equipment or bag,
 * call the builder and read the per-spell arrays in Panels. The last two run a script with
 * MenuScreenPort.RunMagicShop replaced by a lambda that notes what the panel is given and plays
 * the player. Items are looked up by what they add, so no test relies on a fixed item id.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "data/scenario_vars.h"
#include "data/state.h"
#include "data/tables/items.h"
#include "data/text.h"
#include "engine/panels/panel_state.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/commands/magic_shop.h"
#include "scenario/ports.h"
#include "scenario/state.h"

namespace {

// The first item of the table whose only added spell is `spell` at `level`.
int ItemAddingOnly(int spell, int level) {
  for (const ItemRow& row : ItemRows()) {
    // Spell 0 marks an unused entry. Entries past the second are not looked at, so the list is
    // taken to be filled from the front.
    if (row.Spells[0].Spell == spell && row.Spells[0].Level == level && row.Spells[1].Spell == 0) return row.Id;
  }
  // This records a failure without ending the test, which goes on with the 0 returned below, the
  // value of an empty equipment slot.
  ADD_FAILURE() << "no item adds only spell " << spell << " at " << level;
  return 0;
}

// An item that adds no spell at all.
int PlainItem() {
  for (const ItemRow& row : ItemRows()) {
    if (row.Spells[0].Spell == 0) return row.Id;
  }
  return 0;
}

class MagicShopTest : public k3test::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // PartyLast is the index of the last member, so slots 0 and 1 form the party.
    Game.PartyLast = 1;
    Game.Units[0].SlotKind = 1;
    Game.Units[1].SlotKind = 1;
  }
  void TearDown() override {
    // The lambdas set by the tests refer to locals of the test body, which are gone by now.
    MenuScreenPort.RunMagicShop = nullptr;
    CommandTest::TearDown();
  }
  static std::array<int, 15> Offered() { return Panels.MagicShopLevel; }
};

TEST_F(MagicShopTest, AnItemsSpellIsOfferedLessWhatTheBuyerKnows) {
  Game.Units[1].SlotEquip1 = ItemAddingOnly(3, 4);
  Game.Units[0].SlotSpells[3] = 2;
  BuildMagicShopTables(0);
  std::array<int, 15> expected{};
  expected[3] = 4;
  EXPECT_EQ(Offered(), expected);
  // At 60 per level, level 4 costs 240 and the known level 2 takes off 120, which leaves 120 to
  // pay.
  EXPECT_EQ(Panels.MagicShopPriceUnit, 60);
  EXPECT_EQ(Panels.MagicShopDiscount[3], 120);
  EXPECT_EQ(Panels.MagicShopAux[3], 240 - 120);
  EXPECT_EQ(Panels.MagicShopAux[4], 0);
}

// Whoever holds them, the highest level among the items is the one offered.
TEST_F(MagicShopTest, TheHighestLevelAmongTheItemsIsOffered) {
  const int low = ItemAddingOnly(3, 32), high = ItemAddingOnly(3, 128);
  const std::pair<std::function<void()>, const char*> holders[] = {
      {[&] { Game.Units[0].SlotEquip1 = low, Game.Units[1].SlotEquip2 = high; }, "both equipped"},
      {[&] { Game.Units[0].SlotEquip2 = high, Game.Bag.BagItem[0] = low; }, "equipped and in the bag"},
      {[&] { Game.Bag.BagItem[0] = low, Game.Bag.BagItem[1] = high; }, "both in the bag"},
  };
  for (const auto& [hold, what] : holders) {
    SCOPED_TRACE(what);
    // Without this reset the level 128 item of an earlier case could supply the expected value by
    // itself.
    Game.Units[0].SlotEquip1 = Game.Units[0].SlotEquip2 = Game.Units[1].SlotEquip2 = 0;
    Game.Bag.BagItem.fill(0);
    hold();
    BuildMagicShopTables(0);
    EXPECT_EQ(Panels.MagicShopLevel[3], 128);
  }
}

// Party members take part by ReserveMode: with 1 only available characters
// count, wherever they stand; with another mode every slot does.
TEST_F(MagicShopTest, TheReserveModeChoosesWhoseEquipmentCounts) {
  const int party_item = ItemAddingOnly(3, 32), reserve_item = ItemAddingOnly(4, 16);
  Game.Units[1].SlotEquip1 = party_item;
  Game.Units[1].SlotRosterState = 1;
  Game.Units[25].SlotEquip2 = reserve_item;
  Game.Units[25].SlotRosterState = 2;
  // Slot 1 is in the party with roster state 1, slot 25 is outside it with state 2. Mode 0 finds
  // the first, mode 1 the second and mode 7 both.
  const std::pair<int, std::pair<int, int>> cases[] = {{0, {32, 0}}, {1, {0, 16}}, {7, {32, 16}}};
  for (const auto& [mode, levels] : cases) {
    SCOPED_TRACE(mode);
    Game.ReserveMode = mode;
    BuildMagicShopTables(0);
    EXPECT_EQ(Panels.MagicShopLevel[3], levels.first);
    EXPECT_EQ(Panels.MagicShopLevel[4], levels.second);
  }
}

TEST_F(MagicShopTest, TheBagIsLookedAtOnlyUpToItsFirstFreeEntry) {
  // Entries 0 to 9 end up taken and entry 10 stays free, so spells 4 and 5, behind that gap, must
  // not be offered.
  for (int i = 0; i < 10; ++i) Game.Bag.BagItem[size_t(i)] = PlainItem();
  Game.Bag.BagItem[9] = ItemAddingOnly(3, 4);
  Game.Bag.BagItem[11] = ItemAddingOnly(4, 16);
  Game.Bag.BagItem[kBagSize - 1] = ItemAddingOnly(5, 4);
  BuildMagicShopTables(0);
  std::array<int, 15> expected{};
  expected[3] = 4;
  EXPECT_EQ(Offered(), expected);
}

// PL hands the shop to the panel and acts on its answer: a purchase raises
// the buyer's spell, takes the price and words the thanks; backing out
// leaves everything and marks slot 173.
TEST_F(MagicShopTest, TheShopActsOnThePanelsAnswer) {
  struct Case {
    int answer;
    int spell_after, gold_after, backed_out;
  };
  // Going from level 4 to 16 costs 960 less 240, so 280 of the 1000 is left.
  const Case cases[] = {{1, 16, 1000 - (16 * 60 - 4 * 60), 0}, {3, 4, 1000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Fresh();
    Game.PartyLast = 1;
    Game.Units[1].SlotKind = 1;
    Game.Units[1].SlotName = "ミナ"_sj;
    Game.Units[1].SlotSpells[4] = 4;
    Game.Units[1].SlotEquip1 = ItemAddingOnly(4, 16);
    Game.Gold = 1000;
    // The 7 is neither expected result, so PL has to write the variable in both cases.
    Game.ScenarioVars[sv::SynthesisBackedOut] = 7;
    Scenario.ScenarioTestResult = 1;
    int shown_for = -1, offered = 0, mode = 0;
    // The choice travels back through Panels, ListRow as the spell and MagicShopPickLevel as the
    // level; the return value tells a purchase from backing out.
    MenuScreenPort.RunMagicShop = [&] {
      shown_for = Panels.SelectedMember;
      offered = Panels.MagicShopLevel[4];
      mode = Panels.ListMode;
      Panels.ListRow = 4;
      Panels.MagicShopPickLevel = 16;
      return c.answer;
    };
    k3test::ScriptFixture script("@2\nPL:A8;\n");
    Run(2);
    EXPECT_EQ(shown_for, 1);
    EXPECT_EQ(offered, 16);
    EXPECT_EQ(mode, 11);
    EXPECT_EQ(Game.Units[1].SlotSpells[4], c.spell_after);
    EXPECT_EQ(Game.Gold, c.gold_after);
    EXPECT_EQ(Game.ScenarioVars[sv::SynthesisBackedOut], c.backed_out);
    if (c.answer == 1) {
      EXPECT_EQ(Game.Units[1].SlotSpellsEffective[4], 16) << "the effective magic follows";
      EXPECT_EQ(Scenario.ItemTexts[0].rfind("ミナさん、"_sj, 0), 0u) << Scenario.ItemTexts[0];
      EXPECT_NE(Scenario.ItemTexts[0].find("１６お買い上げー！"_sj), std::string::npos) << Scenario.ItemTexts[0];
    } else {
      EXPECT_EQ(Scenario.ItemTexts[0], "");
    }
  }
}

TEST_F(MagicShopTest, ABuyerOutsideTheUnitSlotsIsAScriptError) {
  bool shown = false;
  MenuScreenPort.RunMagicShop = [&] {
    shown = true;
    return 3;
  };
  // PL takes the buyer's slot from this result, so 9999 has to be turned down before the panel
  // opens.
  Scenario.ScenarioTestResult = 9999;
  k3test::ScriptFixture script("@2\nPL:A8;\n");
  Run(2);
  EXPECT_FALSE(shown);
  EXPECT_EQ(hooks.messages.size(), 1u);
}

}  // namespace
