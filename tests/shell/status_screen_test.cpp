// The status screen on the real form.
#include <gtest/gtest.h>

#include "data/state.h"
#include "data/text.h"
#include "engine/panels/panel_fixture.h"
#include "engine/timing/frame_clock.h"
#include "scenario/field/camp_menu.h"
#include "shell/menus/status_screen.h"

namespace {

TEST(StatusScreen, TheExperienceTheNextLevelNeeds) {
  const std::pair<int, const char*> cases[] = {
      {1, "必要経験値‥50"}, {10, "必要経験値‥2750"}, {499, "必要経験値‥6237500"}, {500, "マスターレベル"}};
  for (const auto& [level, line] : cases) EXPECT_EQ(NextLevelLine(level), ToGameText(line)) << level;
}

class StatusStepTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetDataState(); }
  void TearDown() override { ResetDataState(); }
};

TEST_F(StatusStepTest, ThePartyWrapsBothWaysAndOneMemberStaysHimself) {
  Game.PartyLast = 0;
  EXPECT_EQ(StepStatusSlot(0, +1), 0);
  EXPECT_EQ(StepStatusSlot(0, -1), 0);
  Game.PartyLast = 3;
  EXPECT_EQ(StepStatusSlot(3, +1), 0);
  EXPECT_EQ(StepStatusSlot(0, -1), 3);
  EXPECT_EQ(StepStatusSlot(1, +1), 2);
}

// In the reserve mode only available characters are shown; the walk goes
// round the unit slots and never past the last one.
TEST_F(StatusStepTest, TheReserveWalkVisitsOnlyAvailableCharacters) {
  Game.ReserveMode = 1;
  EXPECT_EQ(StepStatusSlot(7, +1), 7) << "nobody available: the selection stays";
  Game.Units[3].SlotRosterState = 2;
  Game.Units[kUnitSlotCount - 1].SlotRosterState = 2;
  Game.Units[20].SlotRosterState = 1;
  EXPECT_EQ(StepStatusSlot(3, +1), kUnitSlotCount - 1);
  EXPECT_EQ(StepStatusSlot(kUnitSlotCount - 1, +1), 3) << "round past the last slot to the first";
  EXPECT_EQ(StepStatusSlot(3, -1), kUnitSlotCount - 1);
  EXPECT_EQ(StepStatusSlot(kUnitSlotCount - 1, -1), 3);
}

class StatusScreenTest : public k3test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Form1 = form.get();
    Session.InputMode = TInputMode::Menu;
    Game.PartyLast = 0;
    Game.Units[0].SlotKind = 1;
    Game.Units[0].SlotLevel = 1;
  }
  void TearDown() override {
    Form1 = nullptr;
    PanelTest::TearDown();
  }
};

TEST_F(StatusScreenTest, StrengthShowsTheStatusAndBackBringsTheMenuAgain) {
  bool status_up = false, menu_again = false;
  ClickAt(100, form->JC);
  backend().ScheduleAction(start_time_ + 400, [&] { status_up = form->B3Z.Visible() && !form->B3V.Visible(); });
  ClickAt(450, form->Command5);  // one member: the same one again
  backend().ScheduleAction(start_time_ + 700, [&] { status_up = status_up && Game.ActingSlot == 0; });
  ClickAt(750, form->Command9);
  backend().ScheduleAction(start_time_ + 1100, [&] { menu_again = form->B3V.Visible() && !form->B3Z.Visible(); });
  ClickAt(1150, form->Command1);
  RunCampMenu();
  EXPECT_TRUE(status_up);
  EXPECT_TRUE(menu_again);
  EXPECT_EQ(Session.InputMode, TInputMode::Field);
}

// A kind with no portrait leaves the portrait's place to the strip (the
// screen kept only in its blue), never to whatever picture the work bitmap
// held before.
TEST_F(StatusScreenTest, AMissingPortraitDrawsNothing) {
  Game.Units[0].SlotKind = 998;
  int stale = 0, looked = 0;
  backend().ScheduleAction(start_time_ + 200, [&] {
    for (int y = 12; y < 95; ++y) {
      for (int x = 250; x < 380; ++x) stale += (Gfx.BackBuffer.Row(y)[x] & 0xFFFF00u) != 0;  // red or green
    }
    looked = form->B3Z.Visible();
  });
  ClickAt(300, form->Command9);
  form->JCClick();
  WaitMenuResult();
  EXPECT_TRUE(looked) << "the screen was up when looked at";
  EXPECT_EQ(stale, 0);
}

}  // namespace
