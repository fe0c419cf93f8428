// Map pictures: the tile sheets "PART" and "ROOT" (40x40 cells, column x 128
// + row is a tile code), their mask sheets "MASK03"/"MASK06", the object sheet
// "PUTI" and the dither tiles "TXT001".
//
// Every sheet shares one layout (which cell holds grass, a door, a chest), so
// one map source reads the same on any sheet; the theme gives each map family
// its mood. Rows 0 to 2 are walkable grounds, the rows below block the way.
#include <array>
#include <cmath>
#include <string>

#include "picturegen/catalogue.h"
#include "picturegen/paint.h"
#include "picturegen/tile_art.h"
#include "platform/raster.h"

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

// ------------------------------------------------------------------ themes

TileTheme ThemeOf(const std::string& family, int number) {
  const bool root = family == "ROOT";
  switch ((root ? 6 : 0) + number) {
    case 1:  // castle halls and the lighthouse: warm stone, red carpet
      return {Rgb(88, 140, 64), Rgb(132, 104, 72), Rgb(214, 196, 150), Rgb(150, 144, 136), Rgb(176, 162, 140),
              Rgb(150, 104, 62), Rgb(160, 40, 44), Rgb(150, 80, 60), Rgb(120, 116, 112), Rgb(50, 100, 170),
              Rgb(60, 120, 60), Rgb(100, 70, 44), Rgb(140, 50, 44), Rgb(220, 210, 186), Rgb(130, 130, 140),
              Rgb(220, 180, 70), Rgb(250, 220, 130), Rgb(24, 20, 28), false};
    case 2:  // caves: brown rock, dim
      return {Rgb(70, 100, 60), Rgb(110, 84, 60), Rgb(170, 150, 110), Rgb(112, 100, 90), Rgb(110, 96, 82),
              Rgb(120, 88, 56), Rgb(100, 60, 80), Rgb(120, 84, 64), Rgb(112, 92, 76), Rgb(40, 80, 120),
              Rgb(60, 90, 60), Rgb(80, 60, 40), Rgb(90, 70, 60), Rgb(150, 140, 120), Rgb(110, 110, 120),
              Rgb(200, 170, 90), Rgb(150, 220, 255), Rgb(18, 14, 12), true};
    case 3:  // the harbour village: bright grass, red roofs, the sea
      return {Rgb(96, 168, 72), Rgb(176, 140, 96), Rgb(228, 210, 160), Rgb(160, 156, 148), Rgb(184, 170, 146),
              Rgb(164, 116, 70), Rgb(70, 90, 160), Rgb(170, 90, 64), Rgb(136, 132, 124), Rgb(50, 120, 190),
              Rgb(58, 130, 60), Rgb(110, 76, 48), Rgb(176, 64, 52), Rgb(236, 226, 200), Rgb(120, 124, 136),
              Rgb(224, 186, 80), Rgb(110, 200, 255), Rgb(20, 30, 40), true};
    case 4:  // the deep forest: dark green, moss
      return {Rgb(56, 116, 52), Rgb(100, 80, 56), Rgb(180, 170, 120), Rgb(110, 118, 100), Rgb(120, 116, 96),
              Rgb(120, 84, 50), Rgb(120, 60, 90), Rgb(110, 80, 60), Rgb(100, 110, 96), Rgb(40, 100, 110),
              Rgb(36, 96, 48), Rgb(80, 56, 36), Rgb(90, 100, 60), Rgb(190, 184, 150), Rgb(110, 120, 110),
              Rgb(200, 200, 90), Rgb(200, 255, 160), Rgb(12, 24, 14), true};
    case 5:  // the ship: decks and ropes
      return {Rgb(96, 150, 80), Rgb(140, 110, 80), Rgb(220, 204, 160), Rgb(150, 146, 140), Rgb(170, 130, 90),
              Rgb(170, 120, 72), Rgb(40, 70, 140), Rgb(150, 90, 60), Rgb(130, 126, 120), Rgb(30, 90, 170),
              Rgb(60, 120, 70), Rgb(110, 74, 44), Rgb(60, 80, 140), Rgb(230, 224, 204), Rgb(150, 140, 120),
              Rgb(220, 190, 100), Rgb(255, 230, 150), Rgb(20, 26, 40), false};
    case 6:  // the machine city: steel and signal lights
      return {Rgb(80, 140, 110), Rgb(110, 104, 100), Rgb(190, 186, 170), Rgb(120, 130, 150), Rgb(116, 124, 140),
              Rgb(120, 100, 80), Rgb(60, 70, 120), Rgb(110, 90, 90), Rgb(100, 106, 120), Rgb(40, 110, 150),
              Rgb(60, 120, 100), Rgb(80, 70, 60), Rgb(70, 90, 120), Rgb(190, 196, 204), Rgb(130, 150, 176),
              Rgb(90, 220, 230), Rgb(120, 255, 240), Rgb(10, 14, 24), false};
    case 7:  // the dungeon: cold violet stone
      return {Rgb(70, 110, 70), Rgb(96, 84, 90), Rgb(170, 160, 160), Rgb(110, 100, 130), Rgb(100, 94, 118),
              Rgb(110, 84, 70), Rgb(110, 40, 90), Rgb(110, 70, 90), Rgb(96, 90, 116), Rgb(40, 60, 120),
              Rgb(50, 90, 70), Rgb(70, 56, 50), Rgb(90, 50, 90), Rgb(170, 160, 180), Rgb(120, 116, 140),
              Rgb(190, 150, 230), Rgb(210, 170, 255), Rgb(16, 10, 24), false};
    case 8:  // the ice caverns
      return {Rgb(120, 170, 170), Rgb(130, 140, 160), Rgb(220, 230, 240), Rgb(150, 180, 210), Rgb(180, 204, 226),
              Rgb(130, 120, 120), Rgb(60, 100, 160), Rgb(120, 150, 190), Rgb(140, 170, 200), Rgb(70, 140, 210),
              Rgb(90, 150, 150), Rgb(90, 90, 100), Rgb(90, 120, 170), Rgb(220, 236, 246), Rgb(160, 180, 210),
              Rgb(200, 240, 255), Rgb(200, 250, 255), Rgb(16, 24, 44), true};
    case 9:  // the desert town: sand and clay, same coast as the village
      return {Rgb(150, 160, 70), Rgb(190, 150, 96), Rgb(236, 210, 150), Rgb(190, 170, 140), Rgb(210, 190, 150),
              Rgb(160, 110, 64), Rgb(150, 60, 50), Rgb(190, 120, 80), Rgb(170, 140, 110), Rgb(40, 140, 170),
              Rgb(100, 140, 60), Rgb(120, 84, 50), Rgb(190, 110, 60), Rgb(232, 210, 170), Rgb(150, 140, 130),
              Rgb(230, 170, 60), Rgb(255, 220, 140), Rgb(40, 30, 20), true};
    case 10:  // the marsh
      return {Rgb(90, 120, 60), Rgb(90, 80, 56), Rgb(160, 150, 110), Rgb(110, 116, 96), Rgb(120, 120, 96),
              Rgb(100, 80, 50), Rgb(80, 90, 60), Rgb(100, 80, 60), Rgb(96, 100, 86), Rgb(60, 90, 70),
              Rgb(60, 96, 50), Rgb(70, 56, 36), Rgb(80, 90, 60), Rgb(170, 170, 140), Rgb(100, 110, 100),
              Rgb(190, 200, 110), Rgb(220, 255, 170), Rgb(14, 20, 12), true};
    case 11:  // the snow fields
      return {Rgb(200, 216, 230), Rgb(150, 140, 130), Rgb(236, 240, 246), Rgb(160, 166, 180), Rgb(196, 204, 216),
              Rgb(140, 100, 70), Rgb(140, 50, 60), Rgb(160, 100, 90), Rgb(150, 156, 170), Rgb(70, 120, 180),
              Rgb(70, 110, 90), Rgb(96, 70, 50), Rgb(120, 70, 70), Rgb(236, 236, 240), Rgb(150, 160, 176),
              Rgb(220, 200, 120), Rgb(250, 240, 200), Rgb(20, 26, 40), true};
    default:  // the burning works: basalt and lava, same platforms as the city
      return {Rgb(120, 100, 60), Rgb(100, 70, 56), Rgb(170, 130, 90), Rgb(96, 86, 84), Rgb(104, 92, 88),
              Rgb(110, 76, 50), Rgb(120, 40, 30), Rgb(130, 60, 40), Rgb(90, 80, 78), Rgb(200, 80, 30),
              Rgb(90, 90, 50), Rgb(70, 50, 40), Rgb(110, 50, 40), Rgb(160, 140, 120), Rgb(120, 110, 110),
              Rgb(250, 150, 50), Rgb(255, 190, 90), Rgb(30, 10, 8), false};
  }
}

