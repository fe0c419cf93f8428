// The summon list on the real form.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "battle/state.h"
#include "data/scenario_vars.h"
#include "data/state.h"
#include "data/tables/summons.h"
#include "data/text.h"
#include "engine/graphics/pictures.h"
#include "engine/panels/panel_fixture.h"
#include "engine/panels/panel_state.h"
#include "engine/text/text_state.h"
#include "platform/png_file.h"
#include "platform/raster.h"
#include "scenario/field/camp_menu.h"
#include "shell/menus/magic_list.h"
#include "shell/menus/summon_list.h"

namespace {

TEST(SummonLines, OtherKindsSkipTheSummonerOnlySummonsAndTheListEndsAtTheFirstFreeEntry) {
  struct Case {
    int kind;
    std::vector<int> owned, shown;
  };
  const Case cases[] = {
      {5, {4, 5}, {5}},
      {2, {4, 5}, {4, 5}},
      {79, {6, 8, 11, 13, 15, 1}, {1}},
      {2, {3, 0, 7}, {3}},
      {5, {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ListedSummons(c.kind, c.owned), c.shown) << "kind " << c.kind;
}

TEST(SummonPictures, APictureTooLargeIsFittedToTheBoxInProportion) {
  struct Case {
    PictureSize picture, drawn;
  };
  const Case cases[] = {
      {{480, 200}, {240, 100}}, {{100, 100}, {100, 100}}, {{240, 180}, {240, 180}},
      {{200, 400}, {90, 180}},  {{250, 250}, {180, 180}}, {{241, 7}, {240, 7}},
      {{300, 290}, {240, 232}},  // wider than high takes the width, even if then too high
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPicture(c.picture, {240, 180}), c.drawn) << c.picture.width << "x" << c.picture.height;
  }
}

class SummonListTest : public k3test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Form1 = form.get();
    Session.InputMode = TInputMode::Menu;
    Game.PartyLast = 1;
    Game.Units[0].SlotKind = 2;
    Game.Units[1].SlotKind = 2;
    Game.Units[1].SlotLevel = 10;
  }
  void TearDown() override {
    Form1 = nullptr;
    PanelTest::TearDown();
  }
  int CostFor(int slot, int summon) {
    Game.ActingSlot = slot;
    LoadSummon(summon);
    return Game.CurrentSummon.MPCost;
  }
};

TEST_F(SummonListTest, WithoutSummonsTheStatusListIsEmptyAndSaysSo) {
  Panels.SelectedMember = 0;
  ShowSummonsFromStatus();
  EXPECT_TRUE(form->B3X.Visible());
  EXPECT_EQ(form->P2.Count(), 0);
  EXPECT_EQ(form->P2.ItemIndex(), -1);
  EXPECT_FALSE(form->P4.Visible()) << "the status screen's list only informs";
  EXPECT_EQ(Texts.MessageLineText, "まだ召喚出来るモンスターはいません。"_sj);
  MagicListBack();
  EXPECT_EQ(Session.MenuResult, 3);
}

// In battle a summon the caster's MP does not cover is refused and the list
// stays; one it covers becomes the caster's choice. Choosing never moves the
// list to another member.
TEST_F(SummonListTest, InBattleTheCastersMPMustCoverTheCost) {
  Game.SummonList[0] = 1;
  Game.SummonList[1] = 3;
  const int cost = CostFor(1, 3);
  ASSERT_GT(cost, 0);
  Game.Units[1].SlotMP = cost - 1;
  Panels.SelectedMember = 1;
  Panels.ListMode = kSummonInfoMode;  // left behind by the status screen's list
  Battle.InBattle = 1;
  ShowSummonListForBattle();
  ASSERT_EQ(form->P2.Count(), 2);
  EXPECT_TRUE(form->P4.Visible());
  form->P2.SetItemIndex(1);
  form->P2.Click();
  EXPECT_EQ(Panels.SelectedMember, 1);
  MagicListAction();
  EXPECT_EQ(Texts.MessageLineText, "MPが足りません。"_sj);
  EXPECT_TRUE(form->B3X.Visible());
  EXPECT_EQ(Session.MenuResult, 0);

  Game.Units[1].SlotMP = cost;
  MagicListAction();
  EXPECT_EQ(Session.MenuResult, 1);
  EXPECT_FALSE(form->B3X.Visible());
  EXPECT_EQ(Battle.BattleParam[1], 3);
  EXPECT_EQ(Panels.SelectedMember, 1);
  EXPECT_EQ(Game.ScenarioVars[sv::LastSummonRow + 1], 1);
}

