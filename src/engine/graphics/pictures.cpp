#include "engine/graphics/pictures.h"

#include <algorithm>

#include "data/session_state.h"
#include "engine/graphics/blend.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/picture_load.h"
#include "engine/graphics/picture_state.h"
#include "engine/graphics/sprites.h"
#include "platform/raster.h"

namespace {

constexpr int kFrame = 40;

// WorkBitmap becomes the frame at (40,0) of the loaded character picture,
// mirrored: the monsters that borrow a character's picture face the other way.
void KeepBorrowedFrame(plat::Bitmap& work) {
  plat::Blit(work, 0, 0, kFrame, kFrame, work, kFrame, 0, plat::SRCCOPY);
  work.Resize(kFrame, kFrame);
  MirrorRegion(work, 0, 0, kFrame, kFrame);
}

// The alternate set's battle sheet: its first 80x40, the right half a copy of
// the first frame.
void CutToBattleSheet(plat::Bitmap& work) {
  work.Resize(2 * kFrame, kFrame);
  plat::Blit(work, kFrame, 0, kFrame, kFrame, work, 0, 0, plat::SRCCOPY);
}

// Rows first..last (both included) of the sheet go black.
void CutRows(plat::Bitmap& sheet, int first, int last) {
  first = std::max(first, 0);
  if (last < first) return;
  plat::FillPixels(sheet, 0, first, sheet.Width(), last - first + 1, 0);
}

}  // namespace

void LoadPictureResource(const std::string& file_name) { LoadResourceFile(file_name, Gfx.WorkBitmap); }

bool LoadPicture(const std::string& name) {
  const auto file = PictureFileFor(name);
  if (!file || !LoadResourceFile(file->file_name, Gfx.WorkBitmap)) return false;
  if (file->borrowed_frame) KeepBorrowedFrame(Gfx.WorkBitmap);
  return true;
}

void LoadBattlePicture(const std::string& name) {
  if (Pictures.PictureSet == 0 || Pictures.PictureSet == 2) {
    LoadPicture(name);
    return;
  }
  const auto file = AlternateBattleFileFor(name);
  if (!file || !LoadResourceFile(file->file_name, Gfx.WorkBitmap)) return;
  if (file->character_sheet) CutToBattleSheet(Gfx.WorkBitmap);
}

void LoadCharacterSheet(const std::string& code) {
  if (code == "000") return;
  // Without the picture there is no sheet to build: WorkBitmap stays as it was.
  if (!LoadPicture("P" + code)) return;
  plat::Bitmap& sheet = Gfx.WorkBitmap;
  ApplyScreenTint(sheet, 0, 0, sheet.Width(), sheet.Height());
  // Down, left, left again (mirrored into right), up.
  sheet.Resize(4 * kFrame, 2 * kFrame);
  plat::Blit(sheet, 2 * kFrame, 0, 2 * kFrame, 2 * kFrame, sheet, kFrame, 0, plat::SRCCOPY);
  MirrorRegion(sheet, 2 * kFrame, 0, kFrame, 2 * kFrame);
  const int cut = Session.SpriteCut;
  CutRows(sheet, kFrame - cut, kFrame);
  CutRows(sheet, 2 * kFrame - cut, 2 * kFrame);
  AppendMask(sheet);
}