// ------------------------------------------------------------------ layout

using K = TileKind;

struct Placed {
  int column, row;
  TileKind kind;
};

// The cells with a fixed meaning; the maps' keys name these.
constexpr Placed kLayout[] = {
    // walkable
    {0, 0, K::Flagstone}, {0, 1, K::CarpetRunner}, {0, 2, K::Checker},
    {1, 0, K::Grass}, {1, 1, K::Grass}, {1, 2, K::GrassFlowers},
    {2, 0, K::Flagstone}, {2, 1, K::Cobble}, {2, 2, K::Cracked},
    {3, 0, K::Dirt}, {3, 1, K::Gravel}, {3, 2, K::Dirt},
    {4, 0, K::Sand}, {4, 1, K::Sand},
    {5, 0, K::Planks}, {5, 1, K::PlanksDown}, {5, 2, K::Planks},
    {6, 0, K::Carpet}, {6, 1, K::Rug}, {6, 2, K::Carpet},
    {7, 0, K::Jetty}, {7, 1, K::StairsDown}, {7, 2, K::TallGrass},
    {8, 0, K::Moss}, {8, 1, K::Leaves}, {8, 2, K::Snowfield},
    {9, 0, K::Grate}, {9, 1, K::Cobble}, {9, 2, K::GrassFlowers},
    // blocking
    {0, 3, K::Void}, {1, 3, K::DeepWater}, {2, 3, K::ShallowWater}, {3, 3, K::Brick}, {4, 3, K::RockWall},
    {5, 3, K::DeepWater}, {6, 3, K::WoodWall}, {7, 3, K::WallTop}, {8, 3, K::Fence}, {9, 3, K::Hedge},
    {10, 3, K::HouseDoor}, {11, 3, K::StoneDoor}, {12, 3, K::Lava}, {13, 3, K::IronDoor},
    {14, 3, K::Machine}, {15, 3, K::Pipes},
    {0, 4, K::Tree}, {1, 4, K::Pine}, {2, 4, K::Bush}, {3, 4, K::Rock}, {4, 4, K::Stump}, {5, 4, K::Well},
    {6, 4, K::StoneWall}, {7, 4, K::Torch}, {8, 4, K::Statue}, {9, 4, K::Pot}, {10, 4, K::Crates},
    {11, 4, K::Bars}, {12, 4, K::Roof}, {13, 4, K::Boulder}, {14, 4, K::Barrel}, {15, 4, K::Sign},
    {16, 4, K::Pillar}, {17, 4, K::Chest},
    {0, 5, K::Bookshelf}, {1, 5, K::Bed}, {2, 5, K::Tree}, {3, 5, K::Bush}, {4, 5, K::Rock},
    {6, 5, K::Brick}, {7, 5, K::WallWindow}, {8, 5, K::Fence}, {9, 5, K::RoofRidge}, {10, 5, K::StoneDoor},
    {11, 5, K::DeskLeft}, {12, 5, K::DeskMiddle}, {13, 5, K::Plaster}, {14, 5, K::HouseWindow},
    {15, 5, K::DeskRight}, {16, 5, K::Crystal}, {17, 5, K::Barrel},
    {9, 6, K::StairsUp}, {12, 6, K::Fountain},
    {6, 11, K::Rubble},
};

