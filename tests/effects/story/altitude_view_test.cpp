/*
 * Checks the altitude view: the counter's text, the scroll speed of its lines, and the whole
 * flight played as an effect. The first two are plain functions tested without a fixture. The
 * flight tests go through Fly, which passes the mode in the action's target side and returns the
 * time the scene took.
 */
#include "effects/story/altitude_view.h"

#include <gtest/gtest.h>

#include <string>

#include "data/session_state.h"
#include "data/state.h"
#include "data/text.h"
#include "effects/dispatcher.h"
#include "effects/ports.h"
#include "effects/whole_screen/screen_scene_test.h"
#include "engine/graphics/graphics_state.h"

namespace {

TEST(AltitudeCounter, KeepsItsWidthWithCommasAndOneDecimal) {
  struct Case {
    double metres;
    const char* text;
  };
  // Each result is 13 characters wide, the width of the largest value here, so the counter does
  // not shift as it grows. The decimal is rounded: 123456.78 ends in .8.
  const Case cases[] = {
      {800, "       800.0m"},     {5600, "     5,600.0m"},      {32000000, "32,000,000.0m"},
      {82000.44, "    82,000.4m"}, {0, "         0.0m"},       {123456.78, "   123,456.8m"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatAltitude(c.metres), c.text) << c.metres;
}

TEST(AltitudeCounter, TheLinesScrollFasterAsTheCounterRises) {
  struct Case {
    int counter, step;
  };
  // The values sit on both sides of the speed changes, such as 9 and 10 or 159 and 160. A counter
  // below zero gets the top speed, 220.
  const Case cases[] = {{-1, 220}, {0, 2},    {9, 2},     {10, 5},    {29, 5},    {30, 10},  {59, 10}, {60, 20},
                        {79, 20},  {80, 40},  {100, 55},  {119, 55},  {120, 110}, {140, 165}, {159, 165}, {160, 220}};
  for (const Case& c : cases) EXPECT_EQ(AltitudeScrollStep(c.counter), c.step) << c.counter;
}

class AltitudeViewTest : public k3test::ScreenSceneTest {
 protected:
  int Fly(int mode) {
    Game.Action.TargetSide = mode;
    backend().ClearPresents();
    const uint32_t start = now();
    PlayEffect(Effect::AltitudeClimb);
    return plat::MsDiff(now(), start);
  }
};

TEST_F(AltitudeViewTest, EachModeFliesItsNumberOfPasses) {
  struct Case {
    int mode;
    int passes;
    int after;  // presents after the flight (the dispatcher's last one among them)
    int after_ms;
  };
  // The white fade-in of the sky flights: six steps of three 80-ms frames.
  const int fade_ms = 6 * 3 * 80;
  // Mode 0 takes 3975 + 493 * 45 + 3975 = 30135 ms and mode 1 takes 3975 + 282 * 45 + 7440 =
  // 24105. An after of -1 leaves the presents unchecked.
  const Case cases[] = {{0, 493, 2 + 31 + 1, 1000 + 80 + 500 + 31 * 45 + 1000},
                        {10, 493, 2 + 31 + 1, 1000 + 80 + 500 + 31 * 45 + 1000},
                        {1, 282, -1, 1000 + 5000 + fade_ms},
                        {11, 282, -1, 1000 + 5000 + fade_ms}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const int ms = Fly(c.mode);
    const int before = 1 + 31 + 2;  // the field, the lines sweeping in, the flash
    const int before_ms = 1000 + 31 * 45 + 1000 + 80 + 500;
    EXPECT_EQ(ms, before_ms + c.passes * 45 + c.after_ms);
    if (c.after >= 0) EXPECT_EQ(int(backend().presents().size()), before + c.passes + c.after);
    EXPECT_EQ(Gfx.BackBuffer.canvas.FontHeight, 16) << "the screen's font is back";
    EXPECT_EQ(Gfx.BackBuffer.canvas.FontName, "ＭＳ ゴシック"_sj);
  }
}

TEST_F(AltitudeViewTest, AnUnknownModeEndsAtOnce) {
  for (int mode : {2, 5, 12, -1}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(Fly(mode), 0);
    EXPECT_EQ(int(backend().presents().size()), 1) << "only the dispatcher's own";
  }
}

TEST_F(AltitudeViewTest, AQuitEndsTheFlightAtOnce) {
  // The passes start at 3975 ms, so a quit at 6000 lands in the middle of them and may cost one
  // more 45 ms pass.
  backend().ScheduleAction(now() + 6000, [] { Session.QuitRequested = 1; });
  EXPECT_LE(Fly(0), 6000 + 45);
}

TEST_F(AltitudeViewTest, TheFieldIsRedrawnWithoutItsBackgroundWhichThenComesBack) {
  plat::FillPixels(Gfx.FieldBackground, 0, 0, kScreenWidth, kScreenHeight, 0x00112233);
  // Starts at 1 so that a 0 afterwards proves the redraw was called and saw black.
  uint32_t seen = 1;
  EffectsPort.RedrawFieldView = [&seen] { seen = Gfx.FieldBackground.Row(10)[10]; };
  Fly(0);
  EXPECT_EQ(seen, 0u) << "black behind the tiles for the redraw";
  EXPECT_EQ(Gfx.FieldBackground.Row(10)[10], 0x00112233u);
}

}  // namespace
