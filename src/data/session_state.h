#pragma once

#include "data/session_state.h"

// Who has the input. The numbers are the ones the state dumps show.
enum class TInputMode : int {
  Script = 0,  // a script, a battle or a scene: the player's keys only answer its waits
  Field = 1,   // the party walks
  Menu = 2,    // a menu or panel waits for a button
  Choice = 3,  // the choice dialog: the cancel key picks its cancel option
};

// Who owns the input and whether the game is closing: flags that the engine,
// the script runners and the shell all read and write, with the walk guards of
// the field and the switches the script sets for the drawing code. They sit
// this low so that every layer reaches them.
struct SessionState {
  TInputMode InputMode = TInputMode::Script;
  int QuitRequested = 0;  // 1 = the program is closing
  int MenuResult = 0;     // what a panel's button posted to the loop that waits; 0 = nothing yet
  int MouseWalkHeld = 0;  // 1 while the left button keeps the party walking
  int WalkBreak = 0;      // 1 stops a running walk loop
  int WalkState = 0;      // 128 while a field click is being handled
  int SpriteCut = 0;      // rows cut from the top of each sprite row of character sheets
  int FastMode = 0;
  // 1 = compose without presenting: the script set it for the views, the
  // scenes and its own after-command frame.
  int NoPresent = 0;
  // 1 = the message-window backdrop is built and cached; the script runners clear it.
  int MessageWindowOpen = 0;
  // 1 while the world map's destination is being chosen: clicks and keys go
  // to the choice, and the field ignores clicks (FieldClickEnabled 0).
  int DestinationPicking = 0;
  int FieldClickEnabled = 1;
};

extern SessionState Session;

void ResetSessionState();

// Every wait, pump, loop and scene tests this and returns once the game is closing.
inline bool Quitting() { return Session.QuitRequested == 1; }
