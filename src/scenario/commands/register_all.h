#pragma once

// Registers every command family's handlers with the interpreter. Runs once,
// before the first command lookup or registration (start-up may call it early).
void RegisterScenarioCommands();

// One registration function per command family, each at the end of its
// family's file and called from the list in register_all.cpp. A family file
// looks like this:
//
//   CommandResult Wait(ScriptArgs& args) {        // B7 > ms (lenient)
//     WaitMs(args.Lenient());
//     return CommandResult::Continue;
//   }
//   void RegisterFlowCommands() { RegisterCommand("B7", Selection::First, Wait); }
//
// The selection is the one the command tables give the code; the registry
// refuses any other, a code no table has, and a code claimed twice.
void RegisterFlowCommands();
void RegisterChoiceMoneyCommands();
void RegisterSavePointCommands();
