#pragma once

// The load command: the player picks a slot in the save/load panel, the
// choice is checked (each refusal explained on the message bar until the
// player confirms) and the save is loaded, which resumes the story inside this
// call. Returns the slot that was loaded, or 999 when nothing was; the caller
// puts it into MenuResult.
int RunLoadGameMenu();
