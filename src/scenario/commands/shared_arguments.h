#pragma once
#include <cstdint>
#include <string_view>

class ScriptArgs;

// The interpreter's last selection: map loading, map editing, placement and
// view, sprites and objects on cells, choices and data records, healing, the
// party, the magic shop, light and picture effects, battle-screen hooks and
// corridor walks. Its handlers share the registry with the other selections;
// a code of its index without a handler yet is the scenario error, like any
// code no selection knows.

// Registration of the selection's own case (M8) and of its families, each
// called from the list in register_all.cpp.
void RegisterLastSelectionCommands();
void RegisterMapLoadCommands();

// What the selection's handlers read the same way.

// A colour argument: six hexadecimal digits, red, green and blue in pairs,
// made into a colour reference. A pair that is not hexadecimal is the run
// time's conversion error.
uint32_t ColorOfArgument(std::string_view argument);
// Steps over the separator and reads a colour argument.
uint32_t ReadColorArgument(ScriptArgs& args);

struct MapCell {
  int x = 0;
  int y = 0;
  bool operator==(const MapCell&) const = default;
};

// The cell next to the leader's in the direction the leader faces; the
// leader's own cell for a facing that is none of the four.
MapCell CellInFrontOfLeader();
