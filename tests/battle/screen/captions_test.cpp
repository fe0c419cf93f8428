/*
 * Checks captions and pop-ups by comparing the pixels they leave on the shared back buffer. A
 * caption is drawn at once and, if its point is a grid place, also stored in Battle.CaptionGrid,
 * from which RedrawCaptionGrid paints it again. A pop-up takes Battle.PopupText or, when that is
 * empty, the action's power. The boxes are translucent, so pictures to be compared must start from
 * the same grey ground.
 */
#include <gtest/gtest.h>

#include "battle/screen/captions.h"
#include "battle/screen/popups.h"
#include "battle/screen/screen_fixture.h"
#include "battle/state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pixel_fixtures.h"
#include "platform/raster.h"

namespace {

using k3battle::BattleScreenTest;
using k3battle::Cut;
using k3pix::SamePixels;

constexpr uint32_t kGrey = plat::PixelRGB(100, 100, 100);

// The boxes let the screen show through: a plain grey one.
void Blank() { plat::FillPixels(Gfx.BackBuffer, 0, 0, 600, 440, kGrey); }

TEST_F(BattleScreenTest, ACaptionReplacesItsGridPlaceAndIsRedrawnThere) {
  ShowCaption(210, 40, "ファイア"_sj);
  ShowCaption(210, 40, "ブリザード"_sj);
  EXPECT_EQ(Battle.CaptionGrid[1][1], "ブリザード"_sj);
  // Two captions lie over each other by now. The reference plate needs one caption on plain grey,
  // because that is what the redraw below produces.
  Blank();
  ShowCaption(210, 40, "ブリザード"_sj);
  const plat::Bitmap plate = Cut(Gfx.BackBuffer, 200, 30, 220, 50);

  Blank();
  backend().ClearPresents();
  RedrawCaptionGrid();
  EXPECT_TRUE(SamePixels(Cut(Gfx.BackBuffer, 200, 30, 220, 50), plate));
  EXPECT_EQ(backend().presents().size(), 1u);
  // Only that place was remembered.
  int remembered = 0;
  for (const auto& row : Battle.CaptionGrid)
    for (const auto& text : row) remembered += !text.empty();
  EXPECT_EQ(remembered, 1);
}

TEST_F(BattleScreenTest, ClearedCaptionsAreNotRedrawn) {
  ShowCaption(10, 10, "スライム"_sj);
  ShowCaption(410, 130, "HP:12"_sj);
  ClearCaptionGrid();
  Blank();
  const plat::Bitmap blank = Gfx.BackBuffer;
  RedrawCaptionGrid();
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, blank));
}

// A story script may put a plate anywhere: it shows, and nothing outside the
// 25 places is written.
TEST_F(BattleScreenTest, APlateOffTheGridIsDrawnAndNotRemembered) {
  const auto before = Battle.CaptionGrid;
  for (auto [x, y] : {std::pair{1010, 40}, std::pair{210, 160}, std::pair{-400, 40}, std::pair{210, -50},
                      std::pair{1410, 100}}) {
    Blank();
    ShowCaption(x, y, "ヒール"_sj);
    EXPECT_EQ(Battle.CaptionGrid, before) << x << "," << y;
  }
  Blank();
  ShowCaption(210, 160, "ヒール"_sj);
  // 200 * 29 / 4 is 1450, so more than three quarters of the 5800 pixels must have lost the ground
  // colour.
  EXPECT_LT(k3battle::CountPixels(Gfx.BackBuffer, 210, 160, 200, 29, kGrey), 200 * 29 / 4);
}

TEST_F(BattleScreenTest, ACaptionOrAPopupUsesUpThePopupText) {
  Battle.PopupText = "MISS";
  ShowCaption(10, 10, "たたかう"_sj);
  EXPECT_TRUE(Battle.PopupText.empty());
}

TEST_F(BattleScreenTest, APopupShowsItsTextOrElseTheActionsPower) {
  SetSlotRect(13, 120, 160, 40, 40);
  Blank();
  Battle.PopupText = "123";
  ShowBattlerPopup(13, 2);
  EXPECT_TRUE(Battle.PopupText.empty());
  const plat::Bitmap with_text = Gfx.BackBuffer;

  Blank();
  // The first pop-up emptied PopupText, so this one must take its digits from ActionPower. Same
  // digits and same colour argument have to give the same frame.
  Game.Action.ActionPower = 123;
  ShowBattlerPopup(13, 2);
  EXPECT_TRUE(SamePixels(Gfx.BackBuffer, with_text));
  // The box stands over the unit's middle, 51x30.
  const int grey_in_box = k3battle::CountPixels(Gfx.BackBuffer, 115, 162, 51, 30, kGrey);
  EXPECT_LT(grey_in_box, 51 * 30 / 4);
  // The buffer was all grey before, so 264000 - 1530 = 262470 grey pixels must remain outside the
  // box. One pixel drawn elsewhere breaks the equality.
  EXPECT_EQ(k3battle::CountPixels(Gfx.BackBuffer, 0, 0, 600, 440, kGrey) - grey_in_box, 600 * 440 - 51 * 30);

  Blank();
  Game.Action.ActionPower = 124;
  ShowBattlerPopup(13, 2);
  EXPECT_FALSE(SamePixels(Gfx.BackBuffer, with_text));
  Blank();
  Game.Action.ActionPower = 123;
  ShowBattlerPopup(13, 1);  // another colour
  EXPECT_FALSE(SamePixels(Gfx.BackBuffer, with_text));
  EXPECT_TRUE(backend().presents().empty());
}

}  // namespace
