// Map pictures: the tile sheets "PART" and "ROOT" (40x40 cells, column x 128
// + row is a tile code), their mask sheets "MASK03"/"MASK06", the object sheet
// "PUTI" and the dither tiles "TXT001".
#include <array>
#include <string>

#include "picturegen/catalogue.h"
#include "picturegen/paint.h"

namespace picgen {
namespace {

// Large enough for every cell the map commands name: column 30 (the tinted
// region of sheet 3 is 1240 wide) and row 19 (door blocks reach rows 18 and 19).
constexpr int kSheetColumns = 31;
constexpr int kSheetRows = 20;

struct MaskCell {
  int column, row;       // the tile in the sheet
  int mask_column, mask_row;
};

// Tiles drawn over the background through a mask: sheets whose names carry
// "03" or "06" in their 5th and 6th characters.
constexpr MaskCell kMask03[] = {{27, 6, 0, 0}, {27, 7, 0, 1}, {27, 8, 0, 2}, {28, 6, 1, 0}, {28, 7, 1, 1},
                                {28, 8, 1, 2}, {29, 6, 2, 0}, {29, 7, 2, 1}, {29, 8, 2, 2}, {26, 9, 3, 0},
                                {26, 10, 3, 1}};
constexpr MaskCell kMask06[] = {
    {12, 2, 0, 0}, {13, 1, 0, 1}, {13, 2, 0, 2}, {14, 0, 1, 0}, {14, 1, 1, 1}, {14, 2, 1, 2}, {15, 0, 2, 0},
    {15, 1, 2, 1}, {15, 2, 2, 2}, {15, 3, 0, 3}, {15, 4, 0, 4}, {15, 5, 0, 5}, {16, 3, 1, 3}, {16, 4, 1, 4},
    {16, 5, 1, 5}, {17, 3, 2, 3}, {17, 4, 2, 4}, {17, 5, 2, 5}, {8, 7, 0, 6},  {9, 7, 1, 6},  {16, 0, 2, 6},
    {16, 1, 2, 7}, {16, 2, 2, 8}, {17, 0, 0, 9}, {18, 0, 1, 9}, {19, 0, 2, 9}, {11, 7, 0, 10}, {19, 1, 1, 10}};

template <size_t N>
bool InTable(const MaskCell (&table)[N], int column, int row) {
  for (const MaskCell& cell : table) {
    if (cell.column == column && cell.row == row) return true;
  }
  return false;
}

std::string CellLabel(int column, int row) { return std::to_string(column) + "," + std::to_string(row); }

// A shape standing free on black: the same for every sheet, so one mask
// sheet serves them all.
void DrawMaskedTile(plat::Bitmap& b, int ox, int oy, int column, int row, uint32_t color) {
  const int kind = (column + row) % 3;
  if (kind == 0) {  // tree
    FillRect(b, ox + 17, oy + 24, 6, 16, Shade(color, 0.5));
    FillEllipse(b, ox + 20, oy + 16, 15, 14, color);
  } else if (kind == 1) {  // pillar
    FillRect(b, ox + 12, oy + 2, 16, 38, color);
    FillRect(b, ox + 9, oy + 2, 22, 5, Shade(color, 1.3));
  } else {  // arch
    FillEllipse(b, ox + 20, oy + 20, 19, 19, color);
    FillEllipse(b, ox + 20, oy + 26, 10, 14, kBlack);
  }
  DrawLabel(b, ox + 2, oy + 31, CellLabel(column, row));
}

// Few colours per sheet, so the sheet stays a small 8-bit picture.
void DrawCell(plat::Bitmap& b, int column, int row, uint32_t base, const std::string& tag) {
  const int ox = column * 40, oy = row * 40;
  if (row <= 2) {  // open ground
    const uint32_t ground = Shade(base, 0.8 + 0.1 * ((column + row) % 3));
    FillRect(b, ox, oy, 40, 40, ground);
    for (int i = 0; i < 6; ++i) FillRect(b, ox + (i * 13 + column * 7) % 36, oy + (i * 17 + row * 5) % 36, 3, 2,
                                         Shade(ground, 1.3));
  } else {  // walls and obstacles block the way
    const uint32_t wall = Shade(Hsv(30 + column % 8 * 40, 0.35, 0.75), 0.7 + 0.1 * (row % 3));
    const uint32_t mortar = Shade(wall, 0.6);
    FillRect(b, ox, oy, 40, 40, wall);
    for (int y = 0; y < 40; y += 10) FillRect(b, ox, oy + y, 40, 1, mortar);
    for (int y = 0; y < 40; y += 10) FillRect(b, ox + ((y / 10) % 2 ? 10 : 30), oy + y, 1, 10, mortar);
  }
  FrameRect(b, ox, oy, 40, 40, Shade(base, 0.45));
  DrawLabel(b, ox + 2, oy + 2, CellLabel(column, row));
  DrawLabel(b, ox + 2, oy + 11, tag, 1, Rgb(255, 240, 120));
}

// "PART03": family "PART", number 3; the masked tiles follow the 5th and 6th characters.
void DrawTileSheet(plat::Bitmap& b, const std::string& family, int number) {
  const uint32_t base = Hsv(number * 53 + (family == "ROOT" ? 180 : 90), 0.55, 0.8);
  const std::string tag = family.substr(0, 1) + Code3(number).substr(1);
  for (int column = 0; column < kSheetColumns; ++column) {
    for (int row = 0; row < kSheetRows; ++row) {
      if ((number == 3 && InTable(kMask03, column, row)) || (number == 6 && InTable(kMask06, column, row))) {
        DrawMaskedTile(b, column * 40, row * 40, column, row, Shade(base, 1.2));
      } else {
        DrawCell(b, column, row, base, tag);
      }
    }
  }
}

template <size_t N>
void DrawMaskSheet(plat::Bitmap& b, const MaskCell (&table)[N]) {
  plat::Bitmap tile(40, 40);
  for (const MaskCell& cell : table) {
    FillRect(tile, 0, 0, 40, 40, kBlack);
    DrawMaskedTile(tile, 0, 0, cell.column, cell.row, kWhite);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool clear = tile.Row(y)[x] == kBlack;
        FillRect(b, cell.mask_column * 40 + x, cell.mask_row * 40 + y, 1, 1, clear ? kWhite : kBlack);
      }
    }
  }
}

