#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "platform/bitmap.h"
#include "platform/raster.h"
#include "scenario/commands/command_test_fixture.h"
#include "scenario/field/field_sprites.h"
#include "scenario/field/field_state.h"
#include "scenario/state.h"

namespace k3test {

// A field of one tile everywhere, drawn in the back buffer and kept in
// FieldBackdrop, with the view at the map's top-left. The tile's pixels all
// differ from one another and from black, so a sprite drawn a pixel off, or
// ground restored from the wrong place, shows.
class SpriteTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    PrepareField();
  }
  static void PrepareField() {
    CreateGameBitmaps();
    Gfx.TileSheet.Resize(8 * 40, 4 * 40);
    for (int j = 0; j < 40; ++j) {
      for (int i = 0; i < 40; ++i) plat::FillPixels(Gfx.TileSheet, i, j, 1, 1, Tile(i, j));
    }
    for (int y = 0; y < 440; ++y) {
      for (int x = 0; x < 600; ++x) Gfx.BackBuffer.Row(y)[x] = Ground(x, y);
    }
    plat::Blit(Gfx.FieldBackdrop, 0, 0, 600, 440, Gfx.BackBuffer, 0, 0, plat::SRCCOPY);
  }
  static uint32_t Tile(int i, int j) { return plat::PixelRGB(40 + 5 * i, 30 + 5 * j, 200); }
  static uint32_t Ground(int x, int y) { return Tile(((x % 40) + 40) % 40, ((y % 40) + 40) % 40); }

  // A copy of a character sheet as the game builds it.
  static plat::Bitmap Sheet(const std::string& code) {
    EXPECT_TRUE(BuildCharacterSheet(code)) << code;
    return Gfx.WorkBitmap;
  }

  // What a w x h part of `picture` at (sx, sy), black transparent, looks like
  // at (x, y) of the back buffer over `under` (the ground unless told).
  static ::testing::AssertionResult Shows(const plat::Bitmap& picture, int sx, int sy, int x, int y, int w = 40,
                                          int h = 40, std::function<uint32_t(int, int)> under = Ground) {
    int wrong = 0;
    std::string first;
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        if (x + i < 0 || x + i >= 600 || y + j < 0 || y + j >= 440) continue;
        const uint32_t p = picture.Row(sy + j)[sx + i];
        const uint32_t want = p != 0 ? p : under(x + i, y + j);
        if (Gfx.BackBuffer.Row(y + j)[x + i] == want) continue;
        if (wrong++ == 0) first = "(" + std::to_string(x + i) + ", " + std::to_string(y + j) + ")";
      }
    }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ, the first at " << first;
  }
  // The square at (x, y) shows nothing but the ground.
  static ::testing::AssertionResult ShowsGround(int x, int y, int w = 40, int h = 40) {
    static const plat::Bitmap nothing(600, 440);
    return Shows(nothing, 0, 0, x, y, w, h);
  }
  // The standing (row 0) or walking (row 40) frame of a sheet facing f at (x, y).
  static ::testing::AssertionResult ShowsFrame(const plat::Bitmap& sheet, int facing, int row, int x, int y) {
    return Shows(sheet, 40 * facing, row, x, y);
  }
  // Runs `lines` as record 2 on a fresh field.
  void RunFresh(const std::string& lines) {
    Fresh();
    PrepareField();
    ScriptFixture script("@2\n" + lines + "\n");
    Run(2);
  }
  // The same: whether the event went on without a scenario error to the
  // "AP>5>1" at its end.
  ::testing::AssertionResult RunGoesOn(const std::string& lines) {
    RunFresh(lines);
    if (!hooks.messages.empty()) return ::testing::AssertionFailure() << "a message box came up";
    if (Game.ScenarioVars[5] != 1) return ::testing::AssertionFailure() << "the event did not go on";
    return ::testing::AssertionSuccess();
  }
  static const std::string& Tag(int x, int y) { return Scenario.EventCellTags[size_t(x)][size_t(y)]; }
};

}  // namespace k3test
