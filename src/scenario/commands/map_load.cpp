// Map loading: L3 reads one map of the map file into the field.
#include "scenario/commands/shared_arguments.h"
#include "scenario/field/map_load.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"

namespace cmd {

// L3 > argument: the map is named by the argument's 4th and 5th characters.
CommandResult LoadMap(ScriptArgs& args) {
  LoadFieldMap(MapNumberOfArgument(args.Text()));
  return CommandResult::Continue;
}

}  // namespace cmd
