#pragma once
#include <string>

#include "platform/bitmap.h"

// What the great bosses' scenes share: the character who calls a boss, the
// blue flash that strikes, the boss picture with its mask and the party drawn
// again over the new ground.

// The overlay over the whole screen.
void OverlayWholeScreen();

// A character of the story standing in the picture: the walking sheet's cell
// at (cx, 0) with black transparent.
void DrawCharacter(const std::string& code, int x, int y, int cx);

// Where the caller stands: the cell the caller's overlay may be kept to.
inline constexpr int kCallerX = 200;
inline constexpr int kCallerY = 240;
enum class CallerOverlay { WholeScreen, CallerCell };

// The caller drawn at its place is shown: the overlay on it, the frame kept
// as the scene's backdrop, held a second, then struck by the blue flash.
void PresentCaller(CallerOverlay overlay);
// The sheet's mirrored standing cell of `code` as the caller.
void ShowCaller(const std::string& code, CallerOverlay overlay);

// The blue flash that strikes the character, then the screen from `restore`.
void BlueFlash(const plat::Bitmap& restore);

// The boss's picture in WorkBitmap with its mask below it. A mirrored boss
// faces the enemies and keeps its own colours; a tinted one takes the scene
// tint before its mask is made, one tinted with its mask takes it after.
enum class GodLook { Plain, Tinted, TintedWithMask, Mirrored };
void LoadGod(const std::string& name, GodLook look);
// The loaded boss picture with its mask at (x, y).
void DrawGod(plat::Bitmap& target, int x, int y);

// The party drawn again in full, status cells under the members.
void RedrawParty();