// The dry fountain that an eaten fairy leaves lies in a cell of its own on
// each tile sheet that has fairies.
struct SheetCell {
  int number, column, row;
};
constexpr SheetCell kDryFountains[] = {{2, 6, 11}, {3, 13, 4}, {4, 11, 4}, {6, 13, 3}};

bool IsDryFountain(const std::string& family, int number, int column, int row) {
  if (family != "PART") return false;
  for (const SheetCell& cell : kDryFountains) {
    if (cell.number == number && cell.column == column && cell.row == row) return true;
  }
  return false;
}

// Paths meeting grass: 15 cells from column 20 of the walkable rows, cell
// k (from 1) with grass on the sides of the bits of k.
constexpr int kPathEdgeColumn = 20;

// The lighthouse: a 5x4 block of the sheet.
constexpr int kTowerColumn = 20, kTowerRow = 12;

// Cells no map names yet still hold something of the family: grounds in the
// walkable rows, walls and things below, each with its own texture.
constexpr TileKind kSpareGrounds[] = {K::Grass, K::Dirt, K::Flagstone, K::Cobble, K::Planks, K::Sand,
                                      K::Moss, K::Checker, K::Gravel, K::Leaves, K::GrassFlowers, K::Carpet};
constexpr TileKind kSpareBlocks[] = {K::StoneWall, K::Tree, K::Brick, K::Bush, K::RockWall, K::Barrel,
                                     K::Plaster, K::Pine, K::Bookshelf, K::Rock, K::Roof, K::Crates,
                                     K::WoodWall, K::Pot, K::Hedge, K::Statue, K::DeepWater, K::Pillar};

