#pragma once
#include <span>

#include "battle/row_state.h"

// The battle commands and the routine each one runs, from actions.def.

enum class TBattleCommand : int {
#define ACTION(value, name, state, routine, family) name = value,
#define MARKER(value, name) name = value,
#include "battle/actions.def"
#undef ACTION
#undef MARKER
};

// The routines that exist so far.
#define ACTION(value, name, state, routine, family) K3_ROW_DECLARE_##state(void routine())
#define MARKER(value, name)
#include "battle/actions.def"
#undef ACTION
#undef MARKER

struct BattleActionRow {
  int value;
  const char* name;
  RowState state;
  void (*routine)();  // null until built, and for markers
  const char* family;
};

// Every row of actions.def, in its order.
std::span<const BattleActionRow> BattleActionRows();
// The row of `command`, or null for a value without one.
const BattleActionRow* FindBattleAction(int command);
// Runs the routine of `command`; markers, routines not built yet and values
// without a row do nothing.
void DispatchBattleCommand(int command);
