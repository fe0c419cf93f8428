/*
 * Plays single effect scenes on a fixed battle scene and checks the recording each leaves: how
 * many frames it has, how long it lasts and which pixels are lit. A test sets slots, effect cell
 * and random draws first, because Play runs the whole scene before it returns. Where a test plays
 * several cases, Restart comes before the setup of each. Cells are 40 pixels square, so cell n has
 * its centre at 40n + 20, which is where most of the probe coordinates come from.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects/unit_hits/scene_fixture.h"
#include "scenario/effects_ports.h"
#include "scenario/field/field_state.h"

namespace {

using k3test::SceneTest;
using PointEffectsTest = SceneTest;

// Full red with 0x18 green and 0x20 blue, the colour expected where a red disc at full strength
// lies over the ground.
constexpr uint32_t kRedOverGround = plat::PixelRGB(255, 0x18, 0x20);

// Each phase's frames and holds, on the frame schedule.
TEST_F(PointEffectsTest, EachScenePacesItsPhasesAndHolds) {
  struct Case {
    Effect effect;
    int frames, ms;
  };
  // The sums follow the phases, and a hold adds time without adding a frame. DeathPillar has 11 +
  // 1 = 12 frames but lasts 880 + 500 + 160 + 500 = 2040 ms. In SilenceSealGreat the second phase
  // shows 8 frames over ten steps of 80 ms, so the two columns can't be derived from each other.
  for (const Case& c : {Case{Effect::SelfDestructRing, 16, 16 * 80 + 800},
                        Case{Effect::DeathPillar, 11 + 1, 11 * 80 + 500 + 160 + 500},
                        Case{Effect::NuclearBursts, 7 + 7 * 6, 7 * 80 + 42 * 80 + 500},
                        Case{Effect::SleepGlowDissolve, 9 + 9, 9 * 80 + 800 + 9 * 130},
                        Case{Effect::SparkleCircle, 3 + 37, 3 * 100 + 37 * 80 + 500},
                        Case{Effect::ConvergingGlowStrength, 12 + 32 + 1 + 4, 44 * 80 + 4 * 125 + 800},
                        Case{Effect::Disintegrate, 21, 21 * 80 + 1000},
                        Case{Effect::SilenceSealGreat, 5 + 8, 5 * 80 + 500 + 10 * 80 + 1200},
                        Case{Effect::HealingBurst, 4 + 1 + 6 + 15 + 1, 4 * 80 + 21 * 80 + 800},
                        Case{Effect::ShockWave, 31, 31 * 80}}) {
    SCOPED_TRACE(int(c.effect));
    Restart();
    // One setup, with slot 11 hit and slot 1 acting, serves all ten scenes.
    Hit(11, 120, 160, 40, 80);
    SetSlotRect(1, 480, 200, 40, 40);
    Game.ActingSlot = 1;
    Play(c.effect);
    EXPECT_EQ(frames(), c.frames);
    EXPECT_EQ(length_, c.ms);
  }
}

TEST_F(PointEffectsTest, TheMeteorDotFallsFiveRowsAFrameDownToTheEffectCell) {
  struct Case {
    int cell_y, frames;
  };
  // A row is 40 pixels, or eight steps of five, so the count is 8 * cell_y + 4. For row 5 that
  // gives 44 frames, and the last dot is probed at 5 * 43 + 20 = 235, inside the cell's rows 200
  // to 239.
  for (const Case& c : {Case{0, 4}, Case{10, 84}, Case{5, 44}}) {
    SCOPED_TRACE(c.cell_y);
    Restart();
    Battle.EffectCellX = 3;
    Battle.EffectCellY = c.cell_y;
    Play(Effect::MeteorDot);
    ASSERT_EQ(frames(), c.frames);
    EXPECT_EQ(length_, 65 * c.frames + 1400);
    const int last = c.frames - 1;
    EXPECT_EQ(pixel(last, 140, 5 * last + 20), plat::PixelRGB(200, 200, 200) | kGround);
    EXPECT_FALSE(Lit(last, 140, 5 * last + 10));  // the dot of the frame before is gone
  }
}

TEST_F(PointEffectsTest, TheHeartPulsesShrinkOnTheActorWithAPlainFrameAfterEach) {
  SetSlotRect(14, 280, 200, 40, 40);  // centre (300, 220)
  Game.ActingSlot = 14;
  Play(Effect::HeartPulse);
  ASSERT_EQ(frames(), 10 + 1 + 7 + 1 + 4 + 1);
  EXPECT_EQ(length_, 24 * 80 + 300);
  // The pulses take frames 0 to 9, 11 to 17 and 19 to 22, which leaves 10, 18 and 23 plain. The
  // actor's centre is lit for as long as a disc of any size is drawn.
  for (int i = 0; i < frames(); ++i) {
    const bool is_plain = i == 10 || i == 18 || i == 23;
    EXPECT_EQ(Lit(i, 300, 220), !is_plain) << i;
  }
  EXPECT_EQ(pixel(0, 300, 220), kRedOverGround);  // red 255, radius 60
  EXPECT_TRUE(Lit(0, 300 + 58, 220));
  EXPECT_EQ(pixel(2, 300, 220), plat::PixelRGB(223, 0x18, 0x20));  // 16 less red each frame
  // The radius loses 6 a frame, so after nine steps 60 has become 6 and a point 8 pixels out is
  // dark.
  EXPECT_FALSE(Lit(9, 300 + 8, 220));  // radius 6 at the end of the first pulse
}

TEST_F(PointEffectsTest, TheCampHealingGlowsOnEachMembersFieldPlace) {
  struct Case {
    int lift;
    bool high_lit, low_lit;
  };
  for (const Case& c : {Case{8, true, false}, Case{0, false, true}}) {
    SCOPED_TRACE(c.lift);
    Restart();
    InstallEffectsPorts();
    Game.PartyLast = 0;
    Field.MemberScreenX[0] = 200;
    Field.MemberScreenY[0] = 100;
    Field.MemberScreenX[1] = 400;  // not in the party
    Field.MemberScreenY[1] = 300;
    Field.SpriteLift = c.lift;
    Play(Effect::CampHealing);
    ASSERT_EQ(frames(), 12);
    EXPECT_EQ(length_, 12 * 65 + 300);
    // The last glow is 120 px round (220, 120 - lift).
    EXPECT_EQ(Lit(11, 220, 65), c.high_lit);
    // The two rows tell the lifts apart. With lift 8 the centre is on row 112, 47 pixels from row
    // 65 and 49 from row 161; with lift 0 it is on row 120, 55 and 41 away. The glow has faded out
    // by 49 pixels, so just one of the rows is lit in each case.
    EXPECT_EQ(Lit(11, 220, 161), c.low_lit);
    EXPECT_EQ(pixel(11, 220, 120 - c.lift) & 0x0000FF00u, 0x0000FF00u);
    EXPECT_FALSE(AnyLit(11, 330, 200, 600, 440));
  }
}

TEST_F(PointEffectsTest, TheSpiritShotBeamReaches529PixelsEachWayAndIsCutByTheEdges) {
  struct Case {
    int cell_x;
    int x_in, x_out;  // on the beam's top row
  };
  const uint32_t white = plat::PixelRGB(255, 255, 255);
  // The beam grows 23 pixels a frame, so its 24th frame, index 9 + 23, reaches 23 * 23 = 529 from
  // the cell's centre. Cell 0 starts from x = 20 and is measured to the right, cell 14 from x =
  // 580 to the left; the opposite arm of each runs off the screen.
  for (const Case& c : {Case{0, 20 + 529, 20 + 530}, Case{14, 580 - 529, 580 - 530}}) {
    SCOPED_TRACE(c.cell_x);
    Restart();
    Battle.EffectCellX = c.cell_x;
    Play(Effect::SpiritShot);
    ASSERT_EQ(frames(), 9 + 24 + 1 + 1);
    EXPECT_EQ(length_, 34 * 80 + 160);
    const int beam = 9 + 23;
    EXPECT_EQ(pixel(beam, c.x_in, 220), white);
    EXPECT_NE(pixel(beam, c.x_out, 220), white);
    EXPECT_NE(pixel(beam, c.x_in, 219), white);
    EXPECT_NE(pixel(beam - 1, c.x_in, 220), white);  // 23 px short a frame before
    EXPECT_EQ(pixel(beam, c.x_out + (c.x_out > c.x_in ? 5 : -5), 222), white);  // the pointed middle
    EXPECT_EQ(pixel(34, 0, 0), white);
  }
}

TEST_F(PointEffectsTest, TheRayGunFiresTowardsTheTargetSideWhenTheTargetIsTheActor) {
  struct Case {
    int side;
    bool right_lit;
  };
  // The actor stands on the effect point, so the two give the beam no direction and the side has
  // to decide it: 0 fires right, 10 fires left. Columns 500 and 30 are far from the actor at 180,
  // where the fixed draws keep the sparks.
  for (const Case& c : {Case{0, true}, Case{10, false}}) {
    SCOPED_TRACE(c.side);
    Restart();
    RandomOverride = [](int n) { return n / 2; };  // sparks land on the actor
    Game.Action.TargetSide = c.side;
    SetSlotRect(3, 160, 200, 40, 40);  // centre (180, 220), the effect point
    Game.ActingSlot = 3;
    Play(Effect::RayGun);
    ASSERT_EQ(frames(), 54 + 8 + 1);
    EXPECT_EQ(Lit(30, 500, 220), c.right_lit);
    EXPECT_EQ(Lit(30, 30, 220), !c.right_lit);
    EXPECT_FALSE(Lit(17, 500, 220) || Lit(17, 30, 220));  // no beam before frame 18
  }
}

TEST_F(PointEffectsTest, TheRayGunsRedDiscReaches240InFrame53AndShrinksInStepsOf30) {
  RandomOverride = [](int n) { return n / 2; };
  Battle.EffectCellX = 7;  // the point (300, 220)
  // A vertical beam stays on column 300, so the probes to the left of it meet only the disc.
  SetSlotRect(5, 280, 0, 40, 40);  // the actor above it: the beam runs straight down
  Game.ActingSlot = 5;
  Play(Effect::RayGun);
  ASSERT_EQ(frames(), 63);
  EXPECT_EQ(length_, 62 * 80);
  EXPECT_FALSE(Lit(52, 300 - 239, 220));  // radius 232
  EXPECT_EQ(pixel(53, 300 - 239, 220), kRedOverGround);
  EXPECT_FALSE(Lit(53, 300 - 243, 220));
  EXPECT_EQ(pixel(54, 300 - 239, 220), kRedOverGround);  // 240 again as it starts to shrink
  EXPECT_FALSE(Lit(55, 300 - 239, 220));
  // Seven steps of 30 after frame 54 leave 240 - 210 = 30. The probes at 29 and 33 pixels stand
  // just inside and just outside that edge, as 239 and 243 do for the full disc.
  EXPECT_EQ(pixel(61, 300 - 29, 220), kRedOverGround);  // 30 at the end
  EXPECT_FALSE(Lit(61, 300 - 33, 220));
  EXPECT_FALSE(AnyLit(62, 0, 0, 600, 440));  // the screen put back
}

TEST_F(PointEffectsTest, TheMegaHammerFallsFromAboveTheScreenOntoTheEffectRow) {
  struct Case {
    int cell_y, falls;
  };
  // Five rows further down take five more frames, so the hammer falls one 40 pixel row a frame.
  // For row 5 the landing is frame 11 + 16 + 9 - 1 = 35, and ten more frames follow it.
  for (const Case& c : {Case{0, 4}, Case{5, 9}}) {
    SCOPED_TRACE(c.cell_y);
    Restart();
    // The actor is kept well to the right of column 180, where the landing is probed.
    SetSlotRect(2, 480, 200, 40, 40);
    Game.ActingSlot = 2;
    Battle.EffectCellY = c.cell_y;
    Play(Effect::MegaHammer);
    ASSERT_EQ(frames(), 11 + 16 + c.falls + 10);
    EXPECT_EQ(length_, (37 + c.falls) * 80 + 1000 + 1700 + 1000);
    const int landed = 11 + 16 + c.falls - 1;  // its centre on the effect point
    EXPECT_TRUE(Lit(landed, 180, 40 * c.cell_y + 20));
    EXPECT_FALSE(Lit(landed, 180, 40 * c.cell_y + 130));
  }
}

TEST_F(PointEffectsTest, NoMoreThan45PuffsOfThePoisonCloudEverShow) {
  // Puffs 0..44 at the cloud's top left, the rest at its bottom right; all
  // start at phase 1.
  int call = 0;
  RandomOverride = [&call](int n) {
    // Each puff takes three draws in a row, the third being its phase. Puff 44 uses calls 132 to
    // 134, so call 135 is the first to place a puff at the bottom right.
    const int puff = call / 3, draw = call % 3;
    ++call;
    return draw == 2 || puff < 45 ? 0 : n - 1;
  };
  Play(Effect::PoisonCloud);
  ASSERT_EQ(frames(), 1 + 18);
  EXPECT_EQ(length_, 18 * 110 + 800);
  const uint32_t flashed = pixel(1, 599, 439);  // the ground after the green flash
  EXPECT_NE(flashed, kGround);
  // The bottom right must keep the flashed ground in each frame after the first. A single puff
  // numbered 45 or more would darken or tint it here.
  for (int i = 1; i < frames(); ++i) EXPECT_EQ(pixel(i, 330, 370), flashed) << i;
  EXPECT_NE(pixel(1, 80, 120), flashed);  // phase 1: the largest
  EXPECT_EQ(pixel(6, 80, 120), flashed);  // phase 6: gone
  EXPECT_NE(pixel(7, 80, 120), flashed);  // and back
}

// A close during a scene ends it at once, without the screen put back.
TEST_F(PointEffectsTest, AQuitDuringAnySceneReturnsAtOnce) {
  const Effect scenes[] = {
      Effect::FireDome,         Effect::PlasmaBolt,        Effect::HealingGlow,    Effect::SleepBubbles,
      Effect::PoisonDots,       Effect::StrengthRings,     Effect::TripleSlash,    Effect::NuclearSpark,
      Effect::DeathCross,       Effect::PoisonRain,        Effect::PlasmaColumn,   Effect::DeathMark,
      Effect::IceCrystal,       Effect::SparkleRise,       Effect::SparkleColumn,  Effect::ShieldCrescent,
      Effect::HealingColumn,    Effect::PlasmaStrip,       Effect::SilenceSeal,    Effect::HitFlash,
      Effect::SelfDestructRing, Effect::SpiritShot,        Effect::CampHealing,    Effect::HeartPulse,
      Effect::DeathPillar,      Effect::NuclearBursts,     Effect::SleepGlowDissolve, Effect::MeteorDot,
      Effect::SparkleCircle,    Effect::ConvergingGlowShield, Effect::ConvergingGlowStrength,
      Effect::Disintegrate,     Effect::SilenceSealGreat,  Effect::HealingBurst,   Effect::PoisonCloud,
      Effect::RayGun,           Effect::ShockWave,         Effect::MegaHammer};
  for (Effect e : scenes) {
    // At an 80 ms pace, 30 ms falls inside the first frame's wait and 300 ms a few frames into the
    // scene, so both an early and a later wait are interrupted.
    for (int quit_at : {30, 300}) {
      SCOPED_TRACE(testing::Message() << int(e) << " at " << quit_at);
      Restart();
      for (int s = 10; s < 14; ++s) Hit(s, 40 + 40 * (s % 2), 80 + 80 * (s - 10), 40, 80);
      SetSlotRect(1, 480, 200, 40, 40);
      Game.ActingSlot = 1;
      Game.Action.TargetSlot = 11;
      // The close has to be scheduled before the scene starts, since PlayEffect doesn't return
      // until the scene is over.
      backend().ScheduleAction(now() + uint32_t(quit_at), [] { Session.QuitRequested = 1; });
      const int started = elapsed();
      PlayEffect(e);
      // One millisecond of slack is allowed: a close at 300 must end the scene by 301. The flag
      // must still be set afterwards, so a scene may not clear it.
      EXPECT_LE(elapsed() - started, quit_at + 1);
      EXPECT_EQ(Session.QuitRequested, 1);
    }
  }
}

TEST_F(PointEffectsTest, TheTwoConvergingGlowsDifferOnlyInGreen) {
  RandomOverride = [](int n) { return n / 3; };
  Play(Effect::ConvergingGlowShield);
  // The first run's pictures are kept here because the second run replaces those that frame()
  // gives.
  std::vector<plat::Bitmap> yellow;
  for (int i = 0; i < frames(); ++i) yellow.push_back(frame(i));
  Restart();
  // Both runs get the same draws, so the glows take the same places and only their colour can
  // differ.
  RandomOverride = [](int n) { return n / 3; };
  Play(Effect::ConvergingGlowStrength);
  ASSERT_EQ(frames(), int(yellow.size()));
  ASSERT_EQ(frames(), 12 + 32 + 1 + 4);
  bool green_differs = false;
  for (int i = 0; i < frames(); ++i) {
    for (int y = 0; y < kScreenHeight; y += 3) {
      for (int x = 0; x < kScreenWidth; x += 3) {
        const uint32_t a = yellow[size_t(i)].Row(y)[x], b = pixel(i, x, y);
        // The mask drops the green byte and leaves red and blue, which must match on every third
        // pixel of every third row.
        ASSERT_EQ(a & 0x00FF00FFu, b & 0x00FF00FFu) << i << " " << x << "," << y;
        green_differs = green_differs || a != b;
      }
    }
  }
  // Without this check, two scenes with identical pictures would pass as well.
  EXPECT_TRUE(green_differs);
}

}  // namespace
