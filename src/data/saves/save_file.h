#pragma once

// Writing and reading whole save files.

// Writes the current game as save slot `slot` (1..99), with Game.ResumeRecord
// already set: the file is replaced whole or not at all, so a failed save
// leaves the slot's previous save as it was. Then rescans the slot list, shows
// "<slot>番にセーブしました。" and remembers the slot as the last one saved.
// A failure shows "<slot>番にセーブできませんでした。" instead and changes
// neither the list nor the last slot. True when the save was written.
bool WriteSaveFile(int slot);

enum class LoadResult {
  Skipped,  // the camp menu's cancelled list asked for no load (LoadFromMenu)
  Quit,     // the game is closing
  Missing,  // no such file: the error box, then the game ends
  Broken,   // the file does not read whole and right: the game stays as it was
  Loaded,
};

// Reads save slot `slot` into the game. The whole file is read and checked
// first; only a good one changes anything. Unless Game.DataOnlyLoad is 1 the
// game then resumes: the story runs from the saved record until its event
// ends, inside this call.
LoadResult LoadSaveFile(int slot);

// The ending's re-save: when the story finished the second part (scenario
// variable 550), the last save was made after that (622), a save was made at
// all and the completion flag (552) is not yet set, the last save is read
// back, the flag set and the file rewritten with its own header. Nothing is
// shown and the slot list is not rescanned. True when the file was rewritten.
bool ResaveLastSaveForEnding();
