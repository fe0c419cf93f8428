// Every picture name the game loads resolves to a built-in resource of the
// size and layout its drawing code relies on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/pictures.h"
#include "data/text.h"
#include "engine/ports.h"
#include "engine/text/text_state.h"
#include "support/headless.h"

namespace {

// Loads pictures through the game's own loaders and inspects the shared work bitmap they fill.
// Help pages arrive through the rich text port instead, and the fixture keeps the last one in
// `page_`.
class PictureCatalogueTest : public k3test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ShellPort.RichTextLoad = [this](const std::string& rtf) { page_ = rtf; };
  }
  void TearDown() override {
    // The port's lambda holds a pointer to this fixture, so it has to go before the fixture is
    // destroyed.
    ClearShellPorts();
    HeadlessTest::TearDown();
  }
  // Each load replaces the contents, so a test that needs two pictures at once must copy the
  // first.
  static plat::Bitmap& Work() { return Gfx.WorkBitmap; }
  std::string page_;
};

// Pads with zeros to three digits, as resource names need: 2 becomes "002" and 85 becomes "085".
std::string Code3(int code) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", code);
  return text;
}

// family + code, built by appending (g++ 12 warns falsely on "literal" + std::string).
std::string Named(const char* family, int code) { return std::string(family).append(Code3(code)); }

// A size of 0 means "at least min".
struct Expected {
  std::string name;
  int width, height;
  int min_width = 0, min_height = 0;
};

void ExpectSize(const plat::Bitmap& b, const Expected& e) {
  // The width alone chooses the kind of check. With a width of 0 the height field is ignored and
  // both minimums apply; otherwise both sizes must match exactly.
  if (e.width) {
    EXPECT_EQ(b.Width(), e.width) << e.name;
    EXPECT_EQ(b.Height(), e.height) << e.name;
  } else {
    EXPECT_GE(b.Width(), e.min_width) << e.name;
    EXPECT_GE(b.Height(), e.min_height) << e.name;
  }
}

// The character kinds, the codes scenes call by number, and the sources of
// the monsters that borrow a character picture.
std::vector<int> CharacterCodes() {
  // Some codes, such as 11 and 23, stand in both groups; the repeats only load the same picture
  // again.
  std::vector<int> codes = {2,  3,  6,  9,  11, 12, 23, 26, 27, 29, 33, 51, 53, 54, 56, 57, 60, 73, 74, 75, 78, 79, 85,
                            11, 18, 23, 33, 50, 51, 57, 63, 64, 69, 72, 74, 75, 76, 77, 79, 80, 83, 84};
  return codes;
}

