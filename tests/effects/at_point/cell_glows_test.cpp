#include <gtest/gtest.h>

#include <algorithm>

#include "data/state.h"
#include "effects/effect.h"
#include "effects/pixels.h"
#include "effects/cell_scene_fixture.h"

namespace {

using k3test::Brightness;

class CellGlowsTest : public k3test::CellSceneTest {};

TEST_F(CellGlowsTest, TheEnergyGatherEndsAfterTheGatheringWhenTheStorySaysSo) {
  AtCell(7, 5);
  struct Case {
    int slot549;
    size_t frames;
    int end;
  };
  // 40 gathering frames and the plain screen; then 10 burst frames and a hold.
  for (const Case& c : {Case{1, 42, 3200}, Case{0, 52, 3200 + 900 + 1500}, Case{2, 52, 3200 + 900 + 1500}}) {
    SCOPED_TRACE(c.slot549);
    Game.ScenarioVars[549] = c.slot549;
    const int start = elapsed();
    Play(Effect::EnergyGather);
    ASSERT_EQ(frames().size(), c.frames);
    EXPECT_EQ(elapsed() - start, c.end);
    EXPECT_EQ(frames()[40].At(300, 220), kScreen);
  }
}

// Particles that set off beyond the phase's frames would light the far
// corner they start from; a start far from the others shows whether they do.
TEST_F(CellGlowsTest, OnlyTheParticlesThatSetOffWithinTheGatheringAreDrawn) {
  AtCell(4, 3);  // centre (180, 140); a particle from (399, 399) first shows near (410, 370)
  struct Case {
    Effect effect;
    int first_frame, frames;
    int moving;  // particles 0 .. moving - 1 set off within the phase
  };
  for (const Case& c : {Case{Effect::EnergyGather, 0, 40, 41}, Case{Effect::BlackHole, 21, 60, 61}}) {
    SCOPED_TRACE(int(c.effect));
    for (bool late_ones_far : {true, false}) {
      // Draws 2p and 2p + 1 place particle p; the far start is (399, 399).
      PinRandom([&](int k, int n) { return !late_ones_far || k / 2 >= c.moving ? n - 1 : 0; });
      Game.ScenarioVars[549] = 1;
      Play(c.effect);
      const uint32_t before = c.first_frame ? frames()[size_t(c.first_frame - 1)].At(410, 370) : kScreen;
      bool lit = false;
      for (int f = c.first_frame; f < c.first_frame + c.frames; ++f) lit |= frames()[size_t(f)].At(410, 370) != before;
      EXPECT_EQ(lit, !late_ones_far) << late_ones_far;
    }
  }
}

TEST_F(CellGlowsTest, TheGrenadeBandsGrowToTheTallestOfTheFirstFifteenAndTheBlastLasts44Frames) {
  AtCell(7, 5);
  struct Case {
    int low_limit, high_limit;  // bands 0..14, bands 15..19 (as 2 + draw)
    int band_frames;
  };
  for (const Case& c : {Case{0, 0, 1}, Case{9, 9, 10}, Case{0, 9, 1}, Case{4, 0, 5}}) {
    SCOPED_TRACE(c.band_frames);
    PinRandom([&](int k, int n) { return n == 10 ? (k / 2 < 15 ? c.low_limit : c.high_limit) : 100; });
    Play(Effect::GrenadeBomb);
    // Bands, 8 white frames, 44 blast frames, the plain screen, the restore.
    ASSERT_EQ(frames().size(), size_t(c.band_frames + 8 + 44 + 2));
    const auto& last_band = frames()[size_t(c.band_frames - 1)];
    EXPECT_EQ(frames()[size_t(c.band_frames)].time, last_band.time + 90 + 300);
    const int blast = c.band_frames + 8;
    EXPECT_EQ(frames()[size_t(blast)].time, frames()[size_t(blast - 1)].time + 80 + 300);
    EXPECT_EQ(frames()[size_t(blast + 44)].time, frames()[size_t(blast)].time + 44 * 80);
  }
}

TEST_F(CellGlowsTest, TheExplosionsPuffsAreClippedAtTheScreenEdges) {
  struct Case {
    int cell_x, cell_y;
    int corner_x, corner_y;
    int draw;  // every puff's place: the largest puff centred on the corner
  };
  for (const Case& c : {Case{0, 0, 0, 0, 80}, Case{14, 10, 599, 439, 119}}) {
    SCOPED_TRACE(c.cell_x);
    PinRandom([&](int, int) { return c.draw; });
    AtCell(c.cell_x, c.cell_y);
    Play(Effect::Explosion);
    // 16 inverting frames, 49 puff frames, the restore.
    ASSERT_EQ(frames().size(), 66u);
    const uint32_t inverted = kScreen ^ 0x00F0F0F0;
    EXPECT_EQ(frames()[15].At(c.corner_x, c.corner_y), inverted);
    int darkest = Brightness(inverted);
    for (int f = 16; f < 65; ++f) darkest = std::min(darkest, Brightness(frames()[size_t(f)].At(c.corner_x, c.corner_y)));
    EXPECT_LT(darkest, Brightness(inverted));
    EXPECT_EQ(frames()[65].At(300, 220), kScreen);
  }
}

TEST_F(CellGlowsTest, TheShockRingWidensAfterItsHold) {
  AtCell(7, 5);
  Play(Effect::Shock);
  ASSERT_EQ(frames().size(), 36u);
  EXPECT_EQ(frames()[0].time, 1500);
  // The first ring is 150 wide and 45 tall, blue; its hole opens later.
  EXPECT_EQ(frames()[0].At(300 + 140, 220), kScreen | 0x00001FFF);
  EXPECT_EQ(frames()[0].At(300, 220 + 60), kScreen);
  EXPECT_EQ(frames()[10].At(300, 220), kScreen);
}

}  // namespace
