/*
 * Turns commands.def into a constant table and answers from it, by linear search, which script
 * runner knows a code.
 */
#include "scenario/command_table.h"

#include <algorithm>

namespace {

// The # turns handler names into strings, so no handler has to be declared here.
constexpr CommandRow kCommandRows[] = {
#define COMMAND(code, family, interpreter, sub_scenario, arguments) \
  {code, #family, #interpreter, #sub_scenario, arguments},
#include "scenario/commands.def"
#undef COMMAND
};

CommandUse UseOfName(std::string_view handler) {
  if (handler == "NONE") return CommandUse::Unknown;
  if (handler == "PENDING") return CommandUse::Pending;
  return CommandUse::Handled;
}

}  // namespace

CommandUse CommandRow::UseBy(Runner runner) const {
  if (runner == Runner::Interpreter) return UseOfName(interpreter);
  // SAME gives Shared without a look at the interpreter's column.
  if (sub_scenario == "SAME") return CommandUse::Shared;
  return UseOfName(sub_scenario);
}

std::span<const CommandRow> CommandRows() { return kCommandRows; }

bool RunnerKnowsCode(Runner runner, std::string_view code) {
  const auto row = std::find_if(std::begin(kCommandRows), std::end(kCommandRows),
                                [code](const CommandRow& r) { return r.code == code; });
  // The end test must come first, as a code without a row leaves nothing to dereference.
  return row != std::end(kCommandRows) && row->UseBy(runner) != CommandUse::Unknown;
}
