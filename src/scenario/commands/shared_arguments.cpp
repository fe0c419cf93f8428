// Argument readers the last selection's families share, and M8.
#include "scenario/commands/shared_arguments.h"

#include <algorithm>
#include <string>

#include "platform/raster.h"
#include "platform/runtime_error.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/command_registry.h"
#include "scenario/interpreter/script_args.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One or two hexadecimal digits (fewer at the argument's end); an empty pair
// fails the conversion like a stray letter.
int HexPair(std::string_view argument, size_t at) {
  const std::string_view pair = argument.substr(std::min(at, argument.size()), 2);
  bool ok = !pair.empty();
  int value = 0;
  for (char c : pair) {
    ok = ok && HexDigit(c) >= 0;
    value = value * 16 + HexDigit(c);
  }
  if (!ok) {
    throw plat::RuntimeError(plat::RuntimeError::Kind::Conversion,
                             "'$" + std::string(pair) + "' is not a valid integer value");
  }
  return value;
}

}  // namespace

namespace cmd {

// M8: nothing; the text after it up to the terminator stays unread.
CommandResult NoOperation(ScriptArgs&) { return CommandResult::Continue; }

}  // namespace cmd

uint32_t ColorOfArgument(std::string_view argument) {
  return plat::ColorRef(HexPair(argument, 0), HexPair(argument, 2), HexPair(argument, 4));
}

uint32_t ReadColorArgument(ScriptArgs& args) { return ColorOfArgument(args.Text()); }

MapCell CellInFrontOfLeader() {
  MapCell cell{Field.MemberCellX[0], Field.MemberCellY[0]};
  switch (Field.MemberFacing[0]) {
    case 0: ++cell.y; break;
    case 1: --cell.x; break;
    case 2: ++cell.x; break;
    case 3: --cell.y; break;
    default: break;
  }
  return cell;
}
