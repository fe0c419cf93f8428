#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "data/random.h"
#include "effects/dispatcher.h"
#include "effects/pixels.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/present.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace k3test {

// The one colour a scene's test paints the screen with before the scene.
inline constexpr uint32_t kSceneScreen = 0x00203040;

// A whole-screen scene's test: the game's sheets made, the screen painted one
// colour and no frames shown yet; the random draws free again afterwards.
class ScreenSceneTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
    Paint(kSceneScreen);
  }
  void TearDown() override {
    RandomOverride = nullptr;
    HeadlessTest::TearDown();
  }
  void Paint(uint32_t pixel) {
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, pixel);
    backend().ClearPresents();
  }
  // What a present of a screen filled with `pixel` records.
  uint64_t HashOfScreen(uint32_t pixel) {
    const plat::Bitmap kept = Gfx.BackBuffer;
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, pixel);
    PresentBackBuffer();
    const uint64_t hash = backend().presents().back().hash;
    Gfx.BackBuffer = kept;
    return hash;
  }
  // The effect played from a fresh screen: the frames it presents (the
  // dispatcher's last one among them), the virtual time it takes, and the
  // screen given back afterwards.
  void ExpectPlaysAndGivesTheScreenBack(Effect effect, int presents, int ms) {
    Paint(kSceneScreen);
    const uint32_t start = now();
    PlayEffect(effect);
    EXPECT_EQ(int(backend().presents().size()), presents);
    EXPECT_EQ(plat::MsDiff(now(), start), ms);
    EXPECT_TRUE(AllPixelsAre(Gfx.BackBuffer, kSceneScreen));
  }
  // The back buffer as it stands `ms` into the scene (between two presents).
  void CaptureAt(uint32_t ms, plat::Bitmap& into) {
    backend().ScheduleAction(now() + ms, [&into] { into = Gfx.BackBuffer; });
  }
};

}  // namespace k3test
