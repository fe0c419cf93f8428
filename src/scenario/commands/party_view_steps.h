#pragma once
#include "scenario/interpreter/command_registry.h"

// LH > letters: the party walks, or the view scrolls, one cell per letter.
// A, B, C, D step down, left, right, up; L switches between walking (the
// start) and scrolling; anything else does nothing. The letters run up to
// the command's terminator.
CommandResult WalkOrScrollByLetters(ScriptArgs& args);
