#pragma once
#include "data/saves/save_ports.h"

// The save-slot list: a caption (CP932, shown after "File NN"; empty = no
// file) and a place code (0 also when the slot holds no usable save) per slot,
// built from the saves' headers into Game.SaveSlotCaption and
// Game.SaveSlotPlace, slots 1..99.

// Rebuilds every slot's caption and place from its file and sets the story's
// progress flags that the saves show (a marked save, a save of the second
// part, a save far into it). While the second part's start is being chosen
// (Game.SecondPartMode 1) the captions mark the one save that can start it.
void ScanSaveSlots();

// Rescans when a slot's file came or went since the last scan, and gives the
// list's 99 lines, with the last chosen row selected while the
// remember-cursor option is on.
SaveSlotList FillSaveSlotList();
