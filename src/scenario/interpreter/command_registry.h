#pragma once
#include <functional>
#include <string_view>

#include "scenario/command_table.h"

class ScriptArgs;

// What the loop does after a handler: go on with the after-command frame, the
// stop tests and the terminator, or (after a jump) straight to the next command.
enum class CommandResult { Continue, Jumped };

// A handler reads its own arguments through `args` and leaves the reading
// position on the command's terminator.
using CommandHandler = std::function<CommandResult(ScriptArgs& args)>;

// The six case selections of the interpreter as one table keyed by the command
// value. A family registers its commands from its own registration function
// (see commands/register_all.cpp); registering a code that is not in the named
// selection, or twice, is a programming error and throws std::logic_error.
void RegisterCommand(std::string_view code, Selection selection, CommandHandler handler);

// The handler for a command value; null when no selection knows it. The first
// call runs the registration list.
const CommandHandler* FindCommand(int value);

// Puts another handler in place of a code's current one (null removes it) and
// returns the old one: the tests run fixture commands through the real loop.
CommandHandler ReplaceCommandHandler(std::string_view code, CommandHandler handler);
