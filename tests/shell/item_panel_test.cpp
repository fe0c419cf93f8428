// The item panel in each of its uses: information, equip, synthesis, the
// script's item view, party organisation and the attack order.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/state.h"
#include "data/tables/equipment.h"
#include "data/tables/items.h"
#include "data/tables/synthesis.h"
#include "data/tables/tables_state.h"
#include "data/text.h"
#include "engine/panels/panel_state.h"
#include "engine/text/labels.h"
#include "engine/timing/timing_state.h"
#include "scenario/commands/party_items.h"
#include "scenario/field/camp_menu.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"
#include "shell/form_fixture.h"
#include "shell/menus/equipment_list.h"
#include "shell/menus/item_panel.h"
#include "shell/menus/item_panel_state.h"

namespace {

void PutInBag(std::initializer_list<std::pair<int, int>> items) {
  int i = 0;
  for (auto [item, plus] : items) {
    Game.Bag.BagItem[size_t(i)] = item;
    Game.Bag.BagItemPlus[size_t(i++)] = plus;
  }
}

std::vector<std::pair<int, int>> Bag() {
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < kBagSize && Game.Bag.BagItem[size_t(i)] != 0; ++i)
    out.push_back({Game.Bag.BagItem[size_t(i)], Game.Bag.BagItemPlus[size_t(i)]});
  return out;
}

class ItemPanelTest : public k3test::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Game.PartyLast = 0;
    Place(0, 2);
  }
  void Choose(int row) {
    form->B8T.SetItemIndex(row);
    form->B8T.Click();
  }
};

// The empty bag: an empty list, no confirm button, and "戻る" brings the camp menu again.
TEST_F(ItemPanelTest, InformationWithAnEmptyBag) {
  int rows = -1;
  bool confirm_shown = true;
  ClickAt(100, form->BDQ);
  At(400, [&] {
    rows = form->B8T.Count();
    confirm_shown = form->B9P.Visible();
  });
  ClickAt(500, form->B9Q);
  bool menu_again = false;
  At(900, [&] { menu_again = form->B3V.Visible() && !form->B9N.Visible(); });
  ClickAt(1000, form->Command1);
  RunCampMenu();
  EXPECT_EQ(rows, 0);
  EXPECT_FALSE(confirm_shown);
  EXPECT_TRUE(menu_again);
  EXPECT_EQ(form->B9N.Width(), 593) << "the plain width is back";
}

TEST_F(ItemPanelTest, InformationListsTheBagWithPlusLevels) {
  PutInBag({{3, 0}, {7, 2}});
  ShowItemInformation();
  ASSERT_EQ(form->B8T.Count(), 2);
  LoadItem(7);
  EXPECT_EQ(form->B8T.Item(1), Game.CurrentItem.Name + "+2");
  EXPECT_EQ(form->B8T.ItemIndex(), 0) << "the first line is chosen";
  form->B9PClick();
  EXPECT_EQ(Session.MenuResult, 3) << "confirm acts as back here";
}

// Confirming with nothing chosen does nothing; confirming swaps the slot's
// item into the packed bag and the chosen one into the slot.
TEST_F(ItemPanelTest, EquipSwapsTheSlotWithTheBagEntry) {
  Game.Units[0].SlotEquip2 = 3;
  Game.Units[0].SlotEquip2Plus = 1;
  PutInBag({{5, 2}, {7, 0}});
  Panels.SelectedMember = 0;
  Panels.ListMode = kListEquip;  // as the camp menu leaves it
  OpenEquipList(1);
  form->B8T.SetItemIndex(-1);
  form->B9PClick();
  EXPECT_TRUE(form->B9N.Visible());
  EXPECT_EQ(Bag(), (std::vector<std::pair<int, int>>{{5, 2}, {7, 0}}));
  Choose(1);
  form->B9PClick();
  EXPECT_EQ(Game.Units[0].SlotEquip2, 7);
  EXPECT_EQ(Game.Units[0].SlotEquip2Plus, 0);
  EXPECT_EQ(Bag(), (std::vector<std::pair<int, int>>{{5, 2}, {3, 1}}));
  EXPECT_FALSE(form->B9N.Visible());
}

