/*
 * Plays the boss defeat and party wipe scenes on a virtual clock and checks how long they last and
 * what they leave for the battle: hit flags, the back buffer and the saved screen. Play paints a
 * known screen, runs one effect to its end and returns the elapsed virtual time, so the expected
 * lengths are exact sums of frames and pauses. Scheduled actions look at the screen or request a
 * quit while a scene is still running.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "battle/state.h"
#include "data/random.h"
#include "data/session_state.h"
#include "data/state.h"
#include "effects/dispatcher.h"
#include "effects/pixels.h"
#include "effects/whole_screen/screen_scene_test.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kScreen = k3test::kSceneScreen;
constexpr uint32_t kGround = 0x00405060;
// The shakes and the red alarm before a defeat: 2200 ms, three flashes of
// 80 ms each with three shakes of four 45-ms frames and 600 ms, then 1500 ms.
constexpr int kAlarmMs = 2200 + 3 * (80 + 3 * 4 * 45 + 600) + 1500;
// 810 + 1440 + 2000 = 4250 ms for the dash; the split below adds 3960 ms, and only when there is a
// member to cut.
constexpr int kDashMs = 9 * 90 + 18 * 80 + 2000;
constexpr int kSplitMs = 8 * 80 + 800 + 8 * 65 + 1000 + 1000;

uint32_t White() { return plat::PixelFromColor(plat::ColorRef(255, 255, 255)); }

class BossDefeatsTest : public k3test::ScreenSceneTest {
 protected:
  void SetUp() override {
    ScreenSceneTest::SetUp();
    plat::FillPixels(Gfx.FieldBackdrop, 0, 0, kScreenWidth, kScreenHeight, kGround);
    Game.PartyLast = 3;
    // Everybody needs HP for the timing test, since a dash that finds nobody alive ends without
    // the split.
    for (int s = 0; s <= 3; ++s) Game.Units[size_t(s)].SlotHP = 50;
  }
  int Play(Effect effect) {
    Paint(kScreen);
    const uint32_t start = now();
    PlayEffect(effect);
    return plat::MsDiff(now(), start);
  }
};

TEST_F(BossDefeatsTest, EachSceneTakesItsTime) {
  struct Case {
    Effect effect;
    int ms;
  };
  const Case cases[] = {
      {Effect::BossDefeat, kAlarmMs + 32 * 80 + 2000 + 16 * 80 + 3500},
      {Effect::M209Defeat, kAlarmMs + 201 * 80 + 3500},
      {Effect::M203DashSplit, kDashMs + kSplitMs},
      {Effect::M211DashSplit, kDashMs + kSplitMs},
      {Effect::CollapseBoss17Backdrop, 3 * 3 * 160 + 2000 + 139 * 80 + 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.effect));
    EXPECT_EQ(Play(c.effect), c.ms);
  }
}

TEST_F(BossDefeatsTest, TheDashCutsOnlyALivingMemberAndLeavesTheEnemiesAlone) {
  struct Case {
    const char* what;
    int living;  // the one member with HP; -1 none
    int draw;
    int marked;
  };
  const Case cases[] = {{"the one living member", 2, 0, 2}, {"another one", 0, 0, 0}, {"nobody to cut", -1, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int s = 0; s <= 3; ++s) {
      // Slot 1 gets negative HP unless it is the chosen one, so a scene that took any nonzero HP
      // for living would pick it.
      Game.Units[size_t(s)].SlotHP = s == c.living ? 10 : (s == 1 ? -5 : 0);
      Battle.HitFlags[size_t(s)] = 1;
    }
    Battle.HitFlags[12] = 1;
    Battle.SlotY[size_t(c.living < 0 ? 0 : c.living)] = 200;
    // The draw picks among the living, not among the slots: a draw of 0 marks slot 2 when only
    // slot 2 has HP.
    RandomOverride = [&c](int) { return c.draw; };
    const int ms = Play(Effect::M211DashSplit);
    for (int s = 0; s <= 3; ++s) EXPECT_EQ(Battle.HitFlags[size_t(s)], s == c.marked ? 1 : 0) << s;
    EXPECT_EQ(Battle.HitFlags[12], 1) << "enemy flags stay";
    EXPECT_EQ(ms, c.marked < 0 ? kDashMs : kDashMs + kSplitMs);
  }
}

TEST_F(BossDefeatsTest, TheFirePillarWithAPartyOfOneShowsNoCrossAndWipesNoSprite) {
  for (int s = 1; s <= 2; ++s) {
    Battle.SlotX[size_t(s)] = 520;
    Battle.SlotY[size_t(s)] = 240 + 40 * s;
    Battle.SlotW[size_t(s)] = Battle.SlotH[size_t(s)] = 40;
  }
  for (int party_last : {0, 2}) {
    SCOPED_TRACE(party_last);
    Game.PartyLast = party_last;
    // The crosses stand while the battle waits after the pillar.
    const plat::Bitmap* crosses = nullptr;
    plat::Bitmap during;
    // The pointer stays null if the scene ends before 7200 ms, which the assertion after Play
    // catches before the picture is read.
    backend().ScheduleAction(now() + 7200, [&] { during = Gfx.BackBuffer; crosses = &during; });
    Play(Effect::PartyWipeFirePillar);
    ASSERT_TRUE(crosses);
    bool marked = false;
    for (int y = 230; y < 330; ++y) {
      for (int x = 480; x < 600; ++x) marked = marked || during.Row(y)[x] != kScreen;
    }
    EXPECT_EQ(marked, party_last > 0);
    // The member of slot 1 stands at (520, 280): its cell's lowest row is wiped first.
    EXPECT_EQ(Gfx.SavedScreen.Row(279)[530] == plat::PixelFromColor(0), party_last > 0);
    EXPECT_EQ(Gfx.SavedScreen.Row(279)[500], kScreen) << "only the member's column";
  }
}

TEST_F(BossDefeatsTest, TheCollapseEndsOnAWhiteScreenThatStays) {
  Play(Effect::CollapseBoss17Backdrop);
  EXPECT_TRUE(AllPixelsAre(Gfx.BackBuffer, White()));
  EXPECT_TRUE(AllPixelsAre(Gfx.SavedScreen, White()));
}

TEST_F(BossDefeatsTest, TheDefeatLeavesThePartyOnItsGround) {
  Game.PartyLast = -1;  // nobody drawn over the ground
  Play(Effect::BossDefeat);
  EXPECT_TRUE(AllPixelsAre(Gfx.SavedScreen, kGround));
}

TEST_F(BossDefeatsTest, AQuitLeavesTheLongLoopsAtOnce) {
  for (Effect effect : {Effect::M209Defeat, Effect::CollapseBoss17Backdrop}) {
    SCOPED_TRACE(int(effect));
    Session.QuitRequested = 0;
    // 9000 ms falls inside the long frame loop of both scenes: 7360 to 23440 ms for M209Defeat,
    // 3440 to 14560 ms for the collapse. The extra 80 ms allow for the frame in progress.
    backend().ScheduleAction(now() + 9000, [] { Session.QuitRequested = 1; });
    EXPECT_LE(Play(effect), 9000 + 80);
  }
}

}  // namespace
