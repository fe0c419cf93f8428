// World-map commands: the destination choice and the places it offers.
#include "data/state.h"
#include "scenario/field/world_map.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/interpreter.h"
#include "scenario/interpreter/script_args.h"

namespace {

// A place number from the script, or the scenario error for one that
// indexes no place.
bool CheckedPlace(int place) {
  if (IsPlaceIndex(place)) return true;
  ScenarioError();
  return false;
}

}  // namespace

namespace cmd {

// G6: the choice with the world map's music; the event ends here.
CommandResult ChooseDestination(ScriptArgs&) {
  StartDestinationChoice(true);
  return CommandResult::Continue;
}

// N9: the same, the music left playing.
CommandResult ChooseKeepingMusic(ScriptArgs&) {
  StartDestinationChoice(false);
  return CommandResult::Continue;
}

// G7 > place
CommandResult SetWorldMapPlace(ScriptArgs& args) {
  const int place = args.Strict();
  if (CheckedPlace(place)) WorldMap.WorldMapPlace = place;
  return CommandResult::Continue;
}

// G8 > p > v: 1 opens the place on the map.
CommandResult SetVisitedPlace(ScriptArgs& args) {
  const int place = args.Strict();
  const int value = args.Strict();
  if (CheckedPlace(place)) Game.VisitedPlaces[size_t(place)] = value;
  return CommandResult::Continue;
}

}  // namespace cmd
