// The display component's log (unit dddd).
#pragma once
#include <string>

#include "platform/ddraw.h"

// The display component's log "dddd.debug" beside the program: one line
// "debug#%.5d ... %s" per message, numbered from 1 in each run. Messages are CP932.
void DdddLog(const std::string& message);

// Ends the program after a failing display call, without a message to the
// player (the shell's ShellPort.EndProgram). Unset, the process exits with a
// failure status; tests set their own.
void DdddEndProgram();

// A display call's result: 0 passes; anything else is logged as the text
// followed by "(Error Code(%x))" and ends the program. False when it failed.
bool DdddCheck(plat::dd::Result result, const std::string& text);
