#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/state.h"
#include "data/random.h"
#include "data/session_state.h"
#include "data/state.h"
#include "effects/bosses/boss_scene_fixture.h"
#include "effects/scene_frame.h"
#include "engine/graphics/graphics_state.h"
#include "platform/canvas.h"
#include "platform/raster.h"

namespace {

using k3test::kField;

class MachineGodsTest : public k3test::BossSceneTest {
 protected:
  bool ScreenIsField() { return Changed(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight) == 0; }
};

TEST_F(MachineGodsTest, AGodOnTheEnemySideStandsWhereItsKindGoesAndStays) {
  struct Case {
    int kind;
    std::string picture;
    int x, y;
    int length;
  };
  const Case cases[] = {
      {1, "M205", 300, 20, 8 * 160 + 42 * 80},
      {2, "M204", 325, 28, 12 * 80},
      {3, "M206", 325, 80, 12 * 80},
      {4, "M203", 325, 33, 12 * 80},
      // Another kind draws nothing and keeps the screen as it is.
      {0, "", 0, 0, 0},
      {7, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    PaintField();
    backend().ClearPresents();
    Game.Action.TargetSide = c.kind;
    EXPECT_EQ(Play(Effect::GodOnEnemySide), c.length);
    if (c.picture.empty()) {
      EXPECT_TRUE(ScreenIsField());
      EXPECT_EQ(backend().presents().size(), 1u) << "only the screen shown again";
    } else {
      ExpectGodAt(Gfx.BackBuffer, c.picture, c.x, c.y, true);
    }
  }
}

TEST_F(MachineGodsTest, TheLightningMachineOnlyRisesAndStaysWhenTheStorySaysSo) {
  constexpr int kShadow = 8 * 130;
  const int full = kShadow + 36 * 80 + 500 + 13 * 80 + 7 * 80 + 500 + 18 * 2 * 90 + 1500;
  struct Case {
    int rises_only;
    int length;
    int presents;
    bool stays;
  };
  // Shadow and rise, then the two guns' charges and 18 pairs of bolts, the
  // first and the eleventh of each gun flaring, and the dispatcher's present.
  const Case cases[] = {{1, kShadow + 51 * 80 + 500, 8 + 51 + 1, true},
                        {0, full, 8 + 36 + 13 + 7 + 18 * 2 + 4 + 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rises_only);
    PaintField();
    backend().ClearPresents();
    Game.ScenarioVars[539] = c.rises_only;
    EXPECT_EQ(Play(Effect::M208Lightning), c.length);
    EXPECT_EQ(int(backend().presents().size()), c.presents);
    if (c.stays) {
      ExpectGodAt(Gfx.BackBuffer, "M208", 320, 50);
    } else {
      EXPECT_TRUE(ScreenIsField());
    }
  }
}

TEST_F(MachineGodsTest, TheSparksFiftyOneBoltsEachStepFiveTimesFromTheChargeCentre) {
  for (const int side : {10, 0}) {
    SCOPED_TRACE(side);
    PaintField();
    Game.Action.TargetSide = side;
    std::vector<int> draws;
    RandomOverride = [&draws](int n) {
      draws.push_back(n);
      return 0;
    };
    const int length = Play(Effect::Spark);
    // The charge, the pause, the 56 frames of bolts and the last hold.
    EXPECT_EQ(length, 6 * 80 + 400 + 56 * 80 + 600);
    // Per step two draws (across, up or down), per frame three for the spark.
    ASSERT_EQ(int(draws.size()), 51 * 5 * 2 + 56 * 3);
    const int across = side == 0 ? 30 : 46;
    const std::vector<int> first_two_frames = {across, 100, 3, 400, 400, 2 * across, 200, across, 100, 3, 400, 400};
    EXPECT_EQ(std::vector<int>(draws.begin(), draws.begin() + 12), first_two_frames);
    // Every bolt starts at the charge in front of the god; with no wandering
    // the first step runs straight from it.
    const int cx = side == 0 ? 320 : 480;
    const int dx = side == 0 ? 15 : -23;
    EXPECT_NE(Gfx.LayerA.Row(300 - 25)[cx + dx / 2], 0u);
    EXPECT_EQ(Gfx.LayerA.Row(300)[side == 0 ? 480 : 320], 0u) << "nothing from the other side";
    EXPECT_TRUE(ScreenIsField()) << "the screen is given back";
  }
}

TEST_F(MachineGodsTest, TheCannonMachineFiresAndLeavesTheScreenAsItWas) {
  plat::Bitmap beam;
  CaptureAt(9 * 80 + 500 + 20 * 80 + 22 * 80, beam);
  EXPECT_EQ(Play(Effect::IstalCannon), 9 * 80 + 500 + 20 * 80 + 23 * 80 + 2000);
  // The widest beam crosses the whole screen, whitest along its middle.
  ASSERT_EQ(beam.Width(), kScreenWidth);
  EXPECT_EQ(Changed(beam, 0, 140, 300, 430), 300 * 290);
  const uint32_t core = beam.Row(290)[100];
  EXPECT_GT(plat::PixelRed(core), 0xF0);
  EXPECT_EQ(plat::PixelGreen(core), 0xFF);
  EXPECT_EQ(plat::PixelBlue(core), 0xFF);
  EXPECT_TRUE(ScreenIsField());
}

TEST_F(MachineGodsTest, TheCannonShotBlastsWhiteAndOnlyItsEpilogueLeavesTheMachineGone) {
  const int shot = 8 * 80 + 1000 + 131 * 65 + 1000;
  struct Case {
    int epilogue;
    int ms;
  };
  for (const Case c : {Case{0, shot}, Case{1, shot + 2000}}) {
    SCOPED_TRACE(c.epilogue);
    PaintField();
    // The machine's unit stands in slot 10 with its cells on the grid.
    Battle.SlotX[10] = 400;
    Battle.SlotY[10] = 120;
    Battle.SlotW[10] = Battle.SlotH[10] = 40;
    Battle.BattleGrid.fill(0);
    Battle.BattleGrid[10 * kBattleGridRows + 3] = 110;
    plat::FillPixels(Gfx.BackBuffer, 400, 120, 40, 40, 0x00112233);
    Game.ScenarioVars[540] = c.epilogue;
    plat::Bitmap blast;
    CaptureAt(8 * 80 + 1000 + 130 * 65, blast);
    EXPECT_EQ(Play(Effect::M208Cannon), c.ms);
    ASSERT_EQ(blast.Width(), kScreenWidth);
    // By the last frame the grey has risen to 200 and one more for each odd frame from 61: 235.
    const uint32_t sky = blast.Row(10)[10];
    EXPECT_EQ(sky, plat::PixelFromColor(GreyColour(235)) | kField);
    if (c.epilogue == 1) {
      EXPECT_EQ(Gfx.BackBuffer.Row(130)[410], kField) << "the machine's unit is erased";
      EXPECT_EQ(Battle.BattleGrid[10 * kBattleGridRows + 3], 0) << "and its cells freed";
      EXPECT_NE(Changed(Gfx.BackBuffer, 240, 240, 320, 280), 0) << "the crew and the plate stand there";
    } else {
      EXPECT_EQ(Gfx.BackBuffer.Row(130)[410], 0x00112233u) << "the screen comes back as it was";
    }
  }
}

TEST_F(MachineGodsTest, AQuitDuringASetPieceEndsItAtOnce) {
  for (Effect effect : {Effect::Spark, Effect::GodOnEnemySide, Effect::M208Lightning, Effect::IstalCannon}) {
    SCOPED_TRACE(int(effect));
    Session.QuitRequested = 0;
    PaintField();
    backend().ClearPresents();
    Game.Action.TargetSide = 1;
    constexpr int kQuitAt = 700;
    backend().ScheduleAction(now() + kQuitAt, [] { Session.QuitRequested = 1; });
    EXPECT_LE(Play(effect), kQuitAt + 90);
    const auto& presents = backend().presents();
    ASSERT_FALSE(presents.empty());
    EXPECT_LE(plat::MsDiff(presents.back().time, presents.front().time), kQuitAt);
  }
}

}  // namespace
