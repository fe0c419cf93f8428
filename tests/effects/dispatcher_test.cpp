#include <gtest/gtest.h>

#include <cstdint>

#include "battle/state.h"
#include "data/session_state.h"
#include "data/state.h"
#include "effects/dispatcher.h"
#include "effects/pixels.h"
#include "effects/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "platform/raster.h"
#include "platform/runtime_error.h"
#include "support/headless.h"

namespace {

constexpr uint32_t kScreen = 0x00336699;
constexpr uint32_t kOlderSave = 0x00AA0000;

bool Filled(const plat::Bitmap& b, uint32_t colour) {
  return b.Width() == kScreenWidth && b.Height() == kScreenHeight && AllPixelsAre(b, colour);
}

// A pending scene and a number without one behave alike: the screen is kept,
// shown again, and the sheets a scene may resize are back at their sizes.
class PlayEffectTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
    Prepare();
  }
  void Prepare() {
    backend().ClearPresents();
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, kScreen);
    screen_hash_ = HashOf(kScreen);
    plat::FillPixels(Gfx.SavedScreen, 0, 0, kScreenWidth, kScreenHeight, kOlderSave);
    // As a scene or a picture load may have left them.
    Gfx.WorkBitmap.Resize(300, 3000);
    Gfx.LayerSheet.Resize(600, 800);
    Gfx.LayerC.Resize(10, 10);
    Gfx.LayerD.Resize(700, 440);
  }
  // What a present of a screen filled with `colour` records.
  uint64_t HashOf(uint32_t colour) {
    const plat::Bitmap kept = Gfx.BackBuffer;
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, colour);
    PresentBackBuffer();
    const uint64_t hash = backend().presents().back().hash;
    backend().ClearPresents();
    Gfx.BackBuffer = kept;
    return hash;
  }
  static void ExpectSheetsAfterAScene() {
    EXPECT_EQ(Gfx.WorkBitmap.Width(), 20);
    EXPECT_EQ(Gfx.WorkBitmap.Height(), 20);
    for (const plat::Bitmap* b : {&Gfx.LayerSheet, &Gfx.LayerC, &Gfx.LayerD}) {
      EXPECT_EQ(b->Width(), kScreenWidth);
      EXPECT_EQ(b->Height(), kScreenHeight);
    }
  }
  uint64_t screen_hash_ = 0;
};

TEST_F(PlayEffectTest, AnEffectWithoutABuiltSceneShowsTheScreenAgainAndChangesNoGameState) {
  for (Effect effect : {Effect::NoScene0, Effect::NoScene164, Effect(200), Effect(-1)}) {
    SCOPED_TRACE(int(effect));
    Prepare();
    const BattleState battle = Battle;
    const EffectsState effects = Effects;
    const auto vars = Game.ScenarioVars;
    PlayEffect(effect);
    ASSERT_EQ(backend().presents().size(), 1u);
    EXPECT_EQ(backend().presents()[0].hash, screen_hash_);
    EXPECT_TRUE(Filled(Gfx.BackBuffer, kScreen));
    EXPECT_TRUE(Filled(Gfx.SavedScreen, kScreen));
    EXPECT_TRUE(Filled(Gfx.SceneBackdrop, kScreen));
    ExpectSheetsAfterAScene();
    EXPECT_EQ(Battle, battle);
    EXPECT_EQ(Effects, effects);
    EXPECT_EQ(Game.ScenarioVars, vars);
    EXPECT_EQ(Session.NoPresent, 0);
  }
}

TEST_F(PlayEffectTest, ACallerThatSavedTheScreenGetsItsCopyBackOnce) {
  Battle.KeepSavedScreen = 1;
  PlayEffect(Effect::NoScene53);
  EXPECT_TRUE(Filled(Gfx.BackBuffer, kOlderSave));
  EXPECT_TRUE(Filled(Gfx.SceneBackdrop, kScreen));  // the scene starts from what was on screen
  ASSERT_EQ(backend().presents().size(), 1u);
  EXPECT_EQ(backend().presents()[0].hash, HashOf(kOlderSave));
  EXPECT_EQ(Battle.KeepSavedScreen, 0);

  // The next effect saves for itself again.
  plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, kScreen);
  PlayEffect(Effect::NoScene53);
  EXPECT_TRUE(Filled(Gfx.BackBuffer, kScreen));
}

