#include "scenario/field/field_state.h"

#include "data/tables/tables_state.h"
#include "engine/graphics/overlay.h"
#include "scenario/field/field_sprites.h"

FieldState Field;

void ResetFieldState() {
  Field = FieldState{};
  // The overlay scrolls with the view.
  CurrentViewHook = [] { return ViewCell{Field.ViewX, Field.ViewY}; };
  // A character moved into a party slot gets its walking sprites.
  LoadMemberSpritesHook = LoadMemberSprites;
}

int TileAt(int x, int y) { return CellOnMap(x, y) ? Field.MapTiles[size_t(x)][size_t(y)] : kEdgeTile; }

int EventAt(int x, int y) { return CellOnMap(x, y) ? Field.MapEvents[size_t(x)][size_t(y)] : 0; }

int SpriteSlotAt(int x, int y) { return CellOnMap(x, y) ? Field.MapSprites[size_t(x)][size_t(y)] : -1; }