// Objects of the field, 40x40 cells, eight to a row.
void DrawObjects(plat::Bitmap& b) {
  for (int k = 0; k < 64; ++k) {
    const int ox = k % 8 * 40, oy = k / 8 * 40;
    const uint32_t color = CodeColor(k + 100);
    switch (k % 4) {
      case 0:  // chest
        FillRect(b, ox + 6, oy + 18, 28, 18, color);
        FillRect(b, ox + 6, oy + 24, 28, 2, Shade(color, 0.5));
        break;
      case 1:  // pot
        FillEllipse(b, ox + 20, oy + 27, 12, 11, color);
        FillRect(b, ox + 15, oy + 14, 10, 5, Shade(color, 0.7));
        break;
      case 2:  // sign post
        FillRect(b, ox + 18, oy + 20, 4, 20, Shade(color, 0.6));
        FillRect(b, ox + 6, oy + 16, 28, 10, color);
        break;
      default:  // crystal
        FillEllipse(b, ox + 20, oy + 24, 9, 15, color);
        FillEllipse(b, ox + 18, oy + 20, 3, 6, Shade(color, 1.5));
        break;
    }
    DrawLabel(b, ox + 1, oy + 1, "PUTI");
    DrawLabel(b, ox + 27, oy + 1, std::to_string(k), 1, Rgb(255, 240, 120));
  }
}

// Nine 20x20 black-and-white tiles: tile k has 50 k white pixels, spread
// evenly (a 4x4 ordered dither inside, its 5x5 blocks filled in turn).
void DrawDitherTiles(plat::Bitmap& b) {
  constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  constexpr int kBlockOrder[5][5] = {
      {0, 12, 4, 16, 8}, {20, 6, 18, 2, 14}, {10, 22, 1, 24, 5}, {17, 3, 13, 7, 21}, {9, 19, 11, 23, 15}};
  for (int k = 0; k < 9; ++k) {
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        const int rank = kBayer[y % 4][x % 4] * 25 + kBlockOrder[y / 4][x / 4];
        b.Row(y)[k * 20 + x] = rank < 50 * k ? kWhite : kBlack;
      }
    }
  }
}

}  // namespace

void AddMapPictures(Pictures& out) {
  for (const char* family : {"PART", "ROOT"}) {
    for (int n = 1; n <= 6; ++n) {
      const std::string fam = family;
      out.push_back({fam + "0" + std::to_string(n) + ".bmp", kSheetColumns * 40, kSheetRows * 40,
                     [fam, n](plat::Bitmap& b) { DrawTileSheet(b, fam, n); }});
    }
  }
  out.push_back({"Mask03.bmp", 160, 120, [](plat::Bitmap& b) { DrawMaskSheet(b, kMask03); }});
  out.push_back({"Mask06.bmp", 120, 440, [](plat::Bitmap& b) { DrawMaskSheet(b, kMask06); }});
  out.push_back({"Puti.bmp", 320, 320, DrawObjects});
  out.push_back({"TXT001.bmp", 180, 20, DrawDitherTiles});
}

}  // namespace picgen
