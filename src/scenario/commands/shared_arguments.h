#pragma once
#include <cstdint>
#include <string_view>

class ScriptArgs;

// The interpreter's last selection: map loading, map editing, placement and
// view, sprites and objects on cells, choices and data records, healing, the
// party, the magic shop, light and picture effects, battle-screen hooks and
// corridor walks. Its handlers are rows of commands.def like every other
// command; a code of its index without a handler yet is the scenario error,
// like any code the interpreter does not know.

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
