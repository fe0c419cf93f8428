#pragma once

// Flags that the engine, the script runners and the shell all read and write:
// who owns the input, the walk guards of the field, and the switches the script
// sets for the drawing code. They sit this low so that every layer reaches them.
struct ControlState {
  // 0 a script, a battle or a scene; 1 the field; 2 a menu or panel; 3 the choice dialog.
  int InputMode = 0;
  int MouseWalkHeld = 0;  // 1 while the left button keeps the party walking
  int WalkBreak = 0;      // 1 stops a running walk loop
  int WalkState = 0;      // 128 while a field click is being handled
  int SpriteCut = 0;      // rows cut from the top of each sprite row of character sheets
  int FastMode = 0;
  // 1 = the message-window backdrop is built and cached; the script runners clear it.
  int MessageWindowOpen = 0;
};

extern ControlState Control;

void ResetControlState();