TEST_F(PictureCatalogueTest, NamedPicturesLoadAtTheirSizes) {
  std::vector<Expected> list = {
      {"ASE", 10, 20},       {"HEART", 18, 19},     {"FIRLD1", 480, 330},  {"FIRLD2", 700, 700},
      {"FIRLD3", 350, 80},   {"FUNE", 480, 120},    {"QEN65H3", 600, 440}, {"QEN83H3", 600, 486},
      {"QEN86", 600, 440},   {"Magic01", 40, 120},  {"MAGIC05", 200, 400}, {"MAGIC06", 200, 200},
      {"MAGIC07", 133, 200}, {"MAGIC08", 200, 200}, {"MAGIC09C", 300, 220}, {"MAGIC10", 96, 153},
      {"MAGIC11", 200, 60},  {"MAGIC12", 388, 178}, {"MAGIC13", 80, 80},   {"MAGIC14", 80, 440},
      {"PUTINERU", 0, 0, 40, 340},  {"REX1", 191, 320}, {"REX2", 191, 320}, {"TXT001", 180, 20},
      {"WINBTN", 16, 42},    {"WINBTND", 16, 27},   {"Mask03", 0, 0, 160, 120}, {"Mask06", 0, 0, 120, 440},
      {"LOW001", 0, 0, 600, 440}, {"LOW002", 600, 440}, {"Low003", 0, 0, 1300, 185}, {"LOW005", 600, 440},
      {"LOW007", 594, 334},  {"LOW010", 600, 440},  {"M201", 460, 325},    {"M202", 450, 427},
      {"M203", 386, 407},    {"M204", 463, 362},    {"M205", 484, 402},    {"M206", 500, 360},
      {"M208", 480, 400},    {"M209", 460, 400},    {"M210", 600, 720},    {"M211", 470, 420},
      {"m202b", 62, 113},    {"K002B", 140, 90},    {"BTN072", 40, 40},    {"Btn002", 40, 40},
  };
  Expected puti{"PUTI", 0, 0, 320, 40};
  list.push_back(puti);
  for (int n = 1; n <= 6; ++n) {
    // Every sheet cell the map and field commands name: columns to 29, rows to 19.
    list.push_back({"PART0" + std::to_string(n), 0, 0, 1200, 800});
    // Tiles are 40 pixels square, so 30 columns and 20 rows need at least 1200 by 800.
    list.push_back({"ROOT0" + std::to_string(n), 0, 0, 1200, 800});
  }
  // A minimum of 1 by 1 asks only that the picture exists and is not empty.
  for (int n = 1; n <= 14; ++n) list.push_back({Named("CHR", n), 0, 0, 1, 1});
  for (int code : CharacterCodes()) {
    list.push_back({Named("P", code), 120, 160});  // the frames, their mask 80 rows below
    list.push_back({Named("K", code), 0, 0, 140, 90});
    list.push_back({Named("BTN", code), 40, 40});
  }
  for (const Expected& e : list) {
    // A tiny bitmap replaces the previous picture, so a load that left the work bitmap alone
    // cannot pass an exact size check on leftovers.
    Work() = plat::Bitmap(3, 3);
    ASSERT_TRUE(LoadPicture(e.name)) << e.name;
    ExpectSize(Work(), e);
  }
  // Monsters of the enemy rows and the summons stand on whole battle-grid cells.
  for (int code : {359, 328, 323, 317, 316, 312, 338, 346, 347, 350, 351, 326, 310, 362, 389, 393, 397, 400,
                   334, 324, 406, 411, 414, 418, 423, 427, 430, 434}) {
    ASSERT_TRUE(LoadPicture(Named("m", code))) << code;
    EXPECT_EQ(Work().Width() % 40, 0) << code;
    EXPECT_EQ(Work().Height() % 40, 0) << code;
    // Zero is a multiple of 40 as well, so an empty picture would get through the two checks
    // above.
    EXPECT_GT(Work().Width() * Work().Height(), 0) << code;
  }
  for (const char* borrowed : {"M342", "M343", "M344", "M345", "M358", "M365", "M398", "M420", "M425", "M426",
                               "M431", "M432", "M433"}) {
    ASSERT_TRUE(LoadPicture(borrowed)) << borrowed;
    ExpectSize(Work(), {borrowed, 40, 40});
  }
  // No load may leave text on the message line. ToUtf8 makes any such text readable in the failure
  // output.
  EXPECT_EQ(Texts.MessageLineText, "") << ToUtf8(Texts.MessageLineText);
}

TEST_F(PictureCatalogueTest, ResourcesLoadedByFileName) {
  const std::vector<Expected> list = {
      {"BackH2.JPG", 600, 440},  {"QEN86.jpg", 600, 440},  {"Qen65h3.jpg", 600, 440}, {"Qen83h3.jpg", 600, 486},
      {"TOP005.JPG", 600, 440},  {"TOP008.JPG", 600, 440}, {"TOP009.JPG", 600, 440},  {"TOP010.JPG", 600, 440},
      {"TOP011.JPG", 600, 440},  {"TOP012.JPG", 600, 440}, {"TOP013.JPG", 600, 440},  {"TOP014.JPG", 600, 440},
      {"Magic08.jpg", 200, 200}, {"Magic11.jpg", 200, 60}, {"MAGIC07.JPG", 133, 200}, {"Magic13.jpg", 80, 80},
      {"Magic06.jpg", 200, 200}, {"Magic14.jpg", 80, 440}, {"m202b.bmp", 62, 113},    {"K083.JPG", 140, 90},
      {"FIRLD1.Jpg", 480, 330},  {"Magic10.bmp", 96, 153},
  };
  for (const Expected& e : list) {
    Work() = plat::Bitmap(3, 3);
    // No result is checked here, so the 3 by 3 bitmap set just before is what gives a failed load
    // away.
    LoadPictureResource(e.name);
    ExpectSize(Work(), e);
  }
  for (int n = 1; n <= 18; ++n) {
    // Without the reset, a page that failed to load would be judged by the text of the one before
    // it.
    page_.clear();
    LoadPictureResource(Named("HELP", n) + ".rtf");
    // rfind with position 0 tests for a prefix without searching the rest of the page.
    EXPECT_EQ(page_.rfind("{\\rtf1", 0), 0u) << n;
  }
  EXPECT_EQ(Texts.MessageLineText, "") << ToUtf8(Texts.MessageLineText);
}

