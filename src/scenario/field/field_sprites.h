#pragma once
#include <string>

// The sprites of the field: the party's walking sheets in PartySpriteSheet
// (party slot m at y = 160 m, facing f at x = 40 f, the standing frame at
// y 0, the walking frame at y 40, their masks 80 px lower), the cached map
// objects and the sprites scripts place on cells.

inline constexpr int kStandingFrameRow = 0;
inline constexpr int kWalkingFrameRow = 40;
inline constexpr int kMemberSheetHeight = 160;

// The frame row WalkFrame shows: 1 the standing frame, else the walking one.
int WalkFrameRow();
// The last party member the field draws.
int LastFieldMember();

// Member m's sprite of a facing and frame row at view pixel (x, y): its mask
// cut in, then the sprite painted.
void DrawMemberSprite(int member, int facing, int frame_row, int x, int y);
// A cached object at view pixel (x, y); nothing for a value that is no slot.
void DrawObjectSlot(int slot, int x, int y);
// The sprite an EventCellTags tag names at view pixel (x, y): "0000" none; a
// 4th character "J" an object of "Puti" numbered by the first three; else a
// character picture code standing with facing A 0, B 1, C 2, D 3 (else 0).
// False when the tag names nothing.
bool DrawPlacedSprite(const std::string& tag, int x, int y);

// The character sheet of a picture code in WorkBitmap; false, WorkBitmap
// then empty, when there is none ("000", a picture the program lacks).
bool BuildCharacterSheet(const std::string& code);

// Builds party slot m's walking sprites from a three-digit picture code. A
// code without a picture leaves the slot empty: nothing is drawn for it.
void LoadMemberSprites(int slot, const std::string& code);