// The script's view of worn items: confirm stores the row, back cancels.
TEST_F(ItemPanelTest, ItemViewConfirmsTheRowOrCancels) {
  Place(21, 6).SlotName = "ラティス  "_sj;
  Panels.ListMode = kListItemView;
  Panels.ListItemId[0] = 3;
  Panels.ListItemId[1] = 7;
  Panels.ListItemHolder[1] = 21;
  form->B8T.SetItems({"a", "b"});
  Choose(1);
  EXPECT_EQ(k3test::MessageBarLine(), "ラティスの装備です。");
  form->B9PClick();
  EXPECT_EQ(Panels.ChosenListRow, 1);
  EXPECT_EQ(Session.MenuResult, 1);
  Session.MenuResult = 0;
  form->B9QClick();
  EXPECT_EQ(Session.MenuResult, 999);
}

// The take-back from the reserve on the real panel: the worn items listed
// with their plus levels, the first row's holder on the message bar, and the
// row clicked comes back into the bag.
TEST_F(ItemPanelTest, TheTakeBackListsTheReservesWornItemsAndTakesTheOneChosen) {
  Place(21, 6).SlotName = "ラティス  "_sj;
  Game.Units[21].SlotEquip1 = 3;
  Game.Units[21].SlotEquip1Plus = 2;
  Place(24, 12).SlotEquip2 = 7;
  std::vector<std::string> rows;
  std::string bar;
  int width = 0;
  At(300, [&] {
    for (int r = 0; r < form->B8T.Count(); ++r) rows.push_back(ToUtf8(form->B8T.Item(r)));
    bar = k3test::MessageBarLine();
    width = form->B9N.Width();
    Choose(1);
  });
  ClickAt(350, form->B9P);
  const std::string line;
  int pos = 0;
  ScriptArgs args(line, pos);
  cmd::TakeBackEquipment(args);
  LoadItem(3);
  const std::string first = ToUtf8(Game.CurrentItem.Name);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], first + "+2");
  EXPECT_EQ(bar, "ラティスの装備です。");
  EXPECT_EQ(width, 353);
  EXPECT_EQ(Game.Units[24].SlotEquip2, 0);
  EXPECT_EQ(Game.Units[21].SlotEquip1, 3);
  EXPECT_EQ(Bag(), (std::vector<std::pair<int, int>>{{7, 0}}));
  EXPECT_EQ(Game.ScenarioVars[sv::SynthesisBackedOut], 0);
  EXPECT_FALSE(form->B9N.Visible());
  EXPECT_EQ(k3test::MessageBarLine(), "");
  EXPECT_EQ(Session.InputMode, TInputMode::Menu) << "the input mode of before";
}

class SynthesisTest : public ItemPanelTest {
 protected:
  void SetUp() override {
    ItemPanelTest::SetUp();
    recipe = SynthesisRecipes()[0];
    PutInBag({{recipe.First, 1}, {3, 0}, {recipe.Second, 3}});
  }
  static void Synthesize() {
    const std::string line;
    int pos = 0;
    ScriptArgs args(line, pos);
    cmd::SynthesizeWithPlayer(args);
  }
  SynthesisRecipe recipe;
};

