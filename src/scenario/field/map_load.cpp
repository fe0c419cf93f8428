/*
 * Loads a map's layers into Field and parses the map number out of a command argument.
 */
#include "scenario/field/map_load.h"

#include "scenario/field/field_state.h"
#include "scenario/field/map_file.h"
#include "scenario/field/story_patches.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int MapNumberOfArgument(std::string_view argument) {
  int number = 0;
  // "abc12" gives 12, "abc7x" gives 7, and an argument of three characters or fewer gives 0.
  for (size_t i = 3; i < 5 && i < argument.size() && IsDigit(argument[i]); ++i) {
    number = number * 10 + (argument[i] - '0');
  }
  return number;
}

void LoadFieldMap(int n) {
  // Read first: a failed read leaves everything as it was.
  MapLayers layers = ReadMapRecord(n);
  Field.MapTiles = layers.tiles;
  Field.MapEvents = layers.events;
  // Empty is -1 here, since 0 is a valid slot.
  Field.MapSprites = FieldState::FilledLayer(-1);
  Field.MapCellAux = FieldState::FilledLayer(0);
  Field.CurrentMapNumber = n;
  ApplyStoryPatches();
}
