#pragma once

// The files of the choices-and-money family, whose RegisterChoiceMoneyCommands
// (choices.cpp) calls their registration functions: money (money.cpp),
// counters and stage sequences (variables.cpp), engine switches
// (variables_switches.cpp), data records and key-release waits
// (variables_io.cpp).
void RegisterMoneyCommands();
void RegisterVariableCommands();
void RegisterSwitchCommands();
void RegisterRecordCommands();
