#pragma once
#include <string>
#include <string_view>

// The object-sprite cache: map objects drawn once, with their masks, into
// ObjectSpriteSheet and blitted from there. Slot s holds its 40 x 40 sprite
// at ((s mod 15) * 40, (s div 15) * 80) and its mask 40 px below.

inline constexpr int kObjectSlots = 75;             // 15 a row, 5 rows
inline constexpr int kRemovedObjectOffset = 10000;  // MapSprites = slot - this: removed, slot kept

constexpr int ObjectSlotX(int slot) { return slot % 15 * 40; }
constexpr int ObjectSlotY(int slot) { return slot / 15 * 80; }

// The slot of cell (x, y)'s object, stored in MapSprites: the one the cell
// has, the one a removed object kept, else the lowest one no cell holds (on a
// fresh map 0, 1, 2 ...). -1, nothing stored, when the cell is off the map or
// every slot is taken.
int ClaimObjectSlot(int x, int y);

// Gives cell (x, y) its object slot and draws the object into it. Kind 0..3:
// a character of picture code `code` facing that way; 5: the lying figure of
// character kind `code`; 6: the picture "Btn" + code; 9: object `code` of
// "PUTI". Flags: "B" lying (top 16 rows only), "R" mirrored, "P" painted
// without its mask. Sets the cell's MapCellAux for lying figures.
void CacheMapObject(const std::string& code, int x, int y, int kind, std::string_view flags);

// The row of a character kind's lying figure in "PutiNeru".
int SleepRowOfKind(int kind);

// The tag EventCellTags holds for object k of "Puti" placed by a script: its
// three-digit code and "J" ("007J"), the form DrawCellOccupant reads.
std::string ObjectCellTag(int object);
