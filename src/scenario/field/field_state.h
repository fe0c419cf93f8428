#pragma once
#include <array>
#include <string>

#include "scenario/state.h"

// The field: the current map's layers, the object layer, the view and the
// party's places on it. One instance, `Field`.

inline constexpr int kViewColumns = 15;  // whole cells the 600 x 440 view shows
inline constexpr int kViewRows = 11;
inline constexpr int kCellSize = 40;
inline constexpr int kFieldMembers = 20;      // per-member arrays, leader first
inline constexpr int kPartySpriteSlots = 6;   // PartySpriteSheet holds 160-px blocks 0..5
inline constexpr int kTileMaskColumns = 61;   // TileMaskTable [sheet column][sheet row]
inline constexpr int kTileMaskRows = 61;

template <typename T>
using MapLayer = std::array<std::array<T, kMapRows>, kMapColumns>;  // [x][y]

struct FieldState {
  // Tile code = sheet column * 128 + sheet row; walkable when code mod 128 <= 2.
  MapLayer<int> MapTiles{};
  // Data-file record an event of the cell starts at; 0 none.
  MapLayer<int> MapEvents{};
  // Object-sprite slot of the cell: -1 none, s >= 0 a cached slot, s - 10000 a
  // removed object whose slot stays reserved.
  MapLayer<int> MapSprites = FilledLayer(-1);
  // The side a lying figure on the cell faces: 0 left, 1 right.
  MapLayer<int> MapCellAux{};
  // Mask cell (column * 100 + row) in OverlayObjectSheet of a sheet tile; -1 opaque.
  std::array<std::array<int, kTileMaskRows>, kTileMaskColumns> TileMaskTable = FilledMaskTable(-1);
  int CurrentMapNumber = 0;
  // The current tile sheet's picture name in capitals ("PART02").
  std::string MapPictureName;

  // The view's top-left map cell.
  int ViewX = 0;
  int ViewY = 0;

  // Per party member, leader first. Facing: 0 down, 1 left, 2 right, 3 up.
  std::array<int, kFieldMembers> MemberCellX{};
  std::array<int, kFieldMembers> MemberCellY{};
  std::array<int, kFieldMembers> MemberFacing{};
  std::array<int, kFieldMembers> MemberScreenX{};  // sprite cell position on the view
  std::array<int, kFieldMembers> MemberScreenY{};
  std::array<int, kFieldMembers> PrevScreenX{};  // ... before the current step
  std::array<int, kFieldMembers> PrevScreenY{};
  int WalkFrame = 0;   // 1 shows the standing frame, 0 the walking one
  int SpriteLift = 8;  // standing sprites are drawn this many pixels above their cell
  int HideParty = 0;   // 1 = the party is not drawn

  // The zoom view of a large background picture (set by the zoom commands).
  int ZoomX = 0;
  int ZoomY = 0;
  int ZoomStep = 1;
  int LetterboxOn = 0;

  static MapLayer<int> FilledLayer(int value) {
    MapLayer<int> layer;
    for (auto& column : layer) column.fill(value);
    return layer;
  }
  static std::array<std::array<int, kTileMaskRows>, kTileMaskColumns> FilledMaskTable(int value) {
    std::array<std::array<int, kTileMaskRows>, kTileMaskColumns> table;
    for (auto& column : table) column.fill(value);
    return table;
  }
};

extern FieldState Field;

// Back to the start state.
void ResetFieldState();

// Whether (x, y) is a cell of the map.
constexpr bool CellOnMap(int x, int y) { return x >= 0 && x < kMapColumns && y >= 0 && y < kMapRows; }

// The layers read through these: a cell off the map is empty (no event, no
// object) and reads as the edge marker tile, which blocks walking and stops
// the camera.
inline constexpr int kEdgeTile = 3;
int TileAt(int x, int y);
int EventAt(int x, int y);
int SpriteSlotAt(int x, int y);
