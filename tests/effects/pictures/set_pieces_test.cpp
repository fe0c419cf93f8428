/*
 * Runs the larger battle effects over a small staged battle and checks their timing, their place
 * on the screen and what they leave behind. The fixture puts units in known slots and paints the
 * field bitmaps in one colour, so a pixel of another colour was drawn by a scene. Tests register
 * captures at a time offset before calling PlayEffect, which returns when the scene is over, and
 * then inspect the captured bitmaps. The slot, action and scenario globals select the variant that
 * plays.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/ports.h"
#include "battle/state.h"
#include "data/random.h"
#include "data/scenario_vars.h"
#include "data/session_state.h"
#include "data/state.h"
#include "effects/dispatcher.h"
#include "effects/effect_table.h"
#include "effects/pixels.h"
#include "effects/whole_screen/screen_scene_test.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/pictures.h"
#include "platform/application.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace {

constexpr uint32_t kScreen = k3test::kSceneScreen;

// A battle with its units in place: party slots 0..3 down the right, the
// enemies on the left; the effect cell in the middle of the field.
class SetPiecesTest : public k3test::ScreenSceneTest {
 protected:
  void SetUp() override {
    ScreenSceneTest::SetUp();
    // The party stands at x 480 in rows 40, 120, 200 and 280 with kinds 2 to 5. None of these is
    // 29, the kind the second party's dragon is found by.
    for (int slot = 0; slot < 4; ++slot) PlaceUnit(slot, 480, 40 + 80 * slot, 40, 40, 2 + slot);
    PlaceUnit(10, 80, 120, 80, 80, 200);
    Game.PartyLast = 3;
    Game.ActingSlot = 0;
    // Cell (7, 5) is where an effect stands when no unit is hit; its left edge is 7 * 40 = 280.
    Battle.EffectCellX = 7;
    Battle.EffectCellY = 5;
    plat::FillPixels(Gfx.FieldBackdrop, 0, 0, kScreenWidth, kScreenHeight, kScreen);
    plat::FillPixels(Gfx.FieldFrame, 0, 0, kScreenWidth, kScreenHeight, kScreen);
  }
  static void PlaceUnit(int slot, int x, int y, int w, int h, int kind) {
    Battle.SlotX[size_t(slot)] = x;
    Battle.SlotY[size_t(slot)] = y;
    Battle.SlotW[size_t(slot)] = w;
    Battle.SlotH[size_t(slot)] = h;
    Game.Units[size_t(slot)].SlotKind = kind;
    Game.Units[size_t(slot)].SlotHP = 10;
  }
  // The ranges are half open and not clipped, so the rectangle has to lie inside the bitmap.
  static bool AnyPixelOtherThan(const plat::Bitmap& b, int x, int y, int w, int h, uint32_t pixel) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (b.Row(j)[i] != pixel) return true;
    return false;
  }
};

// The light column rises over slot 1 at row 120 in five frames; over slot 0
// at row 40 in three.
constexpr int kLightForceAfterColumn = 500 + 8 * 80 + 800 + 17 * 80 + 8 * 80 + 55 * 80 + 800;

TEST_F(SetPiecesTest, EverySetPieceRunsItsFramesAndHoldsThenTheScreenComesBack) {
  struct Case {
    Effect effect;
    int presents;  // the scene's and the dispatcher's last one
    int ms;
  };
  // A hold adds time but no frames of its own, so presents and milliseconds are counted
  // separately. EatColumn presents 1 + 31 + 1 = 33 times in 800 + 2480 + 400 = 3680 ms.
  const Case cases[] = {
      {Effect::DragonLightForce, 5 + 8 + 1 + 17 + 8 + 1 + 55 + 1 + 1, 5 * 80 + kLightForceAfterColumn},
      {Effect::DragonModeBeam, 3 + 16 + 17 + 17 + 1, (3 + 16 + 17 + 17) * 80 + 500 + 500 + 800},
      {Effect::EatColumn, 1 + 31 + 1, 800 + 31 * 80 + 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.effect));
    ExpectPlaysAndGivesTheScreenBack(c.effect, c.presents, c.ms);
  }
}

TEST_F(SetPiecesTest, TheLightForceRisesOverTheDragonOfTheRightParty) {
  struct Case {
    const char* what;
    int second_party, second_dragon_slot;
    int dragon_in;  // the party slot of kind 29, or -1
    int column_over;  // -1: nothing plays
  };
  // Without the second party, variable 511 picks the slot: 0 gives slot 1 and 1 gives slot 2. With
  // the second party the unit of kind 29 decides, so the third case expects slot 3 although 511 is
  // 1.
  const Case cases[] = {
      {"the first party's dragon", 0, 0, -1, 1},
      {"the dragon in slot 2", 0, 1, -1, 2},
      {"the second party's dragon, wherever it stands", 1, 1, 3, 3},
      {"the second party without its dragon", 1, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game.ScenarioVars[sv::SecondPartyTravels] = c.second_party;
    Game.ScenarioVars[511] = c.second_dragon_slot;
    for (int slot = 0; slot < 4; ++slot) Game.Units[size_t(slot)].SlotKind = slot == c.dragon_in ? 29 : 2 + slot;
    Paint(kScreen);
    const uint32_t start = now();
    plat::Bitmap column;
    // Thirty milliseconds into the second 80 ms frame, clear of the moments when frames change.
    CaptureAt(80 + 30, column);
    PlayEffect(Effect::DragonLightForce);
    if (c.column_over < 0) {
      EXPECT_EQ(backend().presents().size(), 1u) << "the dispatcher's present only";
      EXPECT_EQ(plat::MsDiff(now(), start), 0);
      EXPECT_TRUE(AllPixelsAre(Gfx.BackBuffer, kScreen));
      continue;
    }
    ASSERT_EQ(column.Width(), kScreenWidth);
    // The second frame shows the column's top 40 rows over the unit.
    const int x = Battle.SlotX[size_t(c.column_over)] + 20, top = Battle.SlotY[size_t(c.column_over)];
    // For slot 1 the sampled column is x 500: row 140 must be lit and row 119, just above the
    // unit, must not.
    EXPECT_NE(column.Row(top + 20)[x], kScreen);
    EXPECT_EQ(column.Row(top - 1)[x], kScreen);
    // The party shares one x, so a column over the wrong slot would show up at the same x in
    // another unit's row.
    for (int other = 0; other < 4; ++other) {
      if (other == c.column_over) continue;
      EXPECT_EQ(column.Row(Battle.SlotY[size_t(other)] + 20)[x], kScreen) << other;
    }
  }
}

TEST_F(SetPiecesTest, TheEatersColumnStandsAtItsPlaceWithOrWithoutItsSprite) {
  struct Case {
    const char* what;
    int boss_kind, acting;
    bool sprite;
  };
  const Case cases[] = {
      {"a member eats", 0, 0, true},
      {"the boss of battle 12 eats as P023", 12, 10, true},
      {"the boss of battle 18 eats unseen", 18, 10, false},
  };
  // No unit hit: the place is the effect cell, (280, 230).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game.BossKind = c.boss_kind;
    Game.ActingSlot = c.acting;
    Paint(kScreen);
    plat::Bitmap sprite, column;
    // The first capture falls in the opening 800 ms hold, where just the sprite can show; the
    // second falls in the first streaming frame.
    CaptureAt(30, sprite);
    CaptureAt(800 + 30, column);
    PlayEffect(Effect::EatColumn);
    ASSERT_EQ(column.Width(), kScreenWidth);
    EXPECT_EQ(AnyPixelOtherThan(sprite, 280, 230, 40, 40, kScreen), c.sprite);
    EXPECT_TRUE(AllPixelsAre(Gfx.BackBuffer, kScreen));
    // The first column frame: 120 columns from x 240, brighter downwards.
    EXPECT_NE(column.Row(439)[245], kScreen);
    // The 120 columns span x 240 to 359, so 239 and 360 are the nearest pixels outside them.
    EXPECT_NE(column.Row(439)[355], kScreen);
    EXPECT_EQ(column.Row(439)[239], kScreen);
    EXPECT_EQ(column.Row(439)[360], kScreen);
  }
}

TEST_F(SetPiecesTest, TheEatersColumnNarrowsAsItStreamsUp) {
  RandomOverride = [](int) { return 0; };  // every streak at the texture's top-left
  plat::Bitmap last;
  // The 31st and last streaming frame starts 30 * 80 ms after the opening hold.
  CaptureAt(800 + 30 * 80 + 30, last);
  PlayEffect(Effect::EatColumn);
  ASSERT_EQ(last.Width(), kScreenWidth);
  // Four columns wide in the middle of the 120, at x 280 + 58 - 40.
  EXPECT_EQ(last.Row(439)[297], kScreen);
  // (120 - 4) / 2 = 58 columns are gone from each side by now, which leaves x 298 to 301.
  EXPECT_NE(last.Row(439)[298], kScreen);
  EXPECT_NE(last.Row(439)[301], kScreen);
  EXPECT_EQ(last.Row(439)[302], kScreen);
}

TEST_F(SetPiecesTest, AtOnePointOfTheStoryTheEatingRunsItsScriptAndTheOldScreenComesBack) {
  struct Case {
    int picture_set, slot_550;
    bool scripted;
  };
  // Both conditions are needed: a picture set of 1 or 2, and the second part done. The last two
  // cases each drop one of them.
  const Case cases[] = {{1, 1, true}, {2, 1, true}, {0, 1, false}, {1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture_set * 10 + c.slot_550);
    Pictures.PictureSet = c.picture_set;
    Game.ScenarioVars[sv::SecondPartDone] = c.slot_550;
    std::vector<int> records;
    // The script shows its own picture and plays a scene of its own.
    BattlePort.RunSubScenario = [&records](int record) {
      records.push_back(record);
      plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, 0x00FF0000);
      PlayEffect(Effect::BlueFlash);
    };
    Paint(kScreen);
    const uint32_t start = now();
    PlayEffect(Effect::EatColumn);
    EXPECT_EQ(records, c.scripted ? std::vector<int>{1926} : std::vector<int>{});
    // The scripted run skips the column. Its 3 * 160 ms come from the nested BlueFlash, for 1280
    // ms in total against 3680.
    EXPECT_EQ(plat::MsDiff(now(), start), c.scripted ? 800 + 3 * 160 : 800 + 31 * 80 + 400);
    EXPECT_TRUE(AllPixelsAre(Gfx.BackBuffer, kScreen));
  }
  // The picture set is global state, so it is put back for whatever runs next.
  Pictures.PictureSet = 0;
}

TEST_F(SetPiecesTest, TheSummonedMonsterFliesToItsTargetAndStaysBesideIt) {
  Game.CurrentSummon.PictureCode = 220;
  // Loaded here for its size alone, as the landing place depends on the picture's height.
  ASSERT_TRUE(LoadPicture("m220"));
  const int w = Gfx.WorkBitmap.Width(), h = Gfx.WorkBitmap.Height();
  Game.Action.TargetSlot = 10;  // at (80, 120), 80x80
  // The monster lands against the target's right edge at x 160, centred on the target's middle
  // row, 160.
  const int to_x = 80 + 80, to_y = 120 + 40 - h / 2;
  ASSERT_LT(to_x + w, 500) << "the start and the end apart";
  Paint(kScreen);
  const uint32_t start = now();
  PlayEffect(Effect::SummonArrival);
  // 14 presents in 300 + 400 + 320 + 400 + 100 = 1520 ms.
  EXPECT_EQ(backend().presents().size(), 4u + 4u + 5u + 1u);
  EXPECT_EQ(plat::MsDiff(now(), start), 3 * 100 + 400 + 4 * 80 + 5 * 80 + 100);
  EXPECT_TRUE(AnyPixelOtherThan(Gfx.BackBuffer, to_x, to_y, w, h, kScreen)) << "the monster stays";
  EXPECT_EQ(Gfx.BackBuffer.Row(to_y + h / 2)[to_x - 1], kScreen);
  EXPECT_EQ(Gfx.BackBuffer.Row(220)[500], kScreen) << "nothing left where it came from";
}

TEST_F(SetPiecesTest, TheDragonsBallFliesLeftTrailingItsBeam) {
  Battle.SlotX[0] = 500;  // the light column out of the way
  plat::Bitmap first, last;
  // The flight begins after three column frames, a 500 ms hold and 16 more frames, at 2020 ms. Its
  // 17 frames put the last capture 16 frames later, at 3330 ms.
  constexpr int kFlight = 3 * 80 + 500 + 16 * 80;
  CaptureAt(kFlight + 30, first);
  CaptureAt(kFlight + 16 * 80 + 30, last);
  PlayEffect(Effect::DragonModeBeam);
  ASSERT_EQ(last.Width(), kScreenWidth);
  // At first x 200 is still ahead of the ball; by the last frame the beam behind it has reached
  // there.
  EXPECT_EQ(first.Row(260)[200], kScreen);
  EXPECT_NE(first.Row(260)[300], kScreen) << "the ball at 264";
  EXPECT_NE(last.Row(260)[200], kScreen) << "the beam";
}

TEST_F(SetPiecesTest, AQuitDuringASetPieceReturnsAtOnce) {
  for (Effect effect : {Effect::DragonLightForce, Effect::DragonModeBeam, Effect::EatColumn, Effect::SummonArrival}) {
    SCOPED_TRACE(int(effect));
    // A quit left over from the case before would end the next scene before it had begun.
    Session.QuitRequested = 0;  // the game of the last case closed
    plat::App().Reset();
    Game.CurrentSummon.PictureCode = 220;
    Game.Action.TargetSlot = 10;
    Paint(kScreen);
    const uint32_t start = now();
    backend().ScheduleAction(start + 100, [] { Session.QuitRequested = 1; });
    PlayEffect(effect);
    // The quit comes at 100 ms and may cost one more frame at most. EatColumn is then inside its
    // 800 ms opening hold, so holds have to break off too.
    EXPECT_LE(plat::MsDiff(now(), start), 100 + 80);
    EXPECT_LE(backend().presents().size(), 4u);
  }
  Session.QuitRequested = 0;
}

}  // namespace
