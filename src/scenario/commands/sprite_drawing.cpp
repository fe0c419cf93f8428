/*
 * Turns the letters and fields of walk strings into steps, and draws cell-sized frames and object
 * pictures with their masks. The sheet and object helpers work on whatever picture WorkBitmap
 * holds, so loading another picture between loading and drawing changes what appears. Drawing goes
 * to the back buffer unless a target is given, and is seen only after a present such as
 * PresentHalfStep.
 */
#include "scenario/commands/sprite_drawing.h"

#include "engine/graphics/blend.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/overlay.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/present.h"
#include "engine/graphics/sprites.h"
#include "engine/timing/frame_clock.h"
#include "platform/raster.h"
#include "scenario/field/camera.h"
#include "scenario/field/field_state.h"
#include "scenario/interpreter/script_args.h"
#include "scenario/state.h"

namespace sprites {

namespace {

bool EndsCommand(char c) { return c == ':' || c == ';' || c == '\0'; }

// Rounds towards minus infinity, where plain division rounds towards zero. With d = 40, -1 gives
// -(40 / 40) = -1 and -41 gives -(80 / 40) = -2; plain division would put -1 in cell 0.
int FloorDiv(int v, int d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

}  // namespace

std::optional<Step> StepOfLetter(char letter) {
  switch (letter) {
    case 'A': return Step{0, 0, kHalfStep};
    case 'B': return Step{1, -kHalfStep, 0};
    case 'C': return Step{2, kHalfStep, 0};
    case 'D': return Step{3, 0, -kHalfStep};
    default: return std::nullopt;
  }
}

int FacingOfLetter(char letter) {
  const std::optional<Step> step = StepOfLetter(letter);
  return step ? step->facing : -1;
}

namespace {

// The mask must come first: SRCAND blackens the figure's shape in the target, then SRCPAINT ORs
// the colours into it. In the other order the mask would wipe out the figure; without a mask its
// colours mix with the ground.
void DrawMaskedFrameInto(plat::Bitmap& target, const plat::Bitmap& sheet, int sx, int sy, int mask_dy, int x, int y) {
  if (Scenario.SpriteMaskOff != 1) {
    plat::Blit(target, x, y, kCellSize, kCellSize, sheet, sx, sy + mask_dy, plat::SRCAND);
  }
  plat::Blit(target, x, y, kCellSize, kCellSize, sheet, sx, sy, plat::SRCPAINT);
}

}  // namespace

void DrawMaskedFrame(const plat::Bitmap& sheet, int sx, int sy, int mask_dy, int x, int y) {
  DrawMaskedFrameInto(Gfx.BackBuffer, sheet, sx, sy, mask_dy, x, y);
}

void DrawSheetFrame(int facing, int row, int x, int y) { DrawSheetFrameInto(Gfx.BackBuffer, facing, row, x, y); }

void DrawSheetFrameInto(plat::Bitmap& target, int facing, int row, int x, int y) {
  // Facing picks the column and row the top edge: facing 2, row 40 reads the frame at (80, 40) and
  // its mask at (80, 120).
  DrawMaskedFrameInto(target, Gfx.WorkBitmap, kCellSize * facing, row, kSheetMaskOffset, x, y);
}

bool WalkReader::AtEnd() const { return EndsCommand(args_.Peek()); }

std::string WalkReader::Field(int width) {
  std::string field;
  while (int(field.size()) < width && !AtEnd()) field.push_back(args_.NextChar());
  return field;
}

void WalkReader::Skip() {
  if (!AtEnd()) args_.NextChar();
}

char WalkReader::Next() { return AtEnd() ? '\0' : args_.NextChar(); }

char WalkReader::Peek() const { return AtEnd() ? '\0' : args_.Peek(); }

std::optional<CellPlace> PlaceOfCell(int x, int y) {
  if (!CellOnMap(x, y)) return std::nullopt;
  return CellPlace{x, y, CellViewX(x), CellViewY(y)};
}

int CellOfViewX(int px) { return FloorDiv(px, kCellSize) + Field.ViewX; }
int CellOfViewY(int py) { return FloorDiv(py, kCellSize) + Field.ViewY; }

void SetCellTag(int x, int y, const std::string& tag) {
  // The check comes before the casts, because a negative coordinate would turn into a huge index.
  if (CellOnMap(x, y)) Scenario.EventCellTags[size_t(x)][size_t(y)] = tag;
}

bool LoadTintedObjectPicture(const std::string& code) {
  if (!LoadPicture("BTN" + code)) return false;
  ApplyScreenTint(Gfx.WorkBitmap, 0, 0, kCellSize, kCellSize);
  return true;
}

void DrawMaskedObjectPicture(const std::string& code, int x, int y) {
  if (!LoadTintedObjectPicture(code)) return;
  // Appended after the tint, which covers just the picture's own square, so the mask rows stay
  // untinted.
  AppendMask(Gfx.WorkBitmap);
  DrawMaskedFrame(Gfx.WorkBitmap, 0, 0, kCellSize, x, y);
}

int FrameFacing() { return Scenario.WalkFacingFixed == 1 ? Scenario.WalkFixedFacing : Scenario.WalkFacing; }

void ToggleFixedFacing() {
  Scenario.WalkFacingFixed = Scenario.WalkFacingFixed == 1 ? 0 : 1;
  // Only switching on copies the facing; after switching off, FrameFacing ignores the old value.
  if (Scenario.WalkFacingFixed == 1) Scenario.WalkFixedFacing = Scenario.WalkFacing;
}

void ReadWaitFrames(WalkReader& reader) {
  const char digit = reader.Next();
  // At the terminator Next gives '\0' and the earlier frame count stays.
  if (digit) Scenario.WalkWaitFrames = LenientNumber(std::string(1, digit));
}

void PresentHalfStep(int frame_ms) {
  PresentBackBuffer();
  // A count of 3 at 65 ms makes three waits; zero or less makes none.
  for (int i = 0; i < Scenario.WalkWaitFrames; ++i) FrameWait(frame_ms);
}

void OverlayCell(int x, int y) { ApplyOverlay(x, y, kCellSize, kCellSize); }

}  // namespace sprites
