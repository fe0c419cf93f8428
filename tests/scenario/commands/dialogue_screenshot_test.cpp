/*
 * One script is played through on the real panel form, and the window's frame is captured twice,
 * once at the talk page and once at the choice dialog. The script blocks until it ends, so the
 * captures, the key and the click are all scheduled on the clock before RunScenario. A few pixels
 * are checked before both frames are saved as PNG files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/pictures.h"
#include "engine/panels/panel_fixture.h"
#include "platform/png_file.h"
#include "platform/raster.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/state.h"
#include "support/script_fixture.h"

namespace {

// A speaker with a portrait and two typed lines waiting for the player, then
// the choice dialog over the next page, as the window shows them. Written to
// build/screens/dialogue_portrait.png and dialogue_choice.png for a look.
class DialogueScreenshotTest : public k3test::PanelTest {};

TEST_F(DialogueScreenshotTest, ASpeakerWithAPortraitAndAChoice) {
  // Both pictures pass through WorkBitmap, so the first must be copied out before the second load
  // replaces it.
  LoadPictureResource("BackH2.JPG");
  plat::Blit(Gfx.PanelBackdrop, 0, 0, 600, 440, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  LoadPictureResource("QEN86.jpg");
  plat::Blit(Gfx.BackBuffer, 0, 0, 600, 440, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  Game.Units[0].SlotName = "リナ"_sj;
  // Speaker number 100 refers to unit slot 0, and this kind selects its portrait, which is why
  // P002 is the picture compared below.
  Game.Units[0].SlotKind = 2;
  k3test::ScriptFixture script(
      "@2\n"
      "A5>100>NAME:A6>こんにちは、旅の人。\\:A6>この先は二つの道に分かれています。:A7:"
      "A5>100>NAME:A6>どちらへ行きますか？:LF>5>2>どちらへ行きますか？>北の森へ>南の港へ>戻る:A8;\n");
  UseContinueCursorIdle();
  // Each capture comes 100 ms before the input that ends its page: 1500 before Enter at 1600, and
  // 2500 before the click at 2600.
  std::vector<uint32_t> talk, choice;
  backend().ScheduleAction(start_time_ + 1500, [&] { talk = backend().last_frame(); });
  TapKey(13, 1600);
  backend().ScheduleAction(start_time_ + 2500, [&] { choice = backend().last_frame(); });
  ClickAt(2600, form->BEP1);
  Scenario.ScenarioRecord = 2;
  RunScenario();
  EXPECT_EQ(Game.ScenarioVars[5], 1);
  ASSERT_EQ(talk.size(), size_t(600 * 467));
  ASSERT_EQ(choice.size(), talk.size());
  auto at = [](const std::vector<uint32_t>& f, int x, int y) { return f[size_t(y) * 600 + size_t(x)]; };
  // The portrait's opaque pixels, and the focused first option's white face.
  ASSERT_TRUE(LoadPicture("P002"));
  // Zero pixels in the portrait are transparent and prove nothing, so only opaque ones that match
  // are counted, out of 40 x 25.
  int portrait_pixels = 0;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 40; ++x) {
      const uint32_t p = Gfx.WorkBitmap.Row(y)[x];
      if (p != 0 && at(talk, 25 + x, 2 + y) == p) ++portrait_pixels;
    }
  }
  EXPECT_GT(portrait_pixels, 100);
  EXPECT_EQ(at(choice, form->BEP0.Left() + form->BEP0.Width() - 10, form->BEP0.Top() + 14), 0xFFFFFFu);
  const std::filesystem::path dir = std::filesystem::path(K3_BINARY_DIR) / "screens";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(plat::SavePng((dir / "dialogue_portrait.png").string(), plat::PixelView{talk.data(), 600, 467, 600}));
  EXPECT_TRUE(plat::SavePng((dir / "dialogue_choice.png").string(), plat::PixelView{choice.data(), 600, 467, 600}));
}

}  // namespace
