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

  // The camp menu and the screens it runs, read by the mouse handlers.
  int CampMenuBusy = 0;      // 1 while the camp menu runs: field clicks are ignored
  int CampMenuOpen = 0;      // 1 while the menu is up: a right click backs out
  int RightClickCancel = 0;  // 1 a right click backs out of the open panel, 3 the camp menu waits
  int DestinationPicking = 0;  // 1 while a world-map destination is picked
  int FieldClickEnabled = 1;   // 0 while it is: field clicks are ignored
  // The battle panels' hiding: 0 off, 1 a panel may be hidden, 2 hidden.
  int ScreenViewState = 0;
  int ViewToggleBusy = 0;  // 99 while the panel is hidden or brought back
};

extern SessionState Session;

void ResetSessionState();

// Every wait, pump, loop and scene tests this and returns once the game is closing.
inline bool Quitting() { return Session.QuitRequested == 1; }
