#pragma once
#include <string>

#include "data/saves/save_header.h"
#include "data/saves/save_hooks.h"

// The save-slot list: a caption and a place code per slot, built from the
// saves' headers (Game.SaveSlotCaption, Game.SaveSlotPlace, slots 1..99).

struct SlotCaption {
  std::string Caption;  // CP932, shown after "File NN"
  int Place = 0;        // 0 also when the slot holds no usable save
};

// The caption of a save with this header while the second-part start
// (Game.SecondPartMode) is or is not being chosen.
SlotCaption CaptionOfHeader(const SaveHeader& header);

// Rebuilds every slot's caption and place from its file and sets the story's
// progress flags that the saves show (a marked save, a save of the second
// part, a save far into it).
void ScanSaveSlots();

// Rescans when a slot's file came or went since the last scan, and gives the
// list's 99 lines, with the last chosen row selected while the
// remember-cursor option is on.
SaveSlotList FillSaveSlotList();

// The load command: the player picks a slot in the save/load panel, the
// choice is checked (each refusal explained on the message bar until the
// player confirms) and the save is loaded, which resumes the story inside this
// call. Returns the slot that was loaded, or 999 when nothing was; the caller
// puts it into MenuResult.
int RunLoadGameMenu();
