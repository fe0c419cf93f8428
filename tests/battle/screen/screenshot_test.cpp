// A fixture battle saved as a PNG in the build folder for a person to look
// at: the party on the right, the enemies on the left, their gauges, the
// status bar, a caption and a pop-up.
#include <gtest/gtest.h>

#include <string>

#include "battle/screen/captions.h"
#include "battle/screen/gauges.h"
#include "battle/screen/popups.h"
#include "battle/screen/screen_fixture.h"
#include "battle/screen/status_bar.h"
#include "battle/screen/units.h"
#include "battle/state.h"
#include "data/state.h"
#include "data/text.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "platform/png_file.h"
#include "platform/raster.h"

namespace {

using k3battle::BattleScreenTest;

TEST_F(BattleScreenTest, AFixtureBattleScreen) {
  ASSERT_TRUE(LoadPicture("FIRLD1"));
  for (plat::Bitmap* b : {&Gfx.FieldBackdrop, &Gfx.FieldFrame, &Gfx.UnitsFrame, &Gfx.BackBuffer}) {
    plat::Blit(*b, 0, 0, 600, 440, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
  }
  MakeParty(4);
  Game.Units[1].SlotHP = 0;
  Battle.SleepCount[2] = 2;
  Battle.PoisonDamage[2] = 12;
  Battle.MagicSealed[3] = 1;
  Game.BarrierCount = 2;
  Game.Units[0].SlotHP = 123456;
  DrawPartyStatusBar();

  PlaceEnemy(10, 212, 40, 120, 80, 80, 900, 1000);
  PlaceEnemy(11, 218, 160, 240, 80, 40, 300, 1000);
  PlaceEnemy(12, 200, 40, 280, 40, 40, 50, 50);
  PlaceEnemy(13, 213, 200, 120, 40, 40, 0, 80);
  Game.ScenarioVars[sv::ShowEnemyNumbers] = 1;
  Battle.StatusStripRedraw = 1;
  for (int s = 0; s < 4; ++s) DrawCombatant(s);
  Battle.CurrentFacing = 1;
  DrawCombatant(10);
  for (int s = 11; s <= 12; ++s) DrawCombatant(s);
  DrawEnemyGauges();
  ShowCaption(210, 70, "ファイア　Lv3"_sj);
  Game.Action.ActionPower = 245;
  ShowBattlerPopup(11, 2);
  Battle.PopupText = "MISS";
  ShowBattlerPopup(12, 0);
  PresentBackBuffer();

  const auto& frame = backend().last_frame();
  ASSERT_EQ(backend().last_frame_width(), 600);
  const plat::PixelView view{frame.data(), 600, 467, 600};
  const std::string path = std::string(K3_BINARY_DIR) + "/battle_screen.png";
  ASSERT_TRUE(plat::SavePng(path, view));
  // The healthy gauge of the first enemy is 450 pixels long on its top row.
  EXPECT_EQ(k3battle::CountPixels(Gfx.BackBuffer, 0, 10, 600, 1, plat::PixelRGB(0, 200, 0)), 450);
}

}  // namespace