// The first pick, then in the second step the plate under "合成結果" shows
// what the two would make before anything is confirmed.
TEST_F(SynthesisTest, TwoPicksFromTheBagMakeTheResult) {
  std::vector<uint32_t> plate, expected;
  std::vector<std::pair<int, int>> bag_while_previewing;
  At(300, [&] { Choose(0); });
  ClickAt(350, form->B9P);
  At(2500, [&] {
    Choose(1);  // the recipe's second ingredient moved up one after the first left
    bag_while_previewing = Bag();
    const plat::ctl::Label& p = form->BDP2;
    plate = Area(p.Left(), p.Top(), p.Width(), p.Height());
    LoadItem(recipe.Result);
    AddEquipBonus(Tables.SynthResultPlus);
    RenderCaptionBox(form->BDP2, Game.CurrentItem.Name);
    expected = Area(p.Left(), p.Top(), p.Width(), p.Height());
  });
  ClickAt(2550, form->B9P);
  Synthesize();
  ASSERT_EQ(bag_while_previewing.size(), 2u) << "the first ingredient left the bag, the second not yet";
  EXPECT_EQ(plate, expected) << "the result's plate was drawn before confirming";
  const auto bag = Bag();
  ASSERT_EQ(bag.size(), 2u);
  EXPECT_EQ(bag[1].first, recipe.Result);
  EXPECT_EQ(Game.ScenarioVars[sv::SynthesisBackedOut], 0);
  EXPECT_FALSE(form->B9N.Visible());
  EXPECT_EQ(form->B9N.Width(), 593) << "the panel's own layout is back";
}

TEST_F(SynthesisTest, BackingOutOfTheSecondPickGivesTheFirstBack) {
  At(300, [&] { Choose(0); });
  ClickAt(350, form->B9P);
  bool second_pick = false;
  At(2400, [&] { second_pick = form->B9N.Visible() && Panels.SynthStep == 2; });
  ClickAt(2500, form->B9Q);
  Synthesize();
  EXPECT_TRUE(second_pick);
  auto bag = Bag();
  std::sort(bag.begin(), bag.end());
  std::vector<std::pair<int, int>> before{{recipe.First, 1}, {3, 0}, {recipe.Second, 3}};
  std::sort(before.begin(), before.end());
  EXPECT_EQ(bag, before);
  EXPECT_EQ(Game.ScenarioVars[sv::SynthesisBackedOut], 1);
}

class OrganiseTest : public ItemPanelTest {
 protected:
  // Leader kind 2; members kinds 3 and 6 (homes 20 and 21), hurt; in the
  // reserve kinds 12 (home 24) and 26 (home 30).
  void SetUp() override {
    ItemPanelTest::SetUp();
    Game.PartyLast = 2;
    Place(1, 3).SlotHP = 5;
    Place(2, 6).SlotMP = 1;
    for (auto [slot, kind] : {std::pair{24, 12}, std::pair{30, 26}}) Place(slot, kind);
    for (int s : {1, 2, 24, 30}) Game.Units[size_t(s)].SlotRosterState = 2;
  }
  // Where each kind stands now (slot by kind, -1 twice).
  static std::map<int, int> Where() {
    std::map<int, int> at;
    for (int s = 0; s < kUnitSlotCount; ++s) {
      const int kind = Game.Units[size_t(s)].SlotKind;
      if (kind == 0) continue;
      at[kind] = at.count(kind) ? -1 : s;
    }
    return at;
  }
  int RowOf(int kind) {
    for (int r = 0; r < form->B8T.Count(); ++r) {
      if (Game.Units[size_t(Timing.WorkTable[size_t(r)])].SlotKind == kind) return r;
    }
    return -1;
  }
  void Pick(int kind) {
    const int row = RowOf(kind);
    ASSERT_GE(row, 0) << kind << " is listed";
    Choose(row);
    form->B9PClick();
  }
};

// Two slots filled with the reserve, then "キャンセル": the remembered party
// is back with full HP and MP, and everyone else where he was.
TEST_F(OrganiseTest, AbandonedAfterTwoSlotsBringsTheRememberedPartyBack) {
  form->A4KClick();
  EXPECT_EQ(form->B8T.Count(), 4) << "the members wait in the reserve with the others";
  EXPECT_EQ(k3test::MessageBarLine(), "加えるメンバーを選んで下さい。");
  Pick(12);
  Pick(26);
  EXPECT_EQ(Game.Units[1].SlotKind, 12);
  EXPECT_EQ(Game.Units[2].SlotKind, 26);
  form->B9QClick();
  const std::map<int, int> expect{{2, 0}, {3, 1}, {6, 2}, {12, 24}, {26, 30}};
  EXPECT_EQ(Where(), expect);
  EXPECT_EQ(Game.PartyLast, 2);
  EXPECT_EQ(Game.Units[1].SlotHP, Game.Units[1].SlotMaxHP);
  EXPECT_EQ(Game.Units[2].SlotMP, Game.Units[2].SlotMaxMP);
  EXPECT_EQ(Session.MenuResult, 3);
  EXPECT_EQ(Panels.ListMode, kListEquip);
}

