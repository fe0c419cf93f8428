#pragma once
// What the .def tables (actions.def, effects.def) say of a row's routine, and
// the macros that turn that word into code, so that marking a row `built`
// declares its routine and puts it into the generated table in one edit.

enum class RowState {
  None,     // the number means something but runs nothing
  Pending,  // its routine is still to be written; until then it runs nothing
  Built,
};

#define K3_ROW_STATE_pending RowState::Pending
#define K3_ROW_STATE_built RowState::Built
// The routine's address for the table; nothing runs until it is built.
#define K3_ROW_ROUTINE_pending(routine) nullptr
#define K3_ROW_ROUTINE_built(routine) &routine
// The routine's declaration, once it exists.
#define K3_ROW_DECLARE_pending(...)
#define K3_ROW_DECLARE_built(...) __VA_ARGS__;
