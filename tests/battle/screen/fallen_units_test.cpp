/*
 * Checks what RemoveDefeated does with units whose FallenFlag is set: an ordinary enemy fades, a
 * party member lies down or vanishes, and a boss gets a scene of its own. Each test puts units on
 * painted ground, raises the flags, makes the call and then looks at the back buffer, the units'
 * frame, the grid cells, the flags and the effects played. Both pictures matter, since the units'
 * frame must agree with what is shown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/grid.h"
#include "battle/ports.h"
#include "battle/screen/fallen_units.h"
#include "battle/screen/screen_fixture.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/pixel_fixtures.h"
#include "platform/raster.h"

namespace {

using k3battle::BattleScreenTest;
using k3battle::Cut;
using k3pix::SamePixels;

class FallenUnitsTest : public BattleScreenTest {
 protected:
  void SetUp() override {
    // The base creates the shared bitmaps that PaintGround fills, so it has to run first.
    BattleScreenTest::SetUp();
    PaintGround();
    MakeParty(3);
    BattlePort.PlayEffect = [this](int effect) { effects.push_back(effect); };
  }
  // Gives a unit both its picture and its grid cells, the two things a fall has to undo or
  // replace. The cell value carries the slot number.
  void Stand(int slot) {
    DrawCombatant(slot);
    SetUnitCells(slot, kCellUnit + slot);
  }
  std::vector<int> effects;
};

TEST_F(FallenUnitsTest, AFallenEnemyFadesFromTheBottomUpAndLeavesBareGround) {
  PlaceEnemy(11, 212, 40, 120, 80, 80, 0, 100);
  PlaceEnemy(12, 200, 200, 200, 40, 40, 30, 30);
  Stand(11);
  Stand(12);
  const plat::Bitmap standing = Cut(Gfx.BackBuffer, 200, 200, 40, 40);
  Battle.FallenFlag[11] = 1;
  backend().ClearPresents();
  const uint32_t start = now();

  RemoveDefeated();

  EXPECT_TRUE(SamePixels(Cut(Gfx.BackBuffer, 40, 120, 80, 80), Cut(Gfx.FieldBackdrop, 40, 120, 80, 80)));
  EXPECT_TRUE(SamePixels(Cut(Gfx.UnitsFrame, 40, 120, 80, 80), Cut(Gfx.FieldBackdrop, 40, 120, 80, 80)));
  EXPECT_TRUE(SamePixels(Cut(Gfx.BackBuffer, 200, 200, 40, 40), standing));
  // Cells are 40 pixels wide, so the 80x80 enemy at (40, 120) covers columns 1-2 and rows 3-4; its
  // two opposite corners are checked. The bystander at (200, 200) keeps cell (5, 5).
  EXPECT_EQ(GridCell(1, 3), 0);
  EXPECT_EQ(GridCell(2, 4), 0);
  EXPECT_EQ(GridCell(5, 5), kCellUnit + 12);
  EXPECT_EQ(Battle.FallenFlag[11], 0);
  // Two presents, then one per five rows, 45 ms apart after a 100 ms pause.
  ASSERT_EQ(backend().presents().size(), 2u + 80 / 5);
  EXPECT_EQ(plat::MsDiff(now(), start), 100 + 16 * 45);
  // The steps show less and less of the pale picture (its blank top rows
  // change nothing).
  const auto& p = backend().presents();
  int changes = 0;
  // With 18 presents this compares 16 neighbouring pairs, leaving out the pair of the first two.
  // At least 12 must differ, so up to four steps, or 20 rows, may fall on blank picture.
  for (size_t i = 1; i + 1 < p.size(); ++i) changes += p[i].hash != p[i + 1].hash;
  EXPECT_GE(changes, 12);
  EXPECT_TRUE(effects.empty());
}

TEST_F(FallenUnitsTest, AFallenMemberLiesDownWhereItStood) {
  Stand(1);
  Game.Units[1].SlotHP = 0;
  Battle.FallenFlag[1] = 1;
  backend().ClearPresents();
  RemoveDefeated();
  // The expected picture is built only now because LoadPicture fills the shared WorkBitmap, which
  // any later load would replace.
  ASSERT_TRUE(LoadPicture("BTN051"));
  plat::Bitmap lying = Cut(Gfx.FieldBackdrop, 520, 240, 40, 40);
  plat::BlitTransparent(lying, 0, 0, 40, 40, Gfx.WorkBitmap, 0, 0);
  EXPECT_TRUE(SamePixels(Cut(Gfx.BackBuffer, 520, 240, 40, 40), lying));
  EXPECT_TRUE(SamePixels(Cut(Gfx.UnitsFrame, 520, 240, 40, 40), lying));
  EXPECT_EQ(GridCell(13, 6), kCellFallen + 1);
  EXPECT_EQ(Battle.FallenFlag[1], 0);
  // No enemy to fade: done after the status bar is put back.
  EXPECT_EQ(backend().presents().size(), 2u);
}

TEST_F(FallenUnitsTest, AnEatenMemberVanishes) {
  Stand(2);
  Game.Units[2].SlotHP = 0;
  Battle.FallenFlag[2] = 1;
  // BattleEnd at 3 is what separates this from the fall above: the member leaves bare ground
  // instead of a lying picture.
  Battle.BattleEnd = 3;
  RemoveDefeated();
  EXPECT_TRUE(SamePixels(Cut(Gfx.BackBuffer, 520, 280, 40, 40), Cut(Gfx.FieldBackdrop, 520, 280, 40, 40)));
  EXPECT_TRUE(SamePixels(Cut(Gfx.UnitsFrame, 520, 280, 40, 40), Cut(Gfx.FieldBackdrop, 520, 280, 40, 40)));
  EXPECT_EQ(Battle.FallenFlag[2], 0);
}

TEST_F(FallenUnitsTest, ABossFallEndsWithItsOwnScene) {
  struct Case {
    int boss_kind, story_stage;
    std::vector<int> effects;
    int flag_after, picture_set, exp_reward;
  };
  // The story flag changes the outcome for some bosses. Kind 17 at stage 0 plays nothing and has
  // its flag cleared, while at stage 1 it plays 111, keeps the flag and sets PictureSet to 2. Kind
  // 19 changes its effect, and kind 20 at stage 1 loses the 500 experience.
  const Case cases[] = {
      {10, 0, {111}, 1, 0, 500},
      {17, 0, {}, 0, 0, 500},  // the story does not let it fall yet
      {17, 1, {111}, 1, 2, 500},
      {19, 0, {171}, 1, 0, 500},
      {19, 1, {111}, 1, 0, 500},
      {20, 0, {111}, 1, 0, 500},
      {20, 1, {111}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.boss_kind) + "/" + std::to_string(c.story_stage));
    effects.clear();
    Game.BossKind = c.boss_kind;
    Game.ScenarioVars[sv::StoryFlag545] = c.story_stage;
    Game.ExpReward = 500;
    // One case leaves PictureSet at 2 and another ExpReward at 0, so both are set again for every
    // case.
    Pictures.PictureSet = 0;
    PlaceEnemy(10, 206, 4, 48, 500, 360, 0, 40000);
    Battle.FallenFlag[10] = 1;
    Battle.FallenFlag[0] = 1;  // a member fallen in the same blow stays for the scene's end
    const plat::Bitmap before = Gfx.BackBuffer;
    RemoveDefeated();
    EXPECT_EQ(effects, c.effects);
    EXPECT_EQ(Battle.FallenFlag[10], c.flag_after);
    EXPECT_EQ(Battle.FallenFlag[0], 1);
    EXPECT_EQ(Pictures.PictureSet, c.picture_set);
    EXPECT_EQ(Game.ExpReward, c.exp_reward);
    EXPECT_TRUE(SamePixels(Gfx.BackBuffer, before));
  }
}

}  // namespace
