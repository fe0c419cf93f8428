/*
 * Checks font lookup, metrics, advances and drawing by rendering CP932 text into small bitmaps and
 * inspecting the pixels. Helpers fill a bitmap with a ground colour, and FindInk then reports
 * where the ink colour landed. Expected positions come from MeasureFont, CharAdvance and
 * TextWidth, or from a second drawing made another way and compared pixel by pixel. The lookup
 * test expects particular IPA font files, so those fonts must be installed.
 */
#include "platform/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/encoding.h"

namespace {

using plat::Bitmap;
using plat::FontRequest;

constexpr uint32_t kGround = 0x204060;
// FindInk compares for equality, so a pixel blended between ink and ground would count as neither.
constexpr uint32_t kInk = 0xF0E0D0;

// The font functions take CP932 bytes while these literals are UTF-8, so Japanese text and face
// names pass through here first. Plain ASCII is the same in both and may skip it.
std::string Sj(const char* utf8) { return plat::Utf8ToCp932(utf8); }

// A positive height asks for a cell of that many pixels, a negative one for an em of that many.
FontRequest Gothic(int height, bool bold = false) { return FontRequest{Sj("ＭＳ ゴシック"), height, bold}; }

Bitmap Ground(int w, int h, uint32_t pixel = kGround) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y) std::fill_n(b.Row(y), w, pixel);
  return b;
}

bool SamePixels(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return false;
  }
  return true;
}