// A kind without a home slot (27) and two kinds sharing one (9 and 54) go
// back into the reserve without overwriting the leader or each other.
TEST_F(OrganiseTest, MembersWithoutAHomeOrSharingOneAreKept) {
  Game.PartyLast = 3;
  Place(1, 27);
  Place(2, 9);
  Place(3, 54);
  for (int s = 1; s <= 3; ++s) Game.Units[size_t(s)].SlotRosterState = 2;
  form->A4KClick();
  auto at = Where();
  EXPECT_EQ(at[2], 0) << "the leader stays";
  for (int kind : {27, 9, 54}) EXPECT_GE(at[kind], 20) << kind << " waits in the reserve, once";
  Pick(54);
  EXPECT_EQ(Game.Units[1].SlotKind, 54) << "the chosen row's character, wherever he waited";
  form->B9QClick();
  at = Where();
  EXPECT_EQ(at[27], 1);
  EXPECT_EQ(at[9], 2);
  EXPECT_EQ(at[54], 3);
  EXPECT_EQ(Game.PartyLast, 3);
}

// Picking the last one available ends the organisation with the party as it stands.
TEST_F(OrganiseTest, TheLastAvailablePickCompletesTheParty) {
  form->A4KClick();
  for (int kind : {26, 12, 6, 3}) Pick(kind);
  EXPECT_EQ(Session.MenuResult, 1);
  EXPECT_EQ(Game.PartyLast, 4);
  for (int i = 0; i <= 4; ++i)
    EXPECT_EQ(Game.ScenarioVars[size_t(sv::RememberedParty + i)], Game.Units[size_t(i)].SlotKind);
}

TEST_F(OrganiseTest, AShortReserveCompletesThePartyEarly) {
  Game.Units[24].SlotRosterState = 1;  // 12 waits, but may not join
  form->A4KClick();
  for (int kind : {26, 6, 3}) Pick(kind);
  EXPECT_EQ(Session.MenuResult, 1);
  EXPECT_EQ(Game.PartyLast, 3);
  EXPECT_EQ(Game.ScenarioVars[size_t(sv::RememberedParty + 4)], 0);
  EXPECT_EQ(Game.Units[24].SlotKind, 12);
}

// The boss battle's attack order: the member card shows the row's
// character; the last available one fills his slot and ends the list.
TEST_F(OrganiseTest, AttackOrderEndsWithTheLastReserve) {
  Battle.InBattle = 1;
  Battle.RetryCount = 2;
  Panels.ListMode = kListAttackOrder;
  Panels.OrganiseSlot = 0;
  for (int s = 0; s <= 2; ++s) Game.Units[size_t(s)] = TUnitSlot{};
  Game.PartyLast = 4;
  ShowMemberSelectList();
  EXPECT_EQ(k3test::MessageBarLine(), "第２次攻撃メンバーを選んで下さい。");
  ASSERT_EQ(form->B8T.Count(), 2);
  Choose(1);
  EXPECT_EQ(Panels.SelectedMember, 30) << "the card is the row's member";
  form->B9PClick();
  EXPECT_EQ(Game.Units[0].SlotKind, 26);
  EXPECT_EQ(Session.MenuResult, 0) << "one is left: the list comes again";
  EXPECT_TRUE(form->B9N.Visible());
  form->B9QClick();
  EXPECT_EQ(Panels.OrganiseSlot, 0) << "one step back";
  EXPECT_EQ(Game.Units[30].SlotKind, 26);
  Pick(12);
  Pick(26);
  EXPECT_EQ(Session.MenuResult, 1);
  EXPECT_EQ(Panels.OrganiseSlot, 2);
  EXPECT_EQ(Game.Units[1].SlotKind, 26);
}

}  // namespace
