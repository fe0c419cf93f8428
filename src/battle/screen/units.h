#pragma once
#include <string>

// The units on the battle screen. Three pictures are kept in step: the back
// buffer (what is shown), FieldBackdrop (the ground without units, to erase
// with) and UnitsFrame (the ground with every unit on it).

// Draws the unit of battle slot `slot` (0..19) at its rectangle into the back
// buffer (with the overlay) and into UnitsFrame, facing CurrentFacing, which
// it stores as the unit's facing and sets back to 0. Presents and pumps unless
// a member is swapping places. Nothing while HideStatusBar is 1, nor for an
// empty party slot.
void DrawCombatant(int slot);

// The acting unit's rectangle back to the bare ground on the back buffer and
// on UnitsFrame, and its grid cells free. No present.
void EraseActor();

// The acting unit blinks blue twice.
void FlashActor();

// A growing ring over the unit of `slot` before its spell or skill.
void ShowActorGlow(int slot);

// While the enemy numbers are switched on, "00".."09" over every living enemy.
void DrawEnemyNumbers();
// The number of one enemy over it, when they are switched on.
void DrawEnemyNumber(int slot);

// The picture of the unit's kind in a family: "M", "P" or "BTN" + three digits.
std::string UnitPictureName(const char* family, int slot);

// The enemy's picture in WorkBitmap, tinted, mirrored when `mirrored`; false
// when the program does not carry it.
bool LoadEnemyPicture(int slot, bool mirrored);
// A party member's fallen picture in WorkBitmap (its frame at x 0), tinted.
void LoadFallenPicture(int slot);
// Draws the 40x40 fallen picture of member `slot` at its rectangle on the
// back buffer (with the overlay) and on UnitsFrame.
void DrawFallenMember(int slot);

// A battle slot's rectangle on the screen.
struct UnitRect {
  int x, y, w, h;
};
UnitRect RectOf(int slot);

// Whether `slot` is a battle slot (0..19), and whether it is an enemy's.
bool IsBattleSlot(int slot);
inline bool IsEnemySlot(int slot) { return slot >= 10; }
