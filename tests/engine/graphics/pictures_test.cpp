/*
 * Loads pictures by name through LoadPicture, LoadBattlePicture and LoadCharacterSheet and checks
 * the pixels that arrive in Gfx.WorkBitmap, which they share as their target. The installed
 * pictures differ in size or colour, so a pixel tells which file was chosen and which frame was
 * cut from it. SetUp first puts a 5x5 picture in the work bitmap, and a load that finds nothing
 * must leave it there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/session_state.h"
#include "data/state.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/picture_fixture.h"
#include "platform/raster.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// A character picture: six 40x40 frames, each a coloured body on a black
// margin with a white mark near its upper left, so mirroring shows.
plat::Bitmap FrameSheet(int code) {
  plat::Bitmap b(120, 80);
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 2; ++r) {
      // The colour names its origin: red holds the column, green the row and blue the code. Column
      // 1, row 0 of code 9 is 100, 40, 9, or 0x642809.
      const uint32_t body = uint32_t(40 + 60 * c) << 16 | uint32_t(40 + 60 * r) << 8 | uint32_t(code);
      for (int y = 4; y < 40; ++y)
        for (int x = 8; x < 32; ++x) b.Row(40 * r + y)[40 * c + x] = body;
      // The mark sits at x 10 of the 40-pixel frame and moves to x 29 when the frame is mirrored.
      b.Row(40 * r + 6)[40 * c + 10] = kWhite;
    }
  }
  return b;
}

class PicturesTest : public k3test::PictureFixtureTest {
 protected:
  void SetUp() override {
    PictureFixtureTest::SetUp();
    for (int code : {9, 51}) AddPicture(std::string("P").append(Code(code)).append(".bmp"), FrameSheet(code));
    plat::Bitmap with_rows_below = FrameSheet(64);  // as the built-in pictures carry their masks
    with_rows_below.Resize(120, 160);
    // White rows below the frames would show at once if a loader took more than the upper 80 rows.
    plat::FillPixels(with_rows_below, 0, 80, 120, 80, kWhite);
    AddPicture("P064.bmp", with_rows_below);
    // Code 109 goes into the blue channel, so the alternate picture can't be mistaken for
    // P009.bmp.
    AddPicture("PX009.bmp", FrameSheet(109));
    AddPicture("BTN009.bmp", Flat(40, 40, 0x090909));
    AddPicture("BTNX009.bmp", Flat(40, 40, 0x0A0A0A));
    AddPicture("PART03.bmp", Flat(80, 40, 0x030303));
    AddPicture("Puti.bmp", Flat(40, 80, 0x0B0B0B));
    AddPicture("M201.bmp", Flat(120, 80, 0x201201));
    AddPicture("LOW005.jpg", Flat(16, 8, 0x808080));
    // No installed picture is 5x5, so the size alone already shows that a load happened.
    Work() = Flat(5, 5, 0x123456);
  }
  static std::string Code(int code) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", code);
    return text;
  }
  static plat::Bitmap& Work() { return Gfx.WorkBitmap; }
  void ExpectUntouched() {
    ASSERT_EQ(Work().Width(), 5);
    ASSERT_EQ(Work().Height(), 5);
    EXPECT_EQ(Work().Row(4)[4], 0x123456u);
  }
  // The size is asserted first so that the corner pixel exists when it is read.
  void ExpectLoaded(int w, int h, uint32_t at_corner) {
    ASSERT_EQ(Work().Width(), w);
    ASSERT_EQ(Work().Height(), h);
    EXPECT_EQ(Work().Row(h - 1)[w - 1], at_corner);
  }
};

TEST_F(PicturesTest, LoadPictureMapsNamesToFiles) {
  Game.PartyLast = 1;
  Game.Units[1].SlotKind = 9;
  EXPECT_TRUE(LoadPicture("p101"));
  ExpectLoaded(120, 80, FrameSheet(9).Row(79)[119]);
  // The corner of a frame sheet is black margin whatever the code, so a body pixel is needed to
  // tell 009 from another character.
  EXPECT_EQ(Work().Row(10)[20], FrameSheet(9).Row(10)[20]);

  // With slot 1 empty, code 101 falls back to 051.
  Game.Units[1].SlotKind = 0;
  LoadPicture("p101");
  EXPECT_EQ(Work().Row(10)[20], FrameSheet(51).Row(10)[20]);

  LoadPicture("PART03");  // a tile sheet, not a character picture
  ExpectLoaded(80, 40, 0x030303);
  LoadPicture("puti");
  ExpectLoaded(40, 80, 0x0B0B0B);
  LoadPicture("M201");
  ExpectLoaded(120, 80, 0x201201);
  LoadPicture("Low005");  // a JPEG
  ASSERT_EQ(Work().Width(), 16);
  EXPECT_NEAR(int(Work().Row(4)[8] & 255), 0x80, 3);
}

TEST_F(PicturesTest, NamesWithoutRuleOrResourceLeaveWorkBitmap) {
  // P099 and BTN050 fit a naming rule but have no resource, whereas XYZ and TOP005 fit no rule;
  // both kinds must end the same way.
  for (const char* name : {"XYZ", "TOP005", "P099", "M777", "BTN050", ""}) {
    EXPECT_FALSE(LoadPicture(name)) << name;
    ExpectUntouched();
  }
}

TEST_F(PicturesTest, BorrowingMonstersShowTheSecondFrameMirrored) {
  EXPECT_TRUE(LoadPicture("M343"));
  ASSERT_EQ(Work().Width(), 40);
  ASSERT_EQ(Work().Height(), 40);
  const plat::Bitmap source = FrameSheet(64);
  // The second frame covers source columns 40 to 79. Column 0 of the result reads source column 79
  // and column 39 reads 40, so the white mark at 50 lands at 29.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(Work().Row(y)[x], source.Row(y)[40 + 39 - x]) << x << "," << y;
}

TEST_F(PicturesTest, BattlePicturesFollowThePictureSet) {
  for (int set : {0, 2}) {
    Pictures.PictureSet = set;
    LoadBattlePicture("P009");
    ExpectLoaded(120, 80, FrameSheet(9).Row(79)[119]);
  }
  // With set 1 a character picture comes from its PX file and shrinks to 80x40: the first 40x40
  // frame, twice side by side.
  Pictures.PictureSet = 1;
  LoadBattlePicture("P009");
  ASSERT_EQ(Work().Width(), 80);
  ASSERT_EQ(Work().Height(), 40);
  const plat::Bitmap alt = FrameSheet(109);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      ASSERT_EQ(Work().Row(y)[x], alt.Row(y)[x]);
      ASSERT_EQ(Work().Row(y)[40 + x], alt.Row(y)[x]);
    }
  }
  LoadBattlePicture("BTN009");
  ExpectLoaded(40, 40, 0x0A0A0A);

  // The loads above replaced the work bitmap, so the marker picture has to be put back before
  // testing for no change.
  Work() = Flat(5, 5, 0x123456);
  // M201.bmp is installed and LoadPicture would find it, yet with set 1 a name without an
  // alternate loads nothing and doesn't fall back.
  LoadBattlePicture("M201");
  ExpectUntouched();
  LoadBattlePicture("P050");  // no alternate picture
  ExpectUntouched();
}

// From a picture of the frames alone and from one with rows below them.
class CharacterSheetTest : public PicturesTest, public testing::WithParamInterface<int> {};

TEST_P(CharacterSheetTest, Geometry) {
  Session.SpriteCut = 3;
  LoadCharacterSheet(Code(GetParam()));
  const plat::Bitmap& s = Work();
  ASSERT_EQ(s.Width(), 160);
  ASSERT_EQ(s.Height(), 160);
  const plat::Bitmap p = FrameSheet(GetParam());
  // With SpriteCut 3 the last three rows of each 40-row band are black: 37 to 39 and 77 to 79. Row
  // 40, the first of the second band, is expected black as well.
  auto cut = [](int y) { return (y >= 37 && y <= 40) || y >= 77; };
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 160; ++x) {
      uint32_t want;
      // The sheet has four 40-pixel columns built from three. In the third, x 80 reads source
      // column 79 and x 119 reads 40; the fourth takes source columns 80 to 119, so x 120 reads
      // 80.
      if (x < 80) want = p.Row(y)[x];                    // down and left as loaded
      else if (x < 120) want = p.Row(y)[40 + 119 - x];   // left mirrored: right
      else want = p.Row(y)[x - 40];                      // up
      if (cut(y)) want = 0;
      ASSERT_EQ(s.Row(y)[x], want) << x << "," << y;
      // The lower 80 rows are the mask: white where the picture is black and so transparent, black
      // where it has colour. Cut rows must therefore be white here too.
      ASSERT_EQ(s.Row(80 + y)[x], want == 0 ? kWhite : 0u) << "mask at " << x << "," << y;
    }
  }
}

// Code 9 is stored as 120x80 and code 64 as 120x160; the sheet must have the same layout from
// both.
INSTANTIATE_TEST_SUITE_P(Pictures, CharacterSheetTest, testing::Values(9, 64));

TEST_F(PicturesTest, CharacterSheetWithoutCutStillBlacksTheFirstRowOfTheWalkingFrames) {
  LoadCharacterSheet("009");
  for (int x = 0; x < 160; ++x) EXPECT_EQ(Work().Row(40)[x], 0u);
  // Column 20 runs through a body, and rows 39 and 79 are the last of their bands, so colour here
  // shows that no rows were cut.
  EXPECT_NE(Work().Row(39)[20], 0u);
  EXPECT_NE(Work().Row(79)[20], 0u);
}

TEST_F(PicturesTest, CharacterSheetIsTintedAndResolvesSlotCodes) {
  Game.PartyLast = 2;
  Game.Units[2].SlotKind = 51;
  Gfx.TintOn = 1;
  Gfx.TintMode = kBlendMaximum;
  // Taking the maximum with pure blue 250 lifts the blue channel from 51 to 250 and leaves red at
  // 40, so the original frame can still be recognised.
  Gfx.TintColor = plat::ColorRef(0, 0, 250);
  LoadCharacterSheet("102");
  ASSERT_EQ(Work().Height(), 160);
  EXPECT_EQ(Work().Row(10)[20] & 0xFF, 250u);          // the blue channel raised
  EXPECT_EQ(Work().Row(10)[20] >> 16, 40u);             // the frame of "051"
  // Black means transparent, so the tint has to skip it; a margin raised to blue would be drawn as
  // part of the figure.
  EXPECT_EQ(Work().Row(0)[0], 0u);                      // the margin stays transparent
  EXPECT_EQ(Work().Row(80)[0], kWhite);
}

TEST_F(PicturesTest, NoSheetForEmptyOrMissingCodes) {
  for (const char* code : {"000", "099"}) {
    LoadCharacterSheet(code);
    ExpectUntouched();
  }
}

}  // namespace
