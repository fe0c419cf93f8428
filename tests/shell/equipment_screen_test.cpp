// The equipment screen on the real form: taking items off, changing them
// through the bag, and the story's bar on both.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/state.h"
#include "data/text.h"
#include "engine/panels/panel_fixture.h"
#include "engine/text/text_state.h"
#include "scenario/field/camp_menu.h"
#include "shell/menus/equipment_screen.h"

namespace {

constexpr int kSword = 1, kShield = 2, kRing = 3;

class EquipmentTest : public k3test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Form1 = form.get();
    Session.InputMode = TInputMode::Menu;
    Game.PartyLast = 1;
    for (int m = 0; m < 2; ++m) {
      Game.Units[size_t(m)].SlotKind = m + 1;
      Game.Units[size_t(m)].SlotLevel = 1;
    }
    TUnitSlot& u = Game.Units[0];
    u.SlotEquip1 = kSword;
    u.SlotEquip1Plus = 2;
    u.SlotEquip2 = kShield;
  }
  void TearDown() override {
    Form1 = nullptr;
    PanelTest::TearDown();
  }
  void FillBag() {
    Game.Bag.BagItem.fill(kRing);
    Game.Bag.BagItemPlus.fill(0);
  }
  int BagCount(int item) const { return int(std::ranges::count(Game.Bag.BagItem, item)); }
};

// An item taken off lands in the first free bag entry with its plus level; an
// empty slot adds nothing; a full bag keeps the item on the member.
TEST_F(EquipmentTest, TakingOffGoesIntoTheBagOrStaysOn) {
  Game.Bag.BagItem[0] = kRing;
  EXPECT_TRUE(TakeOffEquipment(0, 0));
  EXPECT_EQ(Game.Units[0].SlotEquip1, 0);
  EXPECT_EQ(Game.Units[0].SlotEquip1Plus, 0);
  EXPECT_EQ(Game.Bag.BagItem[1], kSword);
  EXPECT_EQ(Game.Bag.BagItemPlus[1], 2);

  EXPECT_TRUE(TakeOffEquipment(0, 0)) << "the slot is empty now";
  EXPECT_EQ(Game.Bag.BagItem[2], 0) << "an empty slot puts nothing into the bag";

  FillBag();
  EXPECT_FALSE(TakeOffEquipment(0, 1));
  EXPECT_EQ(Game.Units[0].SlotEquip2, kShield) << "a full bag has no room: the item stays worn";
  EXPECT_EQ(BagCount(kShield), 0);
}

TEST_F(EquipmentTest, TakeOffWithAFullBagSaysSoAndKeepsTheItem) {
  FillBag();
  ClickAt(100, form->B8L);
  ClickAt(500, form->B9U0);
  std::string said;
  backend().ScheduleAction(start_time_ + 800, [&] { said = Texts.MessageLineText; });
  ClickAt(900, form->B8U);
  ClickAt(1300, form->Command1);
  RunCampMenu();
  EXPECT_EQ(Game.Units[0].SlotEquip1, kSword);
  EXPECT_EQ(Game.Units[0].SlotEquip1Plus, 2);
  EXPECT_EQ(said, "持ち物がいっぱいなので外せません。"_sj);
}

// "変更" opens the bag list; "装備する" puts the first bag item on and the old
// one into its entry, and the equipment screen comes back.
TEST_F(EquipmentTest, ChangeSwapsTheSlotWithTheChosenBagEntry) {
  Game.Bag.BagItem[0] = kRing;
  Game.Bag.BagItemPlus[0] = 3;
  bool list_up = false, screen_again = false;
  ClickAt(100, form->B8L);
  ClickAt(500, form->B8S1);
  backend().ScheduleAction(start_time_ + 900, [&] {
    list_up = form->B9N.Visible() && !form->B8M.Visible() && form->B8T.Count() == 1 && form->B8T.ItemIndex() == 0;
  });
  ClickAt(1000, form->B9P);
  backend().ScheduleAction(start_time_ + 1400, [&] { screen_again = form->B8M.Visible() && !form->B9N.Visible(); });
  ClickAt(1500, form->B8U);
  ClickAt(1900, form->Command1);
  RunCampMenu();
  EXPECT_TRUE(list_up);
  EXPECT_TRUE(screen_again);
  EXPECT_EQ(Game.Units[0].SlotEquip2, kRing);
  EXPECT_EQ(Game.Units[0].SlotEquip2Plus, 3);
  EXPECT_EQ(Game.Bag.BagItem[0], kShield);
  EXPECT_EQ(Game.Bag.BagItemPlus[0], 0);
  EXPECT_EQ(Session.InputMode, TInputMode::Field);
}

// Where the story bars changes, both buttons only say so; the tabs still
// switch members and "戻る" still leaves.
TEST_F(EquipmentTest, ABarredChangeOnlySaysSo) {
  Game.ScenarioVars[sv::EquipChangeBarred] = 1;
  Game.Bag.BagItem[0] = kRing;
  std::string after_change, after_take_off;
  int member_after_tab = -1;
  ClickAt(100, form->B8L);
  ClickAt(500, form->B8S0);
  backend().ScheduleAction(start_time_ + 800, [&] {
    after_change = form->B9N.Visible() ? "list opened" : Texts.MessageLineText;
  });
  ClickAt(900, form->B9U0);
  backend().ScheduleAction(start_time_ + 1200, [&] { after_take_off = Texts.MessageLineText; });
  ClickAt(1300, form->B8N1);
  backend().ScheduleAction(start_time_ + 1700, [&] { member_after_tab = Panels.SelectedMember; });
  ClickAt(1800, form->B8U);
  ClickAt(2200, form->Command1);
  RunCampMenu();
  EXPECT_EQ(after_change, "ここでは装備の変更が出来ません。"_sj);
  EXPECT_EQ(after_take_off, "ここでは装備の変更が出来ません。"_sj);
  EXPECT_EQ(member_after_tab, 1);
  EXPECT_EQ(Game.Units[0].SlotEquip1, kSword);
  EXPECT_EQ(Game.Bag.BagItem[0], kRing);
  EXPECT_EQ(Game.Bag.BagItem[1], 0);
  EXPECT_EQ(Session.InputMode, TInputMode::Field);
}

}  // namespace