// With no ink found, count stays 0 and the box stays inside out (right and bottom -1), so check
// count before trusting the edges.
struct InkBox {
  int count = 0, left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // right and bottom inclusive
};
InkBox FindInk(const Bitmap& b, uint32_t ink = kInk) {
  InkBox box;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      if (b.Row(y)[x] != ink) continue;
      ++box.count;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// Follows symbolic links to the real file, so an alias path to a font compares equal to the font
// itself. canonical throws on a path that does not exist, hence the early return for an empty one.
std::string FileName(const FontRequest& font) {
  const std::string file = plat::ResolvedFace(font).file;
  if (file.empty()) return "";
  return std::filesystem::canonical(file).filename().string();
}

TEST(FontLookup, OldFaceNamesResolveToTheirIpaStandIns) {
  struct Case {
    const char* name;
    const char* file;
  };
  const Case cases[] = {
      {"ＭＳ ゴシック", "ipag.ttf"},   {"ＭＳ 明朝", "ipam.ttf"},     {"ＭＳ Ｐゴシック", "ipagp.ttf"},
      {"ＭＳ Ｐ明朝", "ipamp.ttf"},    {"", "ipag.ttf"},             {"NoSuchFaceAnywhere", "ipag.ttf"},
      // A real face without Japanese glyphs must not be taken at its word.
      {"DejaVu Sans", "ipag.ttf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileName(FontRequest{Sj(c.name), 16}), c.file) << c.name;
    EXPECT_EQ(FileName(FontRequest{Sj(c.name), 16, true}), c.file) << c.name << " bold";
  }
}

TEST(FontMetrics, HeightsAreCellsOrCharactersInPixels) {
  for (int h : {12, 13, 15, 16, 20, 21}) {
    const plat::FontMetrics cell = plat::MeasureFont(Gothic(h));
    EXPECT_EQ(cell.em, h) << h;  // these faces' cell is their em square
    EXPECT_EQ(cell.ascent + cell.descent, h) << h;
    EXPECT_GT(cell.descent, 0) << h;
    EXPECT_EQ(plat::MeasureFont(Gothic(-h)).em, h) << h;
  }
  // Height 0 asks for the default size.
  EXPECT_EQ(plat::MeasureFont(Gothic(0)).em, 12);
  // Points become pixels at 96 per inch, negated to mean an em height: 9 * 96 / 72 = 12, and 16
  // points give 21.33, rounded to 21.
  EXPECT_EQ(plat::HeightFromPoints(9), -12);
  EXPECT_EQ(plat::HeightFromPoints(12), -16);
  EXPECT_EQ(plat::HeightFromPoints(16), -21);
}

TEST(FontAdvance, FullWidthTakesTheEmHalfWidthHalfAndBoldOneMore) {
  const std::string full[] = {Sj("あ"), Sj("漢"), Sj("０"), Sj("　")};
  const std::string half[] = {"A", "i", "0", " ", Sj("ｱ")};
  for (int h : {12, 13, 15, 16, 20, 21}) {
    for (bool bold : {false, true}) {
      for (const auto& c : full) EXPECT_EQ(plat::CharAdvance(Gothic(h, bold), c), h + bold) << h << " " << bold;
      for (const auto& c : half) {
        // Half of an odd height rounds up: 13 gives 7 and 21 gives 11, plus one when bold.
        EXPECT_EQ(plat::CharAdvance(Gothic(h, bold), c), (h + 1) / 2 + bold) << h << " " << bold << " " << c;
      }
    }
  }
  // Six full-width characters at 16 + 1 and four half-width ones, the space included, at 8 + 1:
  // 102 + 36 = 138.
  EXPECT_EQ(plat::TextWidth(Gothic(16, true), Sj("翠の旅団記３ ver")), 6 * 17 + 4 * 9);
}

TEST(FontDraw, InkIsOneColourOnATransparentGroundInsideTheCell) {
  for (bool bold : {false, true}) {
    Bitmap b = Ground(80, 40);
    const FontRequest font = Gothic(21, bold);
    const int advance = plat::DrawString(b, 10, 5, font, Sj("翠A"), kInk);
    EXPECT_EQ(advance, plat::TextWidth(font, Sj("翠A")));
    const InkBox ink = FindInk(b);
    EXPECT_GT(ink.count, 30);
    for (int y = 0; y < b.Height(); ++y) {
      for (int x = 0; x < b.Width(); ++x) ASSERT_TRUE(b.Row(y)[x] == kGround || b.Row(y)[x] == kInk);
    }
    EXPECT_GE(ink.left, 10);
    // right is inclusive, so this allows ink one column past the last cell, whose own last column
    // is 9 + advance.
    EXPECT_LE(ink.right, 10 + advance);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 5 + 21 - 1);
  }
}

TEST(FontDraw, TheCellHangsFromYAndLettersShareTheBaseline) {
  const FontRequest font = Gothic(16);
  const plat::FontMetrics m = plat::MeasureFont(font);
  // Gives the lowest ink row counted from the top of the cell, which is why the drawing y of 3 is
  // taken off again. A letter that drew nothing would give -4 and fail the range checks below.
  auto bottom = [&](const char* letter) {
    Bitmap b = Ground(20, 30);
    plat::DrawChar(b, 2, 3, font, letter, kInk);
    return FindInk(b).bottom - 3;
  };
  const int base = bottom("A");
  EXPECT_EQ(bottom("H"), base);
  EXPECT_EQ(bottom("E"), base);
  EXPECT_GE(base, m.ascent - 2);
  // Rows 0 to ascent - 1 lie above the baseline, so a letter standing on it ends before row
  // ascent.
  EXPECT_LT(base, m.ascent);
  EXPECT_GE(bottom("g"), m.ascent);  // descenders go below the baseline
  EXPECT_LT(bottom("g"), m.ascent + m.descent);
}

TEST(FontDraw, AStringIsItsCharactersSideBySide) {
  const FontRequest font = Gothic(16, true);
  const std::string chars[] = {Sj("あ"), "A", Sj("ｱ"), Sj("記")};
  Bitmap whole = Ground(120, 24);
  plat::DrawString(whole, 3, 2, font, chars[0] + chars[1] + chars[2] + chars[3], kInk);
  Bitmap pieces = Ground(120, 24);
  int x = 3;
  // Each character starts where the previous advance ended: x runs 3, 20, 29, 38 for advances of
  // 17, 9 and 9.
  for (const auto& c : chars) x += plat::DrawChar(pieces, x, 2, font, c, kInk);
  EXPECT_TRUE(SamePixels(whole, pieces));
}

TEST(FontDraw, BoldWithoutABoldDesignIsTheGlyphStruckTwice) {
  for (const char* c : {"漢", "A", "ｱ"}) {
    Bitmap regular = Ground(40, 30, 0);
    plat::DrawChar(regular, 4, 4, Gothic(16), Sj(c), kInk);
    // The second strike sits one pixel to the right, which is also why a bold advance is one
    // wider.
    plat::DrawChar(regular, 5, 4, Gothic(16), Sj(c), kInk);
    Bitmap bold = Ground(40, 30, 0);
    plat::DrawChar(bold, 4, 4, Gothic(16, true), Sj(c), kInk);
    EXPECT_TRUE(SamePixels(regular, bold)) << c;
  }
}

TEST(FontDraw, ALeadByteCutFromItsTrailDrawsNothingAndReadsNoFurther) {
  // The byte after the cut is a valid trail byte: reading it would draw "あ".
  const std::string buffer = "A\x82\xA0";
  // The view ends after the lead byte 0x82, but 0xA0 still follows it in the buffer, so an overrun
  // shows up as extra ink instead of a crash.
  const std::string_view cut(buffer.data(), 2);
  const FontRequest font = Gothic(16);
  Bitmap with_cut = Ground(60, 20);
  const int width = plat::DrawString(with_cut, 0, 0, font, cut, kInk);
  Bitmap plain = Ground(60, 20);
  plat::DrawString(plain, 0, 0, font, "A", kInk);
  EXPECT_TRUE(SamePixels(with_cut, plain));
  EXPECT_EQ(width, plat::CharAdvance(font, "A"));
  EXPECT_EQ(plat::TextWidth(font, cut), plat::CharAdvance(font, "A"));
  Bitmap lone = Ground(60, 20);
  // A lone lead byte has no advance either, so the text after it would not shift.
  EXPECT_EQ(plat::DrawChar(lone, 0, 0, font, cut.substr(1), kInk), 0);
  EXPECT_EQ(FindInk(lone).count, 0);
}

TEST(FontDraw, ControlBytesAndUnmappedCodesDrawNothingButKeepThePitch) {
  const FontRequest font = Gothic(16);
  for (const std::string& c : {std::string("\x01"), std::string("\x85\x40")}) {
    Bitmap b = Ground(40, 20);
    const int advance = plat::DrawChar(b, 0, 0, font, c, kInk);
    EXPECT_EQ(FindInk(b).count, 0);
    // The pitch follows the byte count: two bytes take a full 16 pixels, one byte takes 8.
    EXPECT_EQ(advance, c.size() == 2 ? 16 : 8);
  }
}

TEST(FontDraw, GlyphsClipAtEveryEdge) {
  const FontRequest font = Gothic(21, true);
  const std::string text = Sj("翠の旅");
  const int w = plat::TextWidth(font, text);
  // The margin of 20 pixels on each side keeps the reference unclipped: 21 rows of text plus 40
  // make 61.
  Bitmap reference = Ground(w + 40, 61);
  plat::DrawString(reference, 20, 20, font, text, kInk);
  // In turn: over the top left, only the last three columns of the text's width left in view, only
  // the first six, only the top four rows, and two positions far outside.
  const struct {
    int x, y;
  } offsets[] = {{-10, -8}, {-w + 3, 5}, {w - 6, 12}, {5, 21 - 4}, {-1000, -1000}, {1000, 1000}};
  for (const auto& o : offsets) {
    Bitmap small = Ground(w, 21);
    plat::DrawString(small, o.x, o.y, font, text, kInk);
    for (int y = 0; y < small.Height(); ++y) {
      for (int x = 0; x < small.Width(); ++x) {
        // Maps a pixel of the clipped bitmap to the same glyph pixel in the reference. With offset
        // (-10, -8), pixel (0, 0) is reference pixel (30, 28). Far offsets map outside the
        // reference, so Contains must be asked before Row.
        const int rx = x - o.x + 20, ry = y - o.y + 20;
        const bool inked = reference.Contains(rx, ry) && reference.Row(ry)[rx] == kInk;
        ASSERT_EQ(small.Row(y)[x] == kInk, inked) << o.x << "," << o.y << " at " << x << "," << y;
      }
    }
  }
  Bitmap empty;
  // Clipping never shortens the returned advance, even with no pixels to draw on.
  EXPECT_EQ(plat::DrawString(empty, 0, 0, font, text, kInk), w);
}

TEST(FontDraw, UnderlineRunsTheFullAdvanceBelowTheBaseline) {
  FontRequest font = Gothic(16);
  font.underline = true;
  const std::string text = Sj("あいA");
  Bitmap b = Ground(80, 24);
  const int width = plat::DrawString(b, 5, 2, font, text, kInk);
  const plat::FontMetrics m = plat::MeasureFont(font);
  int full_rows = 0;
  // Only the descent rows are searched. The text is 16 + 16 + 8 = 40 wide, so the line must fill
  // columns 5 to 44 and leave 4 and 44 + 1 as ground.
  for (int y = 2 + m.ascent; y < 2 + m.ascent + m.descent; ++y) {
    const uint32_t* row = b.Row(y);
    if (std::all_of(row + 5, row + 5 + width, [](uint32_t p) { return p == kInk; })) {
      ++full_rows;
      EXPECT_EQ(row[4], kGround);
      EXPECT_EQ(row[5 + width], kGround);
    }
  }
  EXPECT_GE(full_rows, 1);
}

TEST(FontDraw, ItalicLeansToTheRight) {
  FontRequest font = Gothic(21);
  font.italic = true;
  Bitmap b = Ground(40, 30);
  plat::DrawChar(b, 5, 2, font, Sj("｜"), kInk);
  // Mean column of the ink in rows y0 up to but not including y1, or 0 when those rows hold none.
  auto mean_x = [&](int y0, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < b.Width(); ++x) {
        if (b.Row(y)[x] == kInk) sum += x, ++n;
      }
    }
    return n ? sum / n : 0.0;
  };
  const InkBox ink = FindInk(b);
  ASSERT_GT(ink.count, 0);
  const int mid = (ink.top + ink.bottom) / 2;
  // The glyph is a vertical bar, so its halves would have about the same mean if upright; the
  // slant must move the upper half right by more than one pixel.
  EXPECT_GT(mean_x(ink.top, mid), mean_x(mid, ink.bottom + 1) + 1.0);
}

}  // namespace
