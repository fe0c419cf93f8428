/*
 * Plays the orbital strike effect through PlayEffect and checks its length, its radio text and the
 * captions left on the field. The fixture paints the back buffer one flat colour and clears the
 * recorded presents, so a changed pixel or an extra present shows up. Scenario variable 396 and
 * the battle round choose the form of the scene, and the expected lengths are sums of frames and
 * holds in milliseconds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "battle/screen/captions.h"
#include "battle/state.h"
#include "data/state.h"
#include "data/text.h"
#include "effects/dispatcher.h"
#include "effects/pictures/orbital_strike.h"
#include "effects/ports.h"
#include "engine/graphics/graphics_state.h"
#include "platform/raster.h"
#include "support/headless.h"

namespace {

constexpr uint32_t kField = 0x00304050;

class OrbitalStrikeTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    CreateGameBitmaps();
    plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, kField);
    backend().ClearPresents();
  }
  int SceneLength() {
    const uint32_t start = now();
    PlayEffect(Effect::OrbitalStrike);
    return plat::MsDiff(now(), start);
  }
};

// The charge, the fire with its hold, the strike with its holds and the white-out.
constexpr int kFromTheCharge = 41 * 80 + 41 * 80 + 2000 + 1000 + 55 * 80 + 1800 + 25 * 80 + 16 * 80 + 1000;
// The long form's first second and its curtain.
constexpr int kLongFormOpening = 1000 + 38 * 65;

TEST_F(OrbitalStrikeTest, TheRadioSequencePlaysInTheFirstRoundOnlyAndTheShortFormSkipsTheWait) {
  // Holds between the six lines and a frame for each of their 88 characters.
  constexpr int kRadio = 4 * 1500 + 6 * 2800 + 88 * 80;
  struct Case {
    int short_form, round;
    int length;
  };
  // The three lengths are 53350, 24810 and 20040 ms. The first is 3470 of opening, 29840 of radio
  // and 20040 from the charge on; in round 2 a 1300 ms wait replaces the radio.
  for (const Case c : {Case{0, 1, kLongFormOpening + kRadio + kFromTheCharge},
                       Case{0, 2, kLongFormOpening + 1300 + kFromTheCharge}, Case{1, 1, kFromTheCharge}}) {
    SCOPED_TRACE(c.short_form * 10 + c.round);
    Game.ScenarioVars[396] = c.short_form;
    Battle.RoundNumber = c.round;
    EXPECT_EQ(SceneLength(), c.length);
  }
}

TEST_F(OrbitalStrikeTest, TheScriptsStopEndsTheLongFormAfterItsFirstSecond) {
  // With the abort port answering true the scene must end at 1000 ms, before the 38 curtain
  // frames.
  EffectsPort.ScenarioAborted = [] { return true; };
  Battle.RoundNumber = 1;
  EXPECT_EQ(SceneLength(), 1000);
  ASSERT_EQ(backend().presents().size(), 1u) << "only the restored screen";
}

TEST_F(OrbitalStrikeTest, ARadioLineTypesACharacterAFrameSeventeenPixelsApart) {
  const std::string line = "目標固定。"_sj;
  const uint32_t start = now();
  TypeRadioLine(line);
  EXPECT_EQ(backend().presents().size(), 5u);
  EXPECT_EQ(plat::MsDiff(now(), start), 5 * 80);
  auto lit_in = [](int x0, int x1) {
    for (int y = 370; y < 390; ++y)
      for (int x = x0; x < x1; ++x)
        if (Gfx.LayerA.Row(y)[x] != 0) return true;
    return false;
  };
  // Five cells of 17 pixels cover x 37 to 121, and each must hold some lit pixel in rows 370 to
  // 389.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(lit_in(37 + 17 * i, 37 + 17 * i + 17)) << i;
  EXPECT_FALSE(lit_in(37 + 17 * 5, 37 + 17 * 7)) << "nothing after the line";
  EXPECT_FALSE(lit_in(0, 37));
}

TEST_F(OrbitalStrikeTest, TheShortFormsCaptionsStandOnTheFieldTheBeamComesDownOn) {
  // The captions as the battle draws them on the plain field.
  ShowCaption(10, 10, "ソル"_sj);
  ShowCaption(210, 10, "衛星軌道攻撃"_sj);
  // The reference is copied before the field is repainted and the caption grid cleared, so the
  // scene has to draw the captions itself.
  const plat::Bitmap expected = Gfx.BackBuffer;
  plat::FillPixels(Gfx.BackBuffer, 0, 0, kScreenWidth, kScreenHeight, kField);
  ClearCaptionGrid();

  Game.ScenarioVars[396] = 1;
  plat::Bitmap field;
  // Into the strike's first hold: the screen is the field again.
  backend().ScheduleAction(now() + 41 * 80 + 41 * 80 + 2000 + 500, [&field] { field = Gfx.BackBuffer; });
  PlayEffect(Effect::OrbitalStrike);
  ASSERT_EQ(field.Width(), kScreenWidth);
  for (const auto& [x, y] : {std::pair{20, 20}, std::pair{300, 20}, std::pair{100, 25}})
    EXPECT_EQ(field.Row(y)[x], expected.Row(y)[x]) << x << "," << y;
  // Guards the comparison above: two blank fields would match as well.
  EXPECT_NE(field.Row(20)[20], kField);
}

}  // namespace