TEST_F(PictureCatalogueTest, AlternateBattleSetAndSheetsForEveryCharacter) {
  // Selects the alternate set, under which a request for P or BTN plus a code is expected to give
  // the PX or BTNX picture, as the names in the failure messages show.
  Pictures.PictureSet = 1;
  for (int code : CharacterCodes()) {
    Work() = plat::Bitmap(3, 3);
    LoadBattlePicture(Named("P", code));
    // The battle loader must leave 80 by 40 pixels, unlike PX085.bmp loaded as a plain resource,
    // which is 120 wide in the walking-frame test.
    ExpectSize(Work(), {Named("PX", code), 80, 40});
    LoadBattlePicture(Named("BTN", code));
    ExpectSize(Work(), {Named("BTNX", code), 40, 40});
    // Takes the bare digits without a family prefix.
    LoadCharacterSheet(Code3(code));
    ExpectSize(Work(), {Named("sheet ", code), 160, 160});
  }
  for (int slot = 100; slot <= 104; ++slot) {  // empty party slots fall back to a picture too
    LoadCharacterSheet(std::to_string(slot));
    ExpectSize(Work(), {"sheet " + std::to_string(slot), 160, 160});
  }
  EXPECT_EQ(Texts.MessageLineText, "") << ToUtf8(Texts.MessageLineText);
}

// Pictures with their masks below: white exactly where the picture is black.
TEST_F(PictureCatalogueTest, StoredMasksMatchTheirPictures) {
  // The number is the height of the picture part, and the mask starts at that row. FUNE is 120
  // rows high: rows 0 to 59 are the picture and 60 to 119 its mask.
  const std::pair<const char*, int> masked[] = {{"FUNE", 60}, {"ASE", 10},    {"M210", 360}, {"REX1", 160},
                                                {"REX2", 160}, {"P002", 80}, {"P085", 80}};
  for (const auto& [name, h] : masked) {
    ASSERT_TRUE(LoadPicture(name));
    const plat::Bitmap& b = Work();
    int body = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < b.Width(); ++x) {
        const bool clear = b.Row(y)[x] == 0;
        body += !clear;
        // Black in the picture means transparent, so a mask pixel that disagreed would punch a
        // hole in the body or leave a black fringe round it.
        ASSERT_EQ(b.Row(y + h)[x], clear ? 0xFFFFFFu : 0u) << name << " " << x << "," << y;
      }
    }
    // An all-black picture over an all-white mask would satisfy the loop, so at least one body
    // pixel is required.
    EXPECT_GT(body, 0) << name;
  }
}

// The nine dither tiles: tile k has 50 k white pixels out of 400, all others black.
TEST_F(PictureCatalogueTest, DitherTilesHoldTheirShareOfWhite) {
  ASSERT_TRUE(LoadPicture("TXT001"));
  for (int k = 0; k < 9; ++k) {
    int white = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        // The tiles lie side by side, 20 pixels wide, so tile k starts at column 20 * k; nine of
        // them fill the 180 columns.
        const uint32_t p = Work().Row(y)[20 * k + x];
        ASSERT_TRUE(p == 0 || p == 0xFFFFFF);
        white += p != 0;
      }
    }
    // The share runs from an all-black tile 0 to tile 8, where 50 * 8 = 400 makes every pixel
    // white.
    EXPECT_EQ(white, 50 * k) << "tile " << k;
  }
}

// A tile drawn through a mask is black where its mask cell is white, and the
// cell is solid elsewhere; every other tile of the sheet is opaque.
struct MaskedTile {
  // Positions count in cells of 40 pixels, first on the tile sheet and then on the mask sheet.
  int column, row, mask_column, mask_row;
};

// Checks the listed tiles against their mask cells, then walks the first 30 by 20 cells of the
// sheet and requires every other tile to have no black pixel. The ASSERT macros return from this
// helper only, so the caller goes on to the next sheet after a fatal failure.
void ExpectMaskedSheet(const std::string& sheet_name, const std::string& mask_name,
                       const std::vector<MaskedTile>& tiles) {
  ASSERT_TRUE(LoadPicture(mask_name));
  // A copy, because loading the sheet overwrites the work bitmap. The sheet itself can stay a
  // reference, as nothing is loaded after it.
  const plat::Bitmap mask = Gfx.WorkBitmap;
  ASSERT_TRUE(LoadPicture(sheet_name));
  const plat::Bitmap& sheet = Gfx.WorkBitmap;
  for (const MaskedTile& t : tiles) {
    int clear = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        const uint32_t tile = sheet.Row(40 * t.row + y)[40 * t.column + x];
        const uint32_t m = mask.Row(40 * t.mask_row + y)[40 * t.mask_column + x];
        ASSERT_EQ(m, tile == 0 ? 0xFFFFFFu : 0u) << sheet_name << " tile " << t.column << "," << t.row;
        clear += tile == 0;
      }
    }
    // A tile without any transparent pixel would match an all-black mask cell, yet it would not
    // need a mask at all.
    EXPECT_GT(clear, 0) << sheet_name << " tile " << t.column << "," << t.row;
  }
  for (int c = 0; c < 30; ++c) {
    for (int r = 0; r < 20; ++r) {
      bool is_masked = false;
      for (const MaskedTile& t : tiles) is_masked = is_masked || (t.column == c && t.row == r);
      // Listed tiles have black pixels by design and would fail the opaque check below.
      if (is_masked) continue;
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_NE(sheet.Row(40 * r + y)[40 * c + x], 0u) << sheet_name << " " << c << "," << r;
    }
  }
}