TileKind KindAt(int column, int row) {
  for (const Placed& p : kLayout) {
    if (p.column == column && p.row == row) return p.kind;
  }
  const int spare = column * 7 + row * 3;
  if (row <= 2) return kSpareGrounds[size_t(spare) % std::size(kSpareGrounds)];
  return kSpareBlocks[size_t(spare) % std::size(kSpareBlocks)];
}

// ------------------------------------------------------------ masked tiles

constexpr double kTau = 6.28318530717959;

// Which sides of a masked tile face the open background.
struct Open {
  bool north, south, west, east;
};


// How far (px) a pixel lies inside the land of an edge or corner tile;
// negative outside.
double LandDepth(int x, int y, Open open, double depth, double wobble) {
  double d = 1e9;
  const double px = x + 0.5, py = y + 0.5;
  if (open.north) d = std::min(d, py - CoastInset(px, depth, wobble, 1));
  if (open.south) d = std::min(d, (40 - py) - CoastInset(px, depth, wobble, 2));
  if (open.west) d = std::min(d, px - CoastInset(py, depth, wobble, 3));
  if (open.east) d = std::min(d, (40 - px) - CoastInset(py, depth, wobble, 4));
  // Round the corners where two open sides meet.
  const double r = 9;
  auto corner = [&](bool a, bool b, double cx, double cy) {
    if (!a || !b) return;
    const double dx = std::abs(px - cx), dy = std::abs(py - cy);
    if (dx < depth + r && dy < depth + r) d = std::min(d, r - std::hypot(depth + r - dx, depth + r - dy));
  };
  corner(open.north, open.west, 0, 0);
  corner(open.north, open.east, 40, 0);
  corner(open.south, open.west, 0, 40);
  corner(open.south, open.east, 40, 40);
  return d;
}

// The coast of sheet 3: grass, a strip of beach and the surf line; outside it
// the sea of the picture behind the map shows through.
void PaintCoast(plat::Bitmap& b, int ox, int oy, Open open, const TileTheme& t, uint32_t seed) {
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      const double d = LandDepth(x, y, open, 9, 3);
      if (d >= 0) b.Row(oy + y)[ox + x] = CoastColor(d, x, y, t, seed);
    }
  }
}

