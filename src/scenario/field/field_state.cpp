/*
 * Holds the single Field instance and reads its layers with a bounds check, so callers may pass
 * coordinates off the map.
 */
#include "scenario/field/field_state.h"

FieldState Field;

void ResetFieldState() { Field = FieldState{}; }

int TileAt(int x, int y) { return CellOnMap(x, y) ? Field.MapTiles[size_t(x)][size_t(y)] : kEdgeTile; }

int EventAt(int x, int y) { return CellOnMap(x, y) ? Field.MapEvents[size_t(x)][size_t(y)] : 0; }

int SpriteSlotAt(int x, int y) { return CellOnMap(x, y) ? Field.MapSprites[size_t(x)][size_t(y)] : -1; }
