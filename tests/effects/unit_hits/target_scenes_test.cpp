#include <gtest/gtest.h>

#include "battle/state.h"
#include "data/state.h"
#include "effects/effect.h"
#include "effects/ports.h"
#include "effects/pixels.h"
#include "effects/cell_scene_fixture.h"
#include "engine/graphics/graphics_state.h"

namespace {

using k3test::Brightness;

class TargetScenesTest : public k3test::CellSceneTest {};

TEST_F(TargetScenesTest, TheFreezerPlaysItsGlowWallAndWhiteFramesWithNothingHit) {
  AtCell(4, 5);  // centre (180, 220)
  Play(Effect::Freezer);
  // 8 glow frames, 25 shard frames, white, wall, white, and the restore.
  ASSERT_EQ(frames().size(), 37u);
  EXPECT_GT(Brightness(frames()[0].At(180, 220)), Brightness(kScreen));
  EXPECT_EQ(frames()[0].At(180, 300), kScreen);  // the first glow is 120 across
  EXPECT_NE(frames()[7].At(180, 300), kScreen);  // the last 400
  // Without a hit the shard frames show the glowed screen alone.
  for (int f = 8; f < 33; ++f) EXPECT_EQ(frames()[f].At(180, 300), frames()[7].At(180, 300)) << f;
  EXPECT_TRUE(AllPixelsAre(frames()[33].picture, plat::kWhitePixel));
  EXPECT_TRUE(AllPixelsAre(frames()[35].picture, plat::kWhitePixel));
  // The wall stands on the cell's column, 270 px wide.
  const auto& wall = frames()[34];
  EXPECT_GT(Brightness(wall.At(180, 30)), Brightness(frames()[7].At(180, 30)));
  EXPECT_EQ(wall.At(500, 30), frames()[7].At(500, 30));
  EXPECT_EQ(frames()[8].time, 640 + 800);
  EXPECT_EQ(frames()[33].time, 640 + 800 + 25 * 135);
  EXPECT_EQ(frames()[35].time, frames()[34].time + 1200);
}

TEST_F(TargetScenesTest, TheFreezersShardsShrinkOntoEachHitUnit) {
  AtCell(4, 5);
  Game.Action.TargetSide = 10;
  Battle.HitFlags[13] = 1;  // centre (240, 80)
  Play(Effect::Freezer);
  ASSERT_EQ(frames().size(), 37u);
  // The last shard frame draws the smallest crystal on the centre and only there.
  const auto& last = frames()[32];
  EXPECT_GT(Brightness(last.At(240, 80)), Brightness(frames()[7].At(240, 80)));
  EXPECT_EQ(last.At(240, 80 - 10), frames()[7].At(240, 80 - 10));
}

TEST_F(TargetScenesTest, TheFixedBeamAimsAtItsThreePointsAndLeavesItsLastFrame) {
  EffectsPort.SpriteLift = [] { return 8; };
  Game.Action.TargetSide = 10;
  Battle.HitFlags[5] = 1;
  Battle.HitFlags[12] = 1;
  AtCell(2, 5);
  Play(Effect::FixedBeamAttack);
  for (int s : {0, 1, 2, 5, 12}) EXPECT_EQ(Battle.HitFlags[size_t(s)], 1) << s;
  EXPECT_EQ(Game.Action.TargetSide, 0);
  EXPECT_EQ(Battle.EffectCellX, 7);
  EXPECT_EQ(Battle.EffectCellY, 5);
  struct Place {
    int slot, x, y;
  };
  for (const Place& p : {Place{0, 280, 192}, Place{1, 240, 152}, Place{2, 320, 112}}) {
    EXPECT_EQ(Battle.SlotX[size_t(p.slot)], p.x);
    EXPECT_EQ(Battle.SlotY[size_t(p.slot)], p.y);
    EXPECT_EQ(Battle.SlotW[size_t(p.slot)], 40);
    EXPECT_EQ(Battle.SlotH[size_t(p.slot)], 40);
  }
  // Impact glow, 5 beam frames, 4 flash frames, 5 bolts; the restore shows
  // the last bolt frame again instead of the screen from before.
  ASSERT_EQ(frames().size(), 16u);
  EXPECT_GT(Brightness(frames()[0].At(300, 212)), Brightness(kScreen));  // slot 0's centre
  EXPECT_EQ(frames()[0].At(560, 60), kScreen);  // slot 12 is not of the struck side
  for (int y = 0; y < kScreenHeight; y += 37) {
    for (int x = 0; x < kScreenWidth; x += 41) ASSERT_EQ(frames()[15].At(x, y), frames()[14].At(x, y));
  }
  EXPECT_FALSE(AllPixelsAre(frames()[15].picture, kScreen));
}

TEST_F(TargetScenesTest, TheMutualKillMarksEveryHitUnitOnBothSides) {
  Game.Action.TargetSide = 0;
  Battle.HitFlags[15] = 1;  // an enemy, centre (320, 80)
  Battle.HitFlags[3] = 1;   // a party member, centre (240, 320)
  Play(Effect::MutualKill);
  // 8 red frames, 26 stretch frames, the restore.
  ASSERT_EQ(frames().size(), 35u);
  EXPECT_EQ(k3test::Red(frames()[7].At(0, 0)), k3test::Red(kScreen) | (255 - 143));
  const auto& first = frames()[8];
  for (int x : {320, 240}) {
    const int y = x == 320 ? 80 : 320;
    EXPECT_GT(Brightness(first.At(x, y)), Brightness(frames()[7].At(x, y))) << x;
  }
  EXPECT_EQ(first.At(440, 80), frames()[7].At(440, 80));  // slot 18 is not hit
}

TEST_F(TargetScenesTest, TheOverdrivesLastFiveSparkleStepsDrawNothing) {
  Game.Action.TargetSide = 10;
  SetSlotRect(12, 280, 180, 40, 40);  // centre (300, 200)
  Battle.HitFlags[12] = 1;
  Play(Effect::Overdrive);
  // 7 glow frames, 15 sparkle frames, the restore.
  ASSERT_EQ(frames().size(), 23u);
  const auto& saved = frames()[6];
  for (int i = 0; i < 15; ++i) {
    const int d = 12 * i;
    const auto& f = frames()[7 + i];
    const bool drawn = f.At(300 + d, 200 + d) != saved.At(300 + d, 200 + d);
    EXPECT_EQ(drawn, i < 10) << "step " << i;
  }
}

TEST_F(TargetScenesTest, TheLifeBoostersRingsStandOnlyOnHitUnits) {
  Game.Action.TargetSide = 0;
  Battle.HitFlags[2] = 1;  // centre (200, 320)
  AtCell(10, 2);
  Play(Effect::LifeBooster);
  ASSERT_EQ(frames().size(), 14u + 23u + 1u);
  const auto& ring = frames()[14];  // radius 20, (127, 255, 0)
  EXPECT_EQ(ring.At(200, 320), kScreen | 0x007FFF00);
  EXPECT_EQ(ring.At(400, 320), frames()[13].At(400, 320));
  EXPECT_EQ(frames()[37].time, 14 * 80 + 800 + 23 * 80 + 1200);
}

}  // namespace