// A lump (rocks, an islet) of radius about r at (cx, cy), ragged by noise.
bool InLump(int x, int y, double cx, double cy, double r, uint32_t seed) {
  const double a = std::atan2(y + 0.5 - cy, x + 0.5 - cx);
  const double edge = r * (0.8 + 0.3 * ValueNoise(a * 3 + 10, 0, 1, seed));
  return std::hypot(x + 0.5 - cx, (y + 0.5 - cy) * 1.2) < edge;
}

void PaintRocksInSea(plat::Bitmap& b, int ox, int oy, const TileTheme& t, bool islet) {
  const Ramp rock = RampOf(t.rock, 0.4, 1.4, 7);
  const Ramp grass = RampOf(t.grass, 0.55, 1.3, 6);
  struct Lump { double x, y, r; };
  const Lump islet_lumps[] = {{20, 21, 15}};
  const Lump rocks[] = {{12, 14, 7}, {27, 24, 9}, {14, 30, 5}};
  const Lump* lumps = islet ? islet_lumps : rocks;
  const int count = islet ? 1 : 3;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      for (int i = 0; i < count; ++i) {
        const Lump& l = lumps[i];
        if (!InLump(x, y, l.x, l.y, l.r + 1.5, 50 + i)) continue;
        uint32_t c = Mix(Rgb(236, 246, 250), t.water, 0.2);  // the surf around it
        if (InLump(x, y, l.x, l.y, l.r, 50 + i)) {
          const double dx = (x - l.x) / l.r, dy = (y - l.y) / l.r;
          c = rock.At(0.6 - dx * 0.3 - dy * 0.35 + (HashUnit(x, y, 9) - 0.5) * 0.3, x, y);
          if (islet && std::hypot(dx, dy * 1.2) < 0.5) c = grass.At(0.6 - dy * 0.3, x, y);
        }
        b.Row(oy + y)[ox + x] = NonBlack(c);
        break;
      }
}

// A rowing boat moored on the water.
void PaintBoat(plat::Bitmap& b, int ox, int oy, const TileTheme& t) {
  const Ramp wood = RampOf(t.wood, 0.45, 1.35, 7);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const double dx = (x + 0.5 - 20) / 11, dy = (y + 0.5 - 20) / 17;
      const double d = dx * dx + dy * dy * (dy < 0 ? 1.0 : 0.8);
      if (d > 1) continue;
      uint32_t c;
      if (d > 0.72) c = wood.At(0.75 - dx * 0.3, x, y);
      else c = wood.At(((y - 4) % 8 < 2) ? 0.75 : 0.3 + dx * 0.1, x, y);  // thwarts across the hull
      b.Row(oy + y)[ox + x] = NonBlack(c);
    }
}

// The platforms of sheet 6 over the open void: plated floor with a rim.
template <typename Depth>
void PaintPlatformShape(plat::Bitmap& b, int ox, int oy, const TileTheme& t, Depth depth) {
  const Ramp metal = RampOf(t.metal, 0.4, 1.4, 8);
  const Ramp light = RampOf(t.accent, 0.6, 1.4, 5);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const double d = depth(x, y);
      if (d < 0) continue;
      // A vent in the middle of a wide platform looks down into the void.
      if (d > 14 && std::hypot(x + 0.5 - 20, y + 0.5 - 20) < 9 && x % 4 < 2) continue;
      uint32_t c;
      if (d < 2) c = metal.At(0.15, x, y);
      else if (d < 4) c = ((x + y) / 4) % 2 ? light.At(0.7, x, y) : metal.At(0.9, x, y);  // hazard rim
      else c = metal.At(0.5 + ((x % 10 == 0 || y % 10 == 0) ? -0.25 : 0) + ((x % 10 == 1 || y % 10 == 1) ? 0.2 : 0), x, y);
      b.Row(oy + y)[ox + x] = NonBlack(c);
    }
}

void PaintPlatform(plat::Bitmap& b, int ox, int oy, Open open, const TileTheme& t, double inset) {
  PaintPlatformShape(b, ox, oy, t, [&](int x, int y) { return LandDepth(x, y, open, inset, 0); });
}

