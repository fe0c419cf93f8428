#pragma once
#include <optional>
#include <string>

#include "platform/bitmap.h"

class ScriptArgs;

// What the sprite commands share: the step letters, masked frames of the
// character sheet, the fixed fields of walk strings, the cell tags and the
// waits of a half step.
namespace sprites {

inline constexpr int kHalfStep = 20;
inline constexpr int kSheetMaskOffset = 80;  // a character sheet's masks lie this far below its frames
inline constexpr int kLyingRows = 16;        // the top of a figure drawn lying or leaning

// A step letter A, B, C or D: its facing and its half step on the view.
struct Step {
  int facing = 0;
  int dx = 0;
  int dy = 0;
};
std::optional<Step> StepOfLetter(char letter);
// The facing of A, B, C, D (0 down, 1 left, 2 right, 3 up); -1 for any other.
int FacingOfLetter(char letter);

// A frame of `sheet` at view pixel (x, y): unless SpriteMaskOff is 1 its
// mask, `mask_dy` rows below it, is cut in first; then the frame is painted.
void DrawMaskedFrame(const plat::Bitmap& sheet, int sx, int sy, int mask_dy, int x, int y);
// The frame of facing `facing` and row `row` (0 standing, 40 walking) of the
// character sheet in WorkBitmap.
void DrawSheetFrame(int facing, int row, int x, int y);
// The same frame drawn into another bitmap.
void DrawSheetFrameInto(plat::Bitmap& target, int facing, int row, int x, int y);

// The fields of a walk string, read straight from the line. Nothing is ever
// read past the command's terminator or the end of the line: a field cut
// short there is shorter, and a separator there is not stepped over.
class WalkReader {
 public:
  explicit WalkReader(ScriptArgs& args) : args_(args) {}
  // The next character ends the command (":", ";" or the end of the line).
  bool AtEnd() const;
  // Up to `width` characters, stopping before the terminator.
  std::string Field(int width);
  // Steps over one separator, whatever character it is.
  void Skip();
  // The next character, '\0' at the terminator (which stays unread).
  char Next();
  // The next character without taking it; '\0' at the terminator.
  char Peek() const;

 private:
  ScriptArgs& args_;
};

// A map cell of a command's arguments with its view pixel (the top-left
// corner of its square); nothing for a cell off the map, where no script
// sprite stands.
struct CellPlace {
  int x;
  int y;
  int px;
  int py;
};
std::optional<CellPlace> PlaceOfCell(int x, int y);

// The map cell under a view pixel (floor division, so a pixel left of or
// above the view lies in the cell before it).
int CellOfViewX(int px);
int CellOfViewY(int py);
// The tag of a script sprite on a map cell; cells off the map keep none.
void SetCellTag(int x, int y, const std::string& tag);
inline const std::string kNoTag = "0000";

// The object picture "BTN" + code in WorkBitmap with the scene tint on it;
// false when the program has no such picture.
bool LoadTintedObjectPicture(const std::string& code);

// The facing walking frames are drawn with: the fixed one while
// WalkFacingFixed is 1, else WalkFacing.
int FrameFacing();
// The letters every walk shares. L switches the fixed facing, which takes the
// current facing when it goes on; W takes the next character (one digit,
// lenient) as WalkWaitFrames, and nothing when the command ends there.
void ToggleFixedFacing();
void ReadWaitFrames(WalkReader& reader);

// The object picture of a code, tinted and cut in by its own mask (unless
// SpriteMaskOff), at view pixel (x, y). It stays in WorkBitmap with the mask
// below it, in the character sheet's place.
void DrawMaskedObjectPicture(const std::string& code, int x, int y);

// Presents the back buffer, then waits WalkWaitFrames frames of `frame_ms`.
void PresentHalfStep(int frame_ms = 65);

// A2 and AK: a character walked over the view by step letters. The event
// script's walk keeps its ground for the top 400 rows; the sub-scenario
// runner's walks pace 80-ms frames, keep the ground of the whole game area,
// know no "R" and set "X" down under the message window (sprites.cpp).
enum class WalkRunner { Event, SubScenario };
void WalkByLetters(ScriptArgs& args, WalkRunner runner);
// The overlay over a 40 x 40 square at view pixel (x, y).
void OverlayCell(int x, int y);

}  // namespace sprites
