#pragma once

// The moves that belong to single characters: the one character's own
// command, the dragon summons of the three riders, the divine punishment and
// the special move that a full gauge releases.

// The character's own command `sub_command` (2 the deadly stare, 4 the
// binding curse) for the acting unit. Its own command (6) announces itself
// and aims with the whole field; reached from another action (a special move,
// an enemy skill with command 23) it aims with the area that action set, and
// only the enemy skill keeps its command and shows no name.
void RunCharacterSpecial(int sub_command);
