/*
 * Cuts 40 x 40 sprites out of sheets and pastes them onto BackBuffer through their masks. Party
 * members come from PartySpriteSheet, where LoadMemberSprites must first have filled their slot,
 * while a sprite placed by a script has its picture requested again for each draw. Character
 * sheets are loaded through Gfx.WorkBitmap, so whatever it held before is lost.
 */
#include "scenario/field/field_sprites.h"

#include <algorithm>

#include "data/state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/pictures.h"
#include "engine/graphics/sprites.h"
#include "platform/raster.h"
#include "scenario/field/field_state.h"
#include "scenario/field/object_cache.h"
#include "scenario/interpreter/script_args.h"

namespace {

using plat::Blit;

constexpr int kSheetWidth = 4 * kCellSize;
// Each picture in a character sheet has its mask 80 rows below it; in ObjectSpriteSheet the mask
// is 40 rows below.
constexpr int kMaskOffset = 80;

int FacingOfLetter(char letter) {
  switch (letter) {
    case 'A': return 0;
    case 'B': return 1;
    case 'C': return 2;
    case 'D': return 3;
    default: return 0;
  }
}

// A masked sprite of `source` (its mask `mask_dy` rows below) onto the back buffer.
void CutAndPaint(const plat::Bitmap& source, int sx, int sy, int mask_dy, int x, int y) {
  // The mask must go first: it blackens the sprite's shape for the OR to fill, and applied second
  // it would wipe the sprite out.
  Blit(Gfx.BackBuffer, x, y, kCellSize, kCellSize, source, sx, sy + mask_dy, plat::SRCAND);
  Blit(Gfx.BackBuffer, x, y, kCellSize, kCellSize, source, sx, sy, plat::SRCPAINT);
}

}  // namespace

int WalkFrameRow() { return Field.WalkFrame == 1 ? kStandingFrameRow : kWalkingFrameRow; }

int LastFieldMember() { return std::clamp<int>(Game.PartyLast, 0, kPartySpriteSlots - 1); }

void DrawMemberSprite(int member, int facing, int frame_row, int x, int y) {
  if (member < 0 || member >= kPartySpriteSlots || facing < 0 || facing > 3) return;
  CutAndPaint(Gfx.PartySpriteSheet, kCellSize * facing, kMemberSheetHeight * member + frame_row, kMaskOffset, x, y);
}

void DrawObjectSlot(int slot, int x, int y) {
  // Cells without an object pass a negative slot and draw nothing.
  if (slot < 0 || slot >= kObjectSlots) return;
  CutAndPaint(Gfx.ObjectSpriteSheet, ObjectSlotX(slot), ObjectSlotY(slot), kCellSize, x, y);
}

bool DrawPlacedSprite(const std::string& tag, int x, int y) {
  if (tag == "0000" || tag.size() < 3) return false;
  if (tag.size() >= 4 && tag[3] == 'J') {
    const int object = LenientNumber(tag.substr(0, 3));
    if (LoadPicture("Puti")) {
      // Eight objects to a row: object 13 is read at x 200, y 40.
      DrawTransparent(Gfx.BackBuffer, x, y, kCellSize, kCellSize, Gfx.WorkBitmap, object % 8 * kCellSize,
                      object / 8 * kCellSize);
    }
    return true;
  }
  if (BuildCharacterSheet(tag.substr(0, 3))) {
    const int facing = tag.size() >= 4 ? FacingOfLetter(tag[3]) : 0;
    CutAndPaint(Gfx.WorkBitmap, kCellSize * facing, kStandingFrameRow, kMaskOffset, x, y);
  }
  // True means that the tag names a sprite, even when its sheet failed to load.
  return true;
}

bool BuildCharacterSheet(const std::string& code) {
  // Emptied first: the loader leaves WorkBitmap alone when it has no sheet.
  Gfx.WorkBitmap.Resize(0, 0);
  LoadCharacterSheet(code);
  return Gfx.WorkBitmap.Width() == kSheetWidth && Gfx.WorkBitmap.Height() == kMemberSheetHeight;
}

void LoadMemberSprites(int slot, const std::string& code) {
  if (slot < 0 || slot >= kPartySpriteSlots) return;
  plat::Bitmap& sheet = Gfx.PartySpriteSheet;
  const int top = kMemberSheetHeight * slot;
  // If loading fails the slot is blanked below, so that the sprites of the member it held before
  // do not stay.
  if (BuildCharacterSheet(code)) {
    Blit(sheet, 0, top, kSheetWidth, kMemberSheetHeight, Gfx.WorkBitmap, 0, 0, plat::SRCCOPY);
    return;
  }
  // Black sprites over white masks draw nothing.
  plat::FillPixels(sheet, 0, top, kSheetWidth, kMaskOffset, 0);
  plat::FillPixels(sheet, 0, top + kMaskOffset, kSheetWidth, kMaskOffset, plat::kWhitePixel);
}