// Where the catwalk down meets the catwalk across.
void PaintCrossing(plat::Bitmap& b, int ox, int oy, const TileTheme& t) {
  PaintPlatformShape(b, ox, oy, t, [&](int x, int y) {
    return std::max(LandDepth(x, y, {false, false, true, true}, 10, 0), LandDepth(x, y, {true, true, false, false}, 10, 0));
  });
}

// A great round machine over the void, three tiles across.
void PaintDomePart(plat::Bitmap& b, int ox, int oy, int part_x, int part_y, const TileTheme& t) {
  const Ramp metal = RampOf(t.metal, 0.35, 1.5, 8);
  const Ramp glow = RampOf(t.glow, 0.6, 1.4, 5);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const double gx = part_x * 40 + x + 0.5 - 60, gy = part_y * 40 + y + 0.5 - 60;
      const double r = std::hypot(gx, gy);
      if (r > 57 || r < 5) continue;  // the rim, and the shaft in its middle
      uint32_t c;
      if (r > 54) c = metal.At(0.15, x, y);
      else if (r < 14) c = glow.At(0.95 - r / 14 * 0.5, x, y);
      else if (std::fmod(std::atan2(gy, gx) + 7, kTau / 12) < 0.05) c = metal.At(0.2, x, y);
      else c = metal.At(0.7 - gx / 54 * 0.3 - gy / 54 * 0.35 - ((int(r) % 12) < 1) * 0.3, x, y);
      b.Row(oy + y)[ox + x] = NonBlack(c);
    }
}

// A pipe running across the void, its left or right half.
void PaintPipe(plat::Bitmap& b, int ox, int oy, bool right, const TileTheme& t) {
  const Ramp r = RampOf(Mix(t.metal, t.accent, 0.3), 0.35, 1.5, 8);
  for (int y = 12; y < 28; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool flange = (right ? x > 32 : x < 6) && y >= 10;
      double v = 0.9 - std::abs(y - 17) * 0.09;
      if (flange) v -= 0.15;
      b.Row(oy + y)[ox + x] = NonBlack(r.At(v, x, y));
    }
  for (int y = 8; y < 32; ++y)
    for (int x = right ? 32 : 2; x < (right ? 38 : 8); ++x) b.Row(oy + y)[ox + x] = NonBlack(r.At(0.55 - (y - 8) * 0.02, x, y));
}

void PaintMast(plat::Bitmap& b, int ox, int oy, const TileTheme& t) {
  const Ramp r = RampOf(t.metal, 0.4, 1.5, 7);
  const Ramp glow = RampOf(t.glow, 0.6, 1.4, 5);
  for (int y = 8; y < 40; ++y)
    for (int x = 17; x < 23; ++x) b.Row(oy + y)[ox + x] = NonBlack(r.At(x < 19 ? 0.8 : 0.35, x, y));
  for (int y = 0; y < 12; ++y)
    for (int x = 12; x < 28; ++x)
      if (std::hypot(x + 0.5 - 20, y + 0.5 - 6) < 6.5) b.Row(oy + y)[ox + x] = NonBlack(glow.At(1 - std::hypot(x - 20, y - 6) / 7, x, y));
}

// Draws the masked tile at (column, row) of a sheet numbered 3 or 6. The
// shape depends only on the cell, never on the theme, so one mask sheet
// serves the PART and ROOT sheets of a number.
void PaintMaskedTile(plat::Bitmap& b, int ox, int oy, int number, int column, int row, const TileTheme& t) {
  if (number == 3) {
    if (column >= 27 && column <= 29 && row >= 6 && row <= 8) {
      if (column == 28 && row == 7) return PaintRocksInSea(b, ox, oy, t, true);
      const Open open{row == 6, row == 8, column == 27, column == 29};
      return PaintCoast(b, ox, oy, open, t, 300 + column * 3 + row);
    }
    if (row == 9) return PaintBoat(b, ox, oy, t);
    return PaintRocksInSea(b, ox, oy, t, false);
  }
  // Sheet 6: platforms (a 3x3 block less its corner, a round pad), a catwalk
  // down, a catwalk across and its crossing; the dome, two pipe halves, a mast.
  if (column >= 13 && column <= 15 && row <= 2) {
    return PaintPlatform(b, ox, oy, {row == 0, row == 2, column == 13, column == 15}, t, 5);
  }
  if (column == 12) return PaintPlatform(b, ox, oy, {true, true, true, true}, t, 5);
  if (column == 16 && row <= 2) return PaintPlatform(b, ox, oy, {row == 0, row == 2, true, true}, t, 10);
  if (row == 0) return PaintPlatform(b, ox, oy, {true, true, column == 17, column == 19}, t, 10);
  if (column == 19) return PaintCrossing(b, ox, oy, t);
  if (row >= 3 && row <= 5) return PaintDomePart(b, ox, oy, column - 15, row - 3, t);
  if (column == 11) return PaintMast(b, ox, oy, t);
  return PaintPipe(b, ox, oy, column == 9, t);
}

