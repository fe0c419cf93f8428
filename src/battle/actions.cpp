/*
 * Builds the table of battle commands from actions.def at compile time and runs a command by
 * scanning it from the top for the first row with that value, doing nothing when the row or its
 * routine is null.
 */
#include "battle/actions.h"

namespace {

constexpr BattleActionRow kActions[] = {
#define ACTION(value, name, state, routine, family) \
  {value, #name, K3_ROW_STATE_##state, K3_ROW_ROUTINE_##state(routine), #family},
#define MARKER(value, name) {value, #name, RowState::None, nullptr, ""},
#include "battle/actions.def"
#undef ACTION
#undef MARKER
};

}  // namespace

std::span<const BattleActionRow> BattleActionRows() { return kActions; }

const BattleActionRow* FindBattleAction(int command) {
  for (const BattleActionRow& row : kActions) {
    if (row.value == command) return &row;
  }
  return nullptr;
}

void DispatchBattleCommand(int command) {
  const BattleActionRow* row = FindBattleAction(command);
  if (row && row->routine) row->routine();
}