// With the option on, a party member's list opens on its remembered line; a
// line the list no longer has falls back to the first. A reserve character
// remembers none: its list opens on the first line and choosing writes none.
TEST_F(SummonListTest, TheRememberedLineMustBeOnTheListAndBelongsToAPartyMember) {
  Game.SummonList[0] = 1;
  Game.SummonList[1] = 3;
  Game.ScenarioVars[sv::OptRememberMagic] = 1;
  Panels.SelectedMember = 1;
  const std::pair<int, int> cases[] = {{1, 1}, {-1, 0}, {7, 0}};
  for (const auto& [remembered, row] : cases) {
    Game.ScenarioVars[sv::LastSummonRow + 1] = remembered;
    ShowSummonListForBattle();
    EXPECT_EQ(form->P2.ItemIndex(), row) << remembered;
    MagicListBack();
  }
  Battle.InBattle = 1;
  Game.Units[30].SlotKind = 2;
  Game.Units[30].SlotMP = 999;
  Panels.SelectedMember = 30;
  ShowSummonListForBattle();
  EXPECT_EQ(form->P2.ItemIndex(), 0);
  const auto vars = Game.ScenarioVars;
  form->P2.SetItemIndex(1);
  form->P2.Click();
  MagicListAction();
  EXPECT_EQ(Session.MenuResult, 1);
  EXPECT_EQ(Game.ScenarioVars, vars);
}

// The camp menu's "強さ", then "召喚": the summoner's list for information;
// "戻る" brings the camp menu again.
TEST_F(SummonListTest, TheStatusScreensSummonButtonShowsTheListAndBackLeadsToTheMenu) {
  Game.PartyLast = 0;
  Game.SummonList[0] = 7;
  bool listed = false, menu_again = false;
  ClickAt(100, form->JC);
  ClickAt(500, form->BFE);
  backend().ScheduleAction(start_time_ + 900, [&] {
    listed = form->B3X.Visible() && !form->B3Z.Visible() && form->P2.Count() == 1 && !form->P4.Visible() &&
             Texts.MessageLineText == "召喚モンスターのリストです。"_sj;
  });
  ClickAt(1000, form->P5);
  backend().ScheduleAction(start_time_ + 1400, [&] { menu_again = form->B3V.Visible() && !form->B3X.Visible(); });
  ClickAt(1500, form->Command1);
  RunCampMenu();
  EXPECT_TRUE(listed);
  EXPECT_TRUE(menu_again);
}

// The box shows the picture fitted and centred over the grid: what lies
// outside the picture's rectangle is the grid on the box's blue ground.
TEST_F(SummonListTest, ThePictureSitsCentredInTheBox) {
  Game.SummonList[0] = 1;
  Panels.SelectedMember = 1;
  ShowSummonListForBattle();
  const int w = form->BAD.Width(), h = form->BAD.Height();
  EXPECT_EQ(w, 240);
  EXPECT_EQ(h, 180);
  const int left = form->BAD.Left(), top = form->BAD.Top();
  EXPECT_EQ(Gfx.BackBuffer.Row(top + 40)[left + 40] & 0xFFFFFFu, 0x3F3F3Fu) << "a grid line";
  int coloured_centre = 0;
  for (int y = h / 2 - 10; y < h / 2 + 10; ++y) {
    for (int x = w / 2 - 10; x < w / 2 + 10; ++x) {
      const uint32_t p = Gfx.BackBuffer.Row(top + y)[left + x];
      coloured_centre += ((p >> 16) & 0xFF) != 0 || ((p >> 8) & 0xFF) != 0;
    }
  }
  EXPECT_GT(coloured_centre, 0) << "the picture covers the box's middle";
}

// The list over the game's own panel backdrop, kept for looking at.
TEST_F(SummonListTest, AScreenshotOfTheBattleList) {
  LoadPictureResource("BackH2.JPG");
  Gfx.PanelBackdrop = Gfx.WorkBitmap;
  plat::FillPixels(Gfx.BackBuffer, 0, 0, Gfx.BackBuffer.Width(), Gfx.BackBuffer.Height(), 0);
  const int owned[] = {1, 4, 7, 10, 16, 21};
  for (size_t i = 0; i < std::size(owned); ++i) Game.SummonList[i] = owned[i];
  Game.Units[1].SlotMP = 999;
  Panels.SelectedMember = 1;
  ShowSummonListForBattle();
  form->P2.SetItemIndex(2);
  form->P2.Click();
  EXPECT_EQ(form->P2.Count(), 6);
  const std::filesystem::path dir = std::filesystem::path(K3_BINARY_DIR) / "screens";
  std::filesystem::create_directories(dir);
  const auto& frame = backend().last_frame();
  const int width = backend().last_frame_width();
  plat::PixelView view{frame.data(), width, backend().last_frame_height(), width};
  EXPECT_TRUE(plat::SavePng((dir / "summon_list.png").string(), view));
}

}  // namespace