// "PART03": family "PART", number 3; the masked tiles follow the 5th and 6th characters.
void DrawTileSheet(plat::Bitmap& b, const std::string& family, int number) {
  const TileTheme theme = ThemeOf(family, number);
  const uint32_t sheet_seed = (family == "ROOT" ? 1000u : 0u) + uint32_t(number) * 97u;
  for (int column = 0; column < kSheetColumns; ++column) {
    for (int row = 0; row < kSheetRows; ++row) {
      const int ox = column * 40, oy = row * 40;
      if ((number == 3 && InTable(kMask03, column, row)) || (number == 6 && InTable(kMask06, column, row))) {
        PaintMaskedTile(b, ox, oy, number, column, row, theme);
      } else if (column >= kPathEdgeColumn && row <= 2 && (column - kPathEdgeColumn) * 3 + row + 1 < 16) {
        // The earth of the plain path (3, 0), so the two join without a seam.
        PaintPathEdge(b, ox, oy, (column - kPathEdgeColumn) * 3 + row + 1, theme, sheet_seed + 3 * 131);
      } else if (column >= kTowerColumn && column < kTowerColumn + 5 && row >= kTowerRow && row < kTowerRow + 4) {
        PaintTowerPart(b, ox, oy, column - kTowerColumn, row - kTowerRow, theme);
      } else {
        const TileKind kind = IsDryFountain(family, number, column, row) ? TileKind::DryFountain : KindAt(column, row);
        PaintTile(b, ox, oy, kind, theme, sheet_seed + uint32_t(column * 131 + row));
      }
    }
  }
}

template <size_t N>
void DrawMaskSheet(plat::Bitmap& b, const MaskCell (&table)[N], int number) {
  plat::Bitmap tile(40, 40);
  const TileTheme theme = ThemeOf("PART", number);
  for (const MaskCell& cell : table) {
    FillRect(tile, 0, 0, 40, 40, kBlack);
    PaintMaskedTile(tile, 0, 0, number, cell.column, cell.row, theme);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool clear = tile.Row(y)[x] == kBlack;
        b.Row(cell.mask_row * 40 + y)[cell.mask_column * 40 + x] = clear ? kWhite : kBlack;
      }
    }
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

void DrawFieldObjects(plat::Bitmap& b);  // objects.cpp

void AddMapPictures(Pictures& out) {
  for (const char* family : {"PART", "ROOT"}) {
    for (int n = 1; n <= 6; ++n) {
      const std::string fam = family;
      out.push_back({fam + "0" + std::to_string(n) + ".bmp", kSheetColumns * 40, kSheetRows * 40,
                     [fam, n](plat::Bitmap& b) { DrawTileSheet(b, fam, n); }});
    }
  }
  out.push_back({"Mask03.bmp", 160, 120, [](plat::Bitmap& b) { DrawMaskSheet(b, kMask03, 3); }});
  out.push_back({"Mask06.bmp", 120, 440, [](plat::Bitmap& b) { DrawMaskSheet(b, kMask06, 6); }});
  out.push_back({"Puti.bmp", 320, 320, DrawFieldObjects});
  out.push_back({"TXT001.bmp", 180, 20, DrawDitherTiles});
}

}  // namespace picgen
