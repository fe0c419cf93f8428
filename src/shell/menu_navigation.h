#pragma once
#include <initializer_list>
#include <string_view>

#include "shell/navigation_tables.h"

class TForm1;

// Tries the direction keys held in the input block, in the order given,
// against the neighbour tables for the focused control; true when one had an
// entry that applies (the focus moved, or stayed because no target is shown).
bool FollowNeighbourTables(TForm1& form, std::string_view focused, std::initializer_list<NavKey> order);

// The end of every navigation pass that acted: the block cleared, then what
// the joystick holds read into it again.
void ClearAndPollJoystick();