TEST_F(PictureCatalogueTest, TileSheetsAgreeWithTheirMasks) {
  // The first entry pairs the tile at pixel (1080,240) of the sheet with the mask cell at (0,0).
  // Cells used here stay within 4 columns and 3 rows, the 160 by 120 pixels that the size test
  // guarantees for this mask.
  const std::vector<MaskedTile> mask03 = {{27, 6, 0, 0}, {27, 7, 0, 1}, {27, 8, 0, 2}, {28, 6, 1, 0},
                                          {28, 7, 1, 1}, {28, 8, 1, 2}, {29, 6, 2, 0}, {29, 7, 2, 1},
                                          {29, 8, 2, 2}, {26, 9, 3, 0}, {26, 10, 3, 1}};
  // This mask is 3 cells wide and 11 high, so mask columns end at 2 and rows at 10.
  const std::vector<MaskedTile> mask06 = {
      {12, 2, 0, 0}, {13, 1, 0, 1}, {13, 2, 0, 2}, {14, 0, 1, 0}, {14, 1, 1, 1}, {14, 2, 1, 2}, {15, 0, 2, 0},
      {15, 1, 2, 1}, {15, 2, 2, 2}, {15, 3, 0, 3}, {15, 4, 0, 4}, {15, 5, 0, 5}, {16, 3, 1, 3}, {16, 4, 1, 4},
      {16, 5, 1, 5}, {17, 3, 2, 3}, {17, 4, 2, 4}, {17, 5, 2, 5}, {8, 7, 0, 6},  {9, 7, 1, 6},  {16, 0, 2, 6},
      {16, 1, 2, 7}, {16, 2, 2, 8}, {17, 0, 0, 9}, {18, 0, 1, 9}, {19, 0, 2, 9}, {11, 7, 0, 10}, {19, 1, 1, 10}};
  for (const char* sheet : {"PART03", "ROOT03"}) ExpectMaskedSheet(sheet, "MASK03", mask03);
  for (const char* sheet : {"PART06", "ROOT06"}) ExpectMaskedSheet(sheet, "MASK06", mask06);
  // With an empty list nothing is compared with the mask, and every tile of these sheets has to be
  // opaque.
  for (const char* sheet : {"PART01", "ROOT04"}) ExpectMaskedSheet(sheet, "MASK03", {});
}

// The six frames of a walking sheet differ from each other, each a body on a black margin.
TEST_F(PictureCatalogueTest, WalkingFramesDifferAndStandOnBlack) {
  for (const char* name : {"P002.bmp", "P051.bmp", "PX085.bmp"}) {
    Work() = plat::Bitmap(3, 3);
    LoadPictureResource(name);
    ASSERT_EQ(Work().Width(), 120) << name;
    std::vector<std::vector<uint32_t>> frames;
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 3; ++c) {
        std::vector<uint32_t> f;
        int black = 0;
        for (int y = 0; y < 40; ++y)
          for (int x = 0; x < 40; ++x) {
            // Flattens the frame row by row, so two frames can be compared as plain vectors.
            f.push_back(Work().Row(40 * r + y)[40 * c + x]);
            black += f.back() == 0;
          }
        // A frame has 40 * 40 = 1600 pixels. More than 400 black ones leave a margin, and fewer
        // than 1400 leave a body of over 200 pixels.
        EXPECT_GT(black, 400) << name;
        EXPECT_LT(black, 1400) << name;
        // Each frame is compared with all those before it, which covers every pair among the six.
        for (const auto& other : frames) EXPECT_NE(f, other) << name;
        frames.push_back(f);
      }
    }
  }
}

}  // namespace
