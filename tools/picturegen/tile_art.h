#pragma once
#include <cstdint>

#include "picturegen/paint.h"

// The painters of the 40x40 map tiles: grounds that join into seamless areas,
// walls, water, plants, buildings and the things that stand on the ground.
namespace picgen {

inline constexpr int kTile = 40;

// One sheet's colours: every tile of the sheet takes its ramps from here, so
// each map family keeps one mood and the sheet one small palette.
struct TileTheme {
  uint32_t grass, dirt, sand, stone, floor, wood, carpet, brick, rock, water, leaf, bark, roof, plaster, metal,
      accent, glow, void_color;
  bool outdoor;  // things stand on grass, else on the stone floor
};

enum class TileKind {
  // walkable grounds
  Grass, GrassFlowers, TallGrass, Dirt, Gravel, Sand, Flagstone, Checker, Cracked, Cobble, Planks, PlanksDown,
  Carpet, CarpetRunner, Rug, Jetty, StairsDown, Moss, Leaves, Snowfield, Grate,
  // blocking
  Void, DeepWater, ShallowWater, Brick, RockWall, WoodWall, StoneWall, WallWindow, WallTop, Fence, Hedge,
  HouseDoor, StoneDoor, IronDoor, Bars, Tree, Pine, Bush, Rock, Boulder, Stump, Roof, RoofRidge, Plaster,
  HouseWindow, Pillar, Barrel, Sign, Chest, Crystal, DeskLeft, DeskMiddle, DeskRight, Bookshelf, Bed, Statue,
  Well, Rubble, StairsUp, Torch, Crates, Pot, Machine, Pipes, Lava, Fountain, DryFountain,
};

// The tile of `kind` at sheet pixel (ox, oy); `seed` varies its texture.
void PaintTile(plat::Bitmap& b, int ox, int oy, TileKind kind, const TileTheme& theme, uint32_t seed);

// How deep the sea reaches into a coast tile along one of its sides; the
// same at both ends of every side, so coast tiles join each other.
double CoastInset(double along, double depth, double wobble, int salt);
// The land of a coast `depth` px in from the water's edge: surf, rocks,
// beach, then grass.
uint32_t CoastColor(double depth, int x, int y, const TileTheme& theme, uint32_t seed);

// A path of earth whose sides named by `grass_sides` (1 north, 2 east,
// 4 south, 8 west) meet grass: the grass frays over the path's edge there.
void PaintPathEdge(plat::Bitmap& b, int ox, int oy, int grass_sides, const TileTheme& theme, uint32_t seed);

// Part `part_x`, `part_y` of a structure `w` x `h` tiles large (a lighthouse
// tower on its ground), at sheet pixel (ox, oy).
void PaintTowerPart(plat::Bitmap& b, int ox, int oy, int part_x, int part_y, const TileTheme& theme);

}  // namespace picgen
