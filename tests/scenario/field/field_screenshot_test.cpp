/*
 * Draws one whole field scene, with ground, masked trees, party and objects, and writes the back
 * buffer to a PNG in the build folder. A script record loads the map from a built map file, after
 * which the test fills the sheets and the field state by hand. The view must be centred before the
 * followers' screen positions are worked out, and the field drawn before the tagged object goes on
 * top.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "platform/png_file.h"
#include "platform/raster.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_renderer.h"
#include "scenario/field/field_sprites.h"
#include "scenario/field/field_state.h"
#include "scenario/field/object_cache.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/state.h"
#include "support/headless.h"
#include "support/map_fixture.h"
#include "support/script_fixture.h"

namespace {

// A walled yard on map 3 of a built map file: edge markers round it, a wall
// and trees inside, a pool of background, a door with its event.
constexpr const char* kYard =
    "map 3\n"
    "sheet PART03\n"
    "default 1,0\n"
    "key # 0,3\n"
    "key W 13,4\n"
    "key T 27,6\n"
    "key t 28,7\n"
    "key o 5,3\n"
    "key , 2,1\n"
    "layout 20 20\n"
    "######################\n"
    "#,,,,,,,,,,,,,,,,,,,,#\n"
    "#,,WWWWW,,,,,,,T,t,,,#\n"
    "#,,W   W,,,,,,,,,,,,,#\n"
    "#,,W   W,,,ooo,,,T,,,#\n"
    "#,,WWW WW,,ooo,,,,,,,#\n"
    "#,,,,,,,,,,,,,,,t,,,,#\n"
    "#,,,,,,,,,,,,,,,,,,,,#\n"
    "#,,T,,,,,,,,,,,,,,,,,#\n"
    "#,,,,,,,,,,,,,,,,,,,,#\n"
    "#,,,,,,,,,,,,,,,,,,,,#\n"
    "#,,,,,,,,,,,,,,,,,,,,#\n"
    "######################\n"
    "end\n"
    "event 26 25 {DOOR}\n";

class FieldScreenshotTest : public k3test::HeadlessTest {};

TEST_F(FieldScreenshotTest, AFieldMapWithThePartyAndObjects) {
  k3test::ScriptFixture script("@2\nL3>MAP03:A8;\n@DOOR\nA8;\n");
  k3test::WriteMapFixture(script, kYard);
  Scenario.ScenarioRecord = 2;
  RunScenario();
  ASSERT_EQ(Field.CurrentMapNumber, 3);
  ASSERT_EQ(Field.MapEvents[26][25], script.Record("DOOR"));

  CreateGameBitmaps();
  ASSERT_TRUE(LoadPicture("PART03"));
  // LoadPicture leaves its picture in WorkBitmap, so each one has to be copied out before the next
  // load replaces it.
  Gfx.TileSheet = Gfx.WorkBitmap;
  ASSERT_TRUE(LoadPicture("MASK03"));
  Gfx.OverlayObjectSheet = Gfx.WorkBitmap;
  Field.TileMaskTable[27][6] = 0;    // mask cell (0, 0)
  // A mask entry is 100 * column + row, hence 101 here.
  Field.TileMaskTable[28][7] = 101;  // (1, 1)
  ASSERT_TRUE(LoadPicture("FIRLD1"));
  plat::StretchBlit(Gfx.FieldBackground, 0, 0, 600, 440, Gfx.WorkBitmap, 0, 0, Gfx.WorkBitmap.Width(),
                    Gfx.WorkBitmap.Height(), plat::SRCCOPY);

  Game.PartyLast = 2;
  const char* codes[] = {"002", "051", "057"};
  for (int m = 0; m < 3; ++m) LoadMemberSprites(m, codes[m]);
  Field.MemberCellX = {30, 30, 29};
  Field.MemberCellY = {27, 26, 26};
  Field.MemberFacing = {0, 0, 2};
  CacheMapObject("005", 33, 26, 9, "");
  CacheMapObject("010", 34, 26, 9, "R");
  CacheMapObject("13", 27, 29, 5, "");
  CacheMapObject("051", 36, 29, 1, "");
  CacheMapObject("004", 30, 27, 9, "");  // under the leader
  Scenario.EventCellTags[35][28] = ObjectCellTag(18);
  CenterView(30, 27);
  // Followers stand on their own cells here.
  for (int m = 1; m < 3; ++m) {
    Field.MemberScreenX[size_t(m)] = CellViewX(Field.MemberCellX[size_t(m)]);
    Field.MemberScreenY[size_t(m)] = CellViewY(Field.MemberCellY[size_t(m)]);
  }
  Field.WalkFrame = 1;
  DrawFieldAtCell(Field.ViewX, Field.ViewY);
  // The field drawing leaves out an object that is only tagged on its cell, so this one needs its
  // own call afterwards.
  DrawCellOccupant(35, 28);

  // The yard's south wall is an edge marker: the view's bottom row stays just inside it.
  EXPECT_EQ(Field.ViewX, 23);
  // Centring alone would give 27 - 5 = 22, and the eleventh row, 32, would be the wall, so the
  // view sits one row higher.
  EXPECT_EQ(Field.ViewY, 21);
  const std::string path = std::string(K3_BINARY_DIR) + "/field_screenshot.png";
  ASSERT_TRUE(plat::SavePng(path, Gfx.BackBuffer.View()));
  plat::Bitmap back;
  ASSERT_TRUE(plat::LoadPng(path, back));
  EXPECT_EQ(back.Row(200)[300], Gfx.BackBuffer.Row(200)[300]);
}

}  // namespace
