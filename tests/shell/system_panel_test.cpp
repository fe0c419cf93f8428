// The system options panel on the real form: each check box writes its own
// slot, the walk-wait bar follows its box, and the options travel with a save.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "data/saves/save_file.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/panels/panel_fixture.h"
#include "platform/game_dir.h"
#include "platform/temp_dir.h"
#include "scenario/field/camp_menu.h"
#include "shell/menus/system_panel.h"

namespace {

class SystemPanelTest : public k3test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Form1 = form.get();
    old_game_dir_ = plat::GameDir();
    plat::SetGameDir(dir_.path());
    Session.InputMode = TInputMode::Menu;
    Game.PartyLast = 0;
    Game.Units[0].SlotKind = 1;
    Game.ScenarioVars[sv::OptMouseToTarget] = 1;
    Game.ScenarioVars[sv::OptRememberMagic] = 1;
    Game.ScenarioVars[sv::WalkWait] = 80;
  }
  void TearDown() override {
    plat::SetGameDir(old_game_dir_);
    Form1 = nullptr;
    PanelTest::TearDown();
  }
  // The camp menu: "システム", the clicks, "戻る" twice.
  void RunSystemPanel(const std::vector<const plat::ctl::Control*>& clicks) {
    uint32_t t = uint32_t(elapsed());
    ClickAt(t += 100, form->JE);
    for (const plat::ctl::Control* c : clicks) ClickAt(t += 300, *c);
    ClickAt(t += 300, form->Command6);
    ClickAt(t += 400, form->Command1);
    Session.InputMode = TInputMode::Menu;
    RunCampMenu();
  }
  int Var(int slot) const { return Game.ScenarioVars[size_t(slot)]; }

  k3test::TempDir dir_;
  std::string old_game_dir_;
};

// A click on a box flips its own slot and no other.
TEST_F(SystemPanelTest, EachBoxWritesItsOwnSlot) {
  const std::pair<const plat::ctl::CheckBox*, int> boxes[] = {
      {&form->A2R, sv::OptFastText},       {&form->BDM, sv::OptAutoTarget},
      {&form->BFR, sv::OptMouseToTarget},  {&form->B2X, sv::OptRememberMagic},
      {&form->BDW, sv::OptManualWalkWait},
  };
  for (const auto& [box, slot] : boxes) {
    std::array<int, kScenarioVarCount> before = Game.ScenarioVars;
    RunSystemPanel({box});
    EXPECT_EQ(Var(slot), 1 - before[size_t(slot)]) << box->Name();
    before[size_t(slot)] = Var(slot);
    EXPECT_EQ(Game.ScenarioVars, before) << box->Name() << " wrote another slot";
  }
}

// Ticking the manual walk wait frees the bar at the walk wait it finds;
// unticking puts the standard 80 back and locks the bar.
TEST_F(SystemPanelTest, TheWalkWaitBarFollowsItsBox) {
  bool enabled_when_ticked = false, disabled_when_unticked = false;
  int wait_while_ticked = 0;
  ClickAt(100, form->JE);
  ClickAt(400, form->BDW);
  backend().ScheduleAction(start_time_ + 600, [&] {
    enabled_when_ticked = form->A1B.Enabled();
    form->A1B.SetPosition(120);
    wait_while_ticked = Var(sv::WalkWait);
  });
  ClickAt(700, form->BDW);
  backend().ScheduleAction(start_time_ + 900, [&] { disabled_when_unticked = !form->A1B.Enabled(); });
  ClickAt(1000, form->Command6);
  ClickAt(1400, form->Command1);
  RunCampMenu();
  EXPECT_TRUE(enabled_when_ticked);
  EXPECT_EQ(wait_while_ticked, 120);
  EXPECT_TRUE(disabled_when_unticked);
  EXPECT_EQ(Var(sv::WalkWait), 80);
  EXPECT_EQ(Var(sv::OptManualWalkWait), 0);
}

// Opening the panel sets the boxes from the slots without writing them back.
TEST_F(SystemPanelTest, OpeningShowsTheSlotsAndWritesNothing) {
  Game.ScenarioVars[sv::OptFastText] = 1;
  Game.ScenarioVars[sv::OptMouseToTarget] = 0;
  const auto before = Game.ScenarioVars;
  bool fast_ticked = false, mouse_unticked = false;
  ClickAt(100, form->JE);
  backend().ScheduleAction(start_time_ + 400, [&] {
    fast_ticked = form->A2R.Checked();
    mouse_unticked = !form->BFR.Checked();
  });
  ClickAt(500, form->Command6);
  ClickAt(900, form->Command1);
  RunCampMenu();
  EXPECT_TRUE(fast_ticked);
  EXPECT_TRUE(mouse_unticked);
  EXPECT_EQ(Game.ScenarioVars, before);
}

TEST_F(SystemPanelTest, AnOptionTickedOnThePanelSurvivesASaveAndALoad) {
  RunSystemPanel({&form->A2R, &form->BFR});
  ASSERT_EQ(Var(sv::OptFastText), 1);
  ASSERT_EQ(Var(sv::OptMouseToTarget), 0);
  ASSERT_TRUE(WriteSaveFile(3));
  Game.ScenarioVars[sv::OptFastText] = 0;
  Game.ScenarioVars[sv::OptMouseToTarget] = 1;
  Game.DataOnlyLoad = 1;
  ASSERT_EQ(LoadSaveFile(3), LoadResult::Loaded);
  Game.DataOnlyLoad = 0;
  EXPECT_EQ(Var(sv::OptFastText), 1);
  EXPECT_EQ(Var(sv::OptMouseToTarget), 0);
}

}  // namespace
