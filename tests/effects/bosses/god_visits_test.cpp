/*
 * Plays the heaven god's entrance and departure and the wind god's entrance through the dispatcher
 * on a virtual clock, then judges them by their length and by which pixels changed. The fixture
 * paints the screen surfaces in one flat colour, so a pixel of another colour above row 300 counts
 * as the god's. Play measures a scene and GodPixels counts within a band of columns. Whatever must
 * be seen halfway through is scheduled on the backend before Play, which returns only when the
 * scene is over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "effects/dispatcher.h"
#include "effects/ports.h"
#include "engine/graphics/graphics_state.h"
#include "engine/ports.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace {

constexpr uint32_t kField = 0x00304050;

class GodVisitsTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
    for (plat::Bitmap* b : {&Gfx.BackBuffer, &Gfx.FieldBackdrop, &Gfx.UnitsFrame})
      plat::FillPixels(*b, 0, 0, kScreenWidth, kScreenHeight, kField);
    // The banner waits for the player: the confirm comes when nothing else is left.
    backend().on_starve = [](plat::HeadlessBackend& b) {
      Session.MenuResult = 1;
      plat::Event nudge;
      nudge.type = plat::EventType::KeyUp;
      nudge.vk = 13;
      nudge.time = b.Now() + 500;
      b.Schedule(nudge);
    };
    // The departure test reads presents by index, so those made during setup must not be in the
    // list.
    backend().ClearPresents();
  }
  int Play(Effect effect) {
    const uint32_t start = now();
    PlayEffect(effect);
    return plat::MsDiff(now(), start);
  }
  // Pixels in the columns [x0, x1) above the shadow that are not the field.
  static int GodPixels(const plat::Bitmap& b, int x0, int x1) {
    // Clamping lets a case name columns off the screen: [-145, 305) counts columns 0 to 304.
    int n = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = std::max(0, x0); x < std::min(kScreenWidth, x1); ++x) n += b.Row(y)[x] != kField;
    return n;
  }
};

TEST_F(GodVisitsTest, TheHeavenGodsOwnBattleShowsTheStruckCharacterFirst) {
  struct Case {
    int boss;
    bool flash;
  };
  for (const Case c : {Case{16, true}, Case{10, false}}) {
    SCOPED_TRACE(c.boss);
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, kField);
    Game.BossKind = c.boss;
    plat::Bitmap at_flash;
    // 1050 ms falls inside both cases, as even the short one lasts 1740 ms. The bitmap stays empty
    // if the action never runs, which the width check catches.
    backend().ScheduleAction(now() + 1050, [&at_flash] { at_flash = Gfx.BackBuffer; });
    const int length = Play(Effect::HeavenGodEntrance);
    ASSERT_EQ(at_flash.Width(), kScreenWidth);
    // The flash fills the blue channel and keeps the rest, turning 0x304050 into 0x3040FF.
    EXPECT_EQ(at_flash.Row(10)[10] == (kField | 0x0000FF), c.flash);
    // Without the prelude: six frames of descent and the 28 shake frames.
    if (c.flash) {
      // Only a lower bound of 4880 ms, because the banner's wait for the confirm comes on top.
      EXPECT_GT(length, 1000 + 800 + 8 * 80 + 700 + 6 * 80 + 28 * 45);
    } else {
      EXPECT_EQ(length, 6 * 80 + 28 * 45);
    }
  }
}

TEST_F(GodVisitsTest, TheHeavenGodStandsWhereTheSummonOrTheFieldMapPutsIt) {
  struct Case {
    int mirrored, on_field_map;
    int left, right;  // the columns the god's picture takes
  };
  for (const Case c : {Case{0, 0, 35, 485}, Case{1, 0, 285, 735}, Case{0, 1, -145, 305}}) {
    SCOPED_TRACE(c.mirrored * 10 + c.on_field_map);
    // The entrance leaves its god on the back buffer, so without repainting the next case would
    // count the former god too.
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, kField);
    Battle.SummonMirrored = c.mirrored;
    Game.ScenarioVars[263] = c.on_field_map;
    Play(Effect::HeavenGodEntrance);
    // The god stays on the screen the battle goes on with.
    EXPECT_GT(GodPixels(Gfx.BackBuffer, c.left, c.right), 1000);
    EXPECT_EQ(GodPixels(Gfx.BackBuffer, 0, c.left), 0);
    EXPECT_EQ(GodPixels(Gfx.BackBuffer, c.right, kScreenWidth), 0);
  }
}

TEST_F(GodVisitsTest, TheHeavenGodRestsThreeSecondsBeforeItRisesAndLeavesTheFieldEmpty) {
  EXPECT_EQ(Play(Effect::HeavenGodDeparture), 80 + 3000 + 46 * 80);
  const auto& presents = backend().presents();
  ASSERT_GE(presents.size(), 2u);
  // One 80 ms frame and the 3000 ms rest separate the first two presents.
  EXPECT_EQ(plat::MsDiff(presents[1].time, presents[0].time), 3080);
  EXPECT_EQ(GodPixels(Gfx.BackBuffer, 0, 520), 0) << "no god and no shadow";
}

TEST_F(GodVisitsTest, OnTheFieldMapTheDepartureRedrawsTheViewWithoutPresentingAndKeepsTheCallersSetting) {
  Game.ScenarioVars[263] = 1;
  ScenarioPort.CurrentView = [] { return ViewCell{3, 2}; };
  struct Draw {
    int px, py, no_present;
  };
  std::vector<Draw> draws;
  EffectsPort.DrawField = [&draws](int px, int py) { draws.push_back({px, py, Session.NoPresent}); };
  // Both values are tried because a scene that simply reset the flag to 0 would pass with the
  // first alone.
  for (const int caller : {0, 1}) {
    SCOPED_TRACE(caller);
    draws.clear();
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, kField);
    Session.NoPresent = caller;
    Play(Effect::HeavenGodDeparture);
    ASSERT_EQ(draws.size(), 1u);
    // View cell (3, 2) at 40 pixels a cell gives (120, 80).
    EXPECT_EQ(draws[0].px, 120);
    EXPECT_EQ(draws[0].py, 80);
    EXPECT_EQ(draws[0].no_present, 1);
    EXPECT_EQ(Session.NoPresent, caller);
  }
}

TEST_F(GodVisitsTest, TheWindGodGlidesInAndStays) {
  Game.BossKind = 10;
  Play(Effect::WindGodEntrance);
  // It stops with its picture's corner at (29, 38).
  EXPECT_GT(GodPixels(Gfx.BackBuffer, 29, 489), 1000);
  EXPECT_EQ(GodPixels(Gfx.BackBuffer, 0, 29), 0);
}

}  // namespace