TEST_F(PlayEffectTest, WithoutPresentingTheKeptScreenIsOnlyComposed) {
  Session.NoPresent = 1;
  Battle.KeepSavedScreen = 1;
  PlayEffect(Effect::NoScene0);
  EXPECT_TRUE(backend().presents().empty());
  EXPECT_TRUE(Filled(Gfx.BackBuffer, kOlderSave));
  EXPECT_EQ(Battle.KeepSavedScreen, 0);
  EXPECT_EQ(Session.NoPresent, 1);
}

TEST_F(PlayEffectTest, NothingHappensOnceTheGameIsClosing) {
  Session.QuitRequested = 1;
  Battle.KeepSavedScreen = 1;
  plat::FillPixels(Gfx.SceneBackdrop, 0, 0, kScreenWidth, kScreenHeight, 0);
  PlayEffect(Effect::NoScene0);
  EXPECT_TRUE(backend().presents().empty());
  EXPECT_TRUE(Filled(Gfx.SceneBackdrop, 0));
  EXPECT_TRUE(Filled(Gfx.SavedScreen, kOlderSave));
  EXPECT_EQ(Gfx.WorkBitmap.Width(), 300);
  EXPECT_EQ(Battle.KeepSavedScreen, 1);
}

TEST_F(PlayEffectTest, AQuitDuringASceneLeavesTheScreenAsTheSceneLeftIt) {
  Battle.KeepSavedScreen = 1;
  PlayScene([] {
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, 0x00FF00FF);
    Gfx.LayerC.Resize(30, 30);
    Session.QuitRequested = 1;
  });
  EXPECT_TRUE(Filled(Gfx.BackBuffer, 0x00FF00FF));
  EXPECT_TRUE(backend().presents().empty());
  EXPECT_EQ(Gfx.LayerC.Width(), 30);
  EXPECT_EQ(Gfx.WorkBitmap.Width(), kScreenWidth);  // sized for the scene, never back to 20
  EXPECT_EQ(Battle.KeepSavedScreen, 1);
  EXPECT_EQ(Effects.SceneDepth, 0);
}

// A scene abandoned by a run-time error (a picture that fails after the
// snapshot) must not leave the screen half drawn or the sheets at its sizes.
TEST_F(PlayEffectTest, ASceneAbandonedByAnErrorStillGivesTheScreenAndSheetsBack) {
  Battle.KeepSavedScreen = 1;
  EXPECT_THROW(PlayScene([] {
                 plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, 0x00FF00FF);
                 Gfx.LayerSheet.Resize(300, 3000);
                 throw plat::RuntimeError(plat::RuntimeError::Kind::Resource, "picture failed");
               }),
               plat::RuntimeError);
  EXPECT_TRUE(Filled(Gfx.BackBuffer, kOlderSave));
  ExpectSheetsAfterAScene();
  ASSERT_EQ(backend().presents().size(), 1u);
  EXPECT_EQ(backend().presents()[0].hash, HashOf(kOlderSave));
  EXPECT_EQ(Battle.KeepSavedScreen, 0);
  EXPECT_EQ(Effects.SceneDepth, 0);

  // The next effect runs as usual.
  plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, kScreen);
  PlayEffect(Effect::NoScene0);
  EXPECT_TRUE(Filled(Gfx.BackBuffer, kScreen));
}

// The eating scene's script may play an effect from inside the scene: the
// inner one keeps the screen of its own start, and the outer scene still ends
// on the screen from before it.
TEST_F(PlayEffectTest, AnEffectPlayedFromInsideASceneKeepsTheOuterSnapshot) {
  constexpr uint32_t kMidScene = 0x0000FF00;
  bool inner_saw_mid_scene = false;
  PlayScene([&] {
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, kMidScene);
    PlayScene([&] { inner_saw_mid_scene = Filled(Gfx.SceneBackdrop, kMidScene); });
    EXPECT_TRUE(Filled(Gfx.BackBuffer, kMidScene));  // the inner effect shows the scene again
    EXPECT_TRUE(Filled(Gfx.SceneBackdrop, kScreen));  // what the outer scene restores its frames from
  });
  EXPECT_TRUE(inner_saw_mid_scene);
  EXPECT_TRUE(Filled(Gfx.BackBuffer, kScreen));
  EXPECT_TRUE(Filled(Gfx.SavedScreen, kScreen));
  ASSERT_EQ(backend().presents().size(), 2u);
  EXPECT_EQ(backend().presents()[0].hash, HashOf(kMidScene));
  EXPECT_EQ(backend().presents()[1].hash, screen_hash_);
  EXPECT_EQ(Effects.SceneDepth, 0);
}

}  // namespace
